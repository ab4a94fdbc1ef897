/*
 * Builds the element lines of one XML invoice model from invoice bundles and starts the run that
 * writes them to the file. The entry point at the end checks the dialog's boxes and hands three
 * functions to the shared run: one reads the settings, one writes the batch head, one writes an
 * invoice. The head function must come first in a run, because its hook fills the settings that
 * every invoice then reads. Each invoice gets a writer object of its own, which collects lines in
 * one list and adds up the rows' gross amounts for the rounding element of the summary.
 */
#include "reminders/postalxml/postixmllaskunet.h"

#include "invoicing/totals/maksuehto.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "reminders/postalxml/frmXmlPostiLaskunet.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

namespace kolvek {

namespace {

// Serves one invoice and one call of kirjoita(): the line list and bruttoYht start empty and only
// grow, so a second call would append the invoice again and double the sum. The bundle, the
// settings and the flag are held by reference and must outlive the object.
class LaskunetLasku : PostiXmlLasku {
public:
    LaskunetLasku(const Laskunippu& n, const PostiXmlLaskunetAsetukset& a, bool& eiPvm)
        : PostiXmlLasku(n, a.myyja, eiPvm), m_a(a)
    {
    }

    QStringList kirjoita()
    {
        r.rivi(QStringLiteral("<INVOICE>"));
        if (!m_a.muoto.isEmpty())
            r.rivi(QStringLiteral("<Format Type=\"") + m_a.muoto + QStringLiteral("\"/>"));
        r.rivi(QStringLiteral("<Lang>FIN</Lang>"));
        tunnisteet();
        r.el(QStringLiteral("PenInt"), h.teksti(QStringLiteral("Viivekorko")));
        r.el(QStringLiteral("ReclDate"), h.teksti(QStringLiteral("Huomautusaika")));
        r.rivi(QStringLiteral("<Curr>EUR</Curr>"));
        const QString toimitus = h.teksti(QStringLiteral("Toimitus"));
        r.el(QStringLiteral("MeansOfTr"), Kuljetustapa(toimitus));
        r.el(QStringLiteral("Carrier"), Kuljetusliike(toimitus));
        viitteet();
        // The three payment elements are present in both cases. Without a cash-discount date each
        // holds one blank; with one, the percent comes from the name of the payment term and the
        // amount from kassaAle().
        maksuehdot({}, [this](const QString& maksuehto, const QString& kassaPvm) {
            if (kassaPvm.isEmpty()) {
                r.rivi(QStringLiteral("<PayDate> </PayDate>"));
                r.rivi(QStringLiteral("<PayPct> </PayPct>"));
                r.rivi(QStringLiteral("<PayAmt> </PayAmt>"));
            } else {
                r.el(QStringLiteral("PayDate"), kassaPvm);
                r.el(QStringLiteral("PayPct"), KassaAleProsMaksuehdosta(maksuehto));
                r.el(QStringLiteral("PayAmt"), fe_PostiXmlRyhmiteltySumma(kassaAle()));
            }
        });
        osapuolet(m_a.myyja, [this] { tilaaja(); });
        // What counts is whether the text is set, not what it holds: an empty text still gives the
        // line, its name then being a blank and the delivery name.
        if (m_a.ekanRivinTeksti)
            ensimmainenRivi();
        QStringList nimikkeet;
        for (const Tietue& t : m_n.rivit)
            nimikkeet << t.teksti(QStringLiteral("Nimike"));
        // Numbered ahead of the rows because a part number depends on the names before it. The
        // list runs parallel to m_n.rivit and stays empty when parts are off, so it may be indexed
        // only under m_a.osiin.
        const QStringList osat =
            m_a.osiin ? fe_PostiXmlOsanumerot(nimikkeet, m_a.osanTeksti, m_a.juoksevia, m_a.lopuille) : QStringList();
        for (qsizetype i = 0; i < m_n.rivit.size(); ++i)
            tuoterivi(m_n.rivit.at(i), m_a.osiin ? osat.at(i) : std::optional<QString>());
        // Must follow the rows, since the rounding element needs the finished bruttoYht.
        yhteenveto();
        r.rivi(QStringLiteral("</INVOICE>"));
        return r.rivit();
    }

private:
    void tilaaja()
    {
        // Two of the three choices end up on the invoicing side here. For Tyhja the Laskutus
        // columns are read too, but the last argument makes the block's elements empty.
        const bool toim = m_a.tilaaja == PostiXmlTilaaja::Toimitusasiakas;
        const QString e = toim ? QStringLiteral("Toimitus") : QStringLiteral("Laskutus");
        PostiXmlOsapuoli(r, QStringLiteral("BUYER"), QStringLiteral("Buyer"),
                         h.teksti(toim ? QStringLiteral("Toimitusasno") : QStringLiteral("Asiakasnumero")),
                         h.teksti(e + QStringLiteral("nimi")), h.teksti(e + QStringLiteral("lisänimi")),
                         h.teksti(e + QStringLiteral("osoite")), h.teksti(e + QStringLiteral("paikka")),
                         m_a.myyja.erotin, m_a.tilaaja == PostiXmlTilaaja::Tyhja);
    }

    void ensimmainenRivi()
    {
        r.rivi(QStringLiteral("<LINES>"));
        r.rivi(QStringLiteral("<ItemID Type=\"SE\"></ItemID>"));
        r.rivi(QStringLiteral("<CommGroup></CommGroup>"));
        // This line carries no amounts and leaves bruttoYht alone, so it does not disturb the
        // rounding. It gets no part number either.
        r.el(QStringLiteral("ItemName"), *m_a.ekanRivinTeksti + u' ' + h.teksti(QStringLiteral("Toimitusnimi")));
        for (const char* rivi :
             {"<QUANTITIES>", "<Quantity Type=\"IQ\"></Quantity>", "<Unit></Unit>", "</QUANTITIES>",
              "<UnitPrice></UnitPrice>", "<LINETAX>", "<LineTaxRate></LineTaxRate>", "<LineTaxAmt></LineTaxAmt>",
              "</LINETAX>", "<LineNet Type=\"IT\"></LineNet>", "</LINES>"})
            r.rivi(QString::fromLatin1(rivi));
    }

    void tuoterivi(const Tietue& t, const std::optional<QString>& osa)
    {
        r.rivi(QStringLiteral("<LINES>"));
        if (osa)
            r.el(QStringLiteral("Hierarchy"), *osa);
        tuote(t);
        // The unit price goes out as stored, not forced to two decimals like the amounts, so a
        // price with more decimals keeps them.
        r.el(QStringLiteral("UnitPrice"), fe_PostiXmlLuku(t.arvo(QStringLiteral("a-hinta"))));
        const double aleMk = t.luku(QStringLiteral("ale mk"));
        if (aleMk != 0)
            riviAle(t, {}, fe_PostiXmlSumma(aleMk));
        riviVero(t, fe_PostiXmlSumma(t.luku(QStringLiteral("alv mk"))));
        const double brutto = t.luku(QStringLiteral("brutto mk"));
        r.el(QStringLiteral("LineNet Type=\"IT\""), fe_PostiXmlSumma(brutto));
        r.rivi(QStringLiteral("</LINES>"));
        // Summed unrounded from the stored value; yhteenveto() rounds the final difference.
        bruttoYht += brutto;
    }

    void yhteenveto()
    {
        // An invoice without VAT figures is read through an empty record, so the code below needs
        // no branch for it.
        const Tietue alv = m_n.alv.value_or(Tietue());
        r.rivi(QStringLiteral("<SUMMARY>"));
        const double aleMk = h.luku(QStringLiteral("Ale mk"));
        // The discount is stored as a positive figure and written with its sign turned: 5 goes out
        // as -5,00 with a decimal comma. The blanks at the end of the name are part of the text
        // written.
        alennus(QStringLiteral("LOPPUSUMMA-ALENNUS  "), fe_PostiXmlSumma(-1 * aleMk));
        const double loppusumma = h.luku(QStringLiteral("Loppusumma"));
        verot(m_a.myyja, &fe_PostiXmlSumma, false);
        r.el(QStringLiteral("TaxTotal"), fe_PostiXmlSumma(alv.luku(QStringLiteral("Yhteensä: vero"))));
        // What the invoice total differs from the rows less the header discount. With rows of
        // 99.98, a discount of 5.00 and a total of 95.00 it is 95.00 - 99.98 + 5.00 = 0.02.
        // KaksDes also clears the binary remainders of the summing.
        r.el(QStringLiteral("RoundOff"), fe_PostiXmlSumma(KaksDes(loppusumma - bruttoYht + aleMk)));
        maksettava(fe_PostiXmlSumma(loppusumma));
    }

    const PostiXmlLaskunetAsetukset& m_a;
    double bruttoYht = 0;
};

} // namespace

QString fe_XmlPostiAsetustiedosto()
{
    return YritysKansio + QStringLiteral("xmlposti.oma");
}

PostiXmlLaskunetAsetukset LuePostiXmlLaskunetAsetukset(const frmXmlPostiLaskunet& f)
{
    PostiXmlLaskunetAsetukset a;
    // Comes first because it fills a.myyja, whose identifier list is replaced further down.
    LuePostiXmlAsetukset(a, f);
    a.eranTunniste = f.txtEranTunniste->text();
    a.muoto = f.optVerkkolaskuksi->value()      ? QStringLiteral("EINV")
              : f.optEKirjeeksi->value()        ? QStringLiteral("EK")
              : f.optTulostuspalveluun->value() ? QStringLiteral("TP")
              : f.optEDI->value()               ? QStringLiteral("EDI")
              : f.optXML->value()               ? QStringLiteral("XML")
                                                : QString();
    a.tilaaja = f.optBuyerToim->value()   ? PostiXmlTilaaja::Toimitusasiakas
                : f.optBuyerLask->value() ? PostiXmlTilaaja::Laskutusasiakas
                                          : PostiXmlTilaaja::Tyhja;
    // Left unset when the box is not ticked, which is how the writer knows to leave the extra line
    // out.
    if (f.chkToimituksetTuoteriveiksi->value() == forms::CheckBox::vbChecked)
        a.ekanRivinTeksti = f.txtEkanRivinTeksti->text();
    a.osiin = f.chkHierarchy->value() == forms::CheckBox::vbChecked;
    a.osanTeksti = f.txtItemNamenOsa->text();
    a.juoksevia = fe_yleisval(f.txtNroJuoksevia->text());
    a.lopuille = f.txtNroLopuille->text();
    const QString laji = f.optMyyjanIDy->value()     ? QStringLiteral("LY")
                         : f.optMyyjanIDovt->value() ? QStringLiteral("OVT")
                         : f.optMyyjanIDkr->value()  ? QStringLiteral("KR")
                         : f.optMyyjanIDint->value() ? QStringLiteral("INT")
                                                     : QString();
    // With no identifier type chosen the list stays as the shared reading left it.
    if (!laji.isEmpty())
        a.myyja.tunnisteet = {{laji, f.txtMyyjanID->text()}};
    return a;
}

// Counts rows from 1 and starts again at each name containing the marker, case-sensitively;
// numbers above juoksevia are replaced by lopuille. With marker "Osa", juoksevia 2 and lopuille
// "9", the names "Osa A", "x", "y", "Osa B" give 1, 2, 9, 1. Rows before the first marker are
// counted from 1 as well. With juoksevia 0 every row gets lopuille.
QStringList fe_PostiXmlOsanumerot(const QStringList& nimikkeet, const QString& osanTeksti, double juoksevia,
                                  const QString& lopuille)
{
    QStringList tulos;
    int laskuri = 0;
    for (const QString& nimike : nimikkeet) {
        // An empty marker is in every name: every row starts a part.
        laskuri = nimike.contains(osanTeksti) ? 1 : laskuri + 1;
        tulos << (laskuri > juoksevia ? lopuille : QString::number(laskuri));
    }
    return tulos;
}

QStringList fe_PostiXmlLaskunetAlku(const PostiXmlLaskunetAsetukset& a, double nyt)
{
    PostiXmlRivit r;
    PostiXmlEra(r, a,
                vb::formatDate(nyt, QStringLiteral("Short Date")) + u' '
                    + vb::formatDate(nyt, QStringLiteral("Long Time")),
                a.eranTunniste);
    return r.rivit();
}

QStringList fe_PostiXmlLaskunetLasku(const Laskunippu& n, const PostiXmlLaskunetAsetukset& a, bool& eiPvm)
{
    return LaskunetLasku(n, a, eiPvm).kirjoita();
}

Ajotulos AjaXmlPostiLaskunet(frmXmlPostiLaskunet& f)
{
    // A box holding only blanks counts as empty, and the first such box ends the call before any
    // settings are read. The seller's identifier is required even when no type is chosen for it.
    for (const forms::TextBox* t : {f.txtEkaLsno, f.txtVikaLsno, f.txtTiedosto, f.txtLahettajanTunniste,
                                    f.txtVastaanottajanTunniste, f.txtEranTunniste, f.txtMyyjanSahkoposti,
                                    f.txtMyyjanID}) {
        if (t->text().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Täytä kaikkiin tekstikenttiin jotakin"));
            return Ajotulos::EiAloitettu;
        }
    }
    // Still at its defaults here: the hooks in k refer to this object and fill it when the head is
    // written. It must therefore live until AjaPostiXml returns.
    PostiXmlLaskunetAsetukset a;
    PostiXmlKirjoittaja k = PostiXmlMallinKirjoittaja(a, f, &LuePostiXmlLaskunetAsetukset, &fe_PostiXmlLaskunetAlku,
                                                      &fe_PostiXmlLaskunetLasku);
    k.asetustiedosto = fe_XmlPostiAsetustiedosto();
    k.merkisto = PostiXmlMerkisto::Ansi;
    return AjaPostiXml(f, f, k);
}

} // namespace kolvek
