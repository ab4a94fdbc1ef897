/*
 * Writes invoices in the other postal XML model, with a declaration, amounts with a decimal point
 * and a total line after the rows. The dialog's choices become a settings object when the run
 * starts, and the batch head and every invoice are written from it. Within an invoice each row
 * adds its stored amounts to a set of sums; the total line and the summary are written from these,
 * so they have to come after the last row. The run itself, with its file handling, belongs to the
 * shared code, which gets the character set and the follow-up action from here.
 */
#include "reminders/postalxml/postixmlvakio.h"

#include "invoicing/totals/maksuehto.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "reminders/postalxml/frmXmlPostiVakio.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"

namespace kolvek {

namespace {

// The sums of the rows that the total line and the summary take.
struct Summat {
    // Sums of the stored values, not of the written texts, so rounding happens once, on writing.
    // The gross sum goes to the summary, the other four to the total line.
    double brutto = 0, yhteensa = 0, ale = 0, netto = 0, alv = 0;
};

// Good for one invoice and one call of kirjoita(), as the lines and the sums in s are never reset.
// It keeps references to the bundle and the settings.
class VakioLasku : PostiXmlLasku {
public:
    VakioLasku(const Laskunippu& n, const PostiXmlVakioAsetukset& a, bool& eiPvm)
        : PostiXmlLasku(n, a.myyja, eiPvm), m_a(a)
    {
        // Has to be set before any tax line is written; a rate stored as "25,5" then goes out as
        // "25.5", in line with the amounts.
        kannatPisteella = true;
        // Only the exact word "netto", blanks around it aside, gives ET. Any other pricing text,
        // an empty one included, gives IT.
        brutoLaji = a.myyja.hinnoittelutapa.trimmed() == QLatin1String("netto") ? QStringLiteral("ET")
                                                                                : QStringLiteral("IT");
    }

    QStringList kirjoita()
    {
        r.rivi(QStringLiteral("<INVOICE>"));
        r.rivi(QStringLiteral("<Format Type=\"EINV\"/>"));
        // Unset leaves the element out, while a chosen but empty text writes it empty. The
        // language below works the same way.
        if (m_a.lomake)
            r.el(QStringLiteral("FormID"), *m_a.lomake);
        if (m_a.kieli)
            r.el(QStringLiteral("Lang"), *m_a.kieli);
        tunnisteet();
        r.el(QStringLiteral("ReclDate"), h.teksti(QStringLiteral("Huomautusaika")));
        // The element takes the bare figure: "11,5 %" becomes "11,5". The decimal comma is kept as
        // typed.
        r.el(QStringLiteral("PenInt"), h.teksti(QStringLiteral("Viivekorko")).remove(u'%').trimmed());
        // One text holds three fields parted by "+": the delivery date, the means of transport and
        // the carrier. The date is converted without passing the flag, so a delivery text that is
        // no date does not put the invoice in the closing message.
        const QString toimitus = h.teksti(QStringLiteral("Toimitus"));
        // A delivery text that is no date gives the empty element.
        r.el(QStringLiteral("DelDate"), fe_PostiXmlPvm(fe_Kentta(toimitus, 1, QStringLiteral("+"))));
        r.rivi(QStringLiteral("<Curr>EUR</Curr>"));
        r.el(QStringLiteral("MeansOfTr"), fe_Kentta(toimitus, 2, QStringLiteral("+")));
        r.el(QStringLiteral("Carrier"), fe_Kentta(toimitus, 3, QStringLiteral("+")));
        viitteet();
        maksuehdot({QStringLiteral("<PayCode>Maksuehdon koodi</PayCode>")},
                   [this](const QString& maksuehto, const QString& kassaPvm) {
                       // Without a cash-discount date the whole CASHDISC group is left out, not
                       // written with blanks.
                       if (kassaPvm.isEmpty())
                           return;
                       r.rivi(QStringLiteral("<CASHDISC>"));
                       r.rivi(QStringLiteral("<CashDiscType>Kassa-alennus</CashDiscType>"));
                       r.el(QStringLiteral("CashDiscPct"), KassaAleProsMaksuehdosta(maksuehto));
                       r.el(QStringLiteral("CashDiscPayDate"), kassaPvm);
                       r.el(QStringLiteral("CashDiscGr"), fe_mkp(kassaAle()));
                       r.rivi(QStringLiteral("</CASHDISC>"));
                   });
        osapuolet(m_a.myyja);
        for (const Tietue& rivi : m_n.rivit)
            tuoterivi(rivi);
        yhteensarivi();
        yhteenveto();
        r.rivi(QStringLiteral("</INVOICE>"));
        return r.rivit();
    }

private:
    void tuoterivi(const Tietue& t)
    {
        const vb::Variant maara = t.arvo(QStringLiteral("Määrä"));
        const vb::Variant aleMk = t.arvo(QStringLiteral("ale mk"));
        const double netto = t.luku(QStringLiteral("netto mk"));
        r.rivi(QStringLiteral("<LINES>"));
        // Both must be zero for a text row at level 1. A row with quantity 0 but a net amount of
        // 12.00 is still a product row at level 2; level 3 is kept for the total line.
        const bool tekstirivi = fe_yleisvalVariant(maara) == 0 && netto == 0;
        r.rivi(tekstirivi ? QStringLiteral("<Hierarchy>1</Hierarchy>") : QStringLiteral("<Hierarchy>2</Hierarchy>"));
        tuote(t);
        r.el(QStringLiteral("UnitPrice Type=\"CAT\""), fe_mkps(t.arvo(QStringLiteral("a-hinta"))));
        if (fe_yleisvalVariant(aleMk) != 0)
            riviAle(t, {QStringLiteral("<LineDiscType>1</LineDiscType>")}, fe_mkps(aleMk));
        riviVero(t, fe_mkps(t.arvo(QStringLiteral("alv mk"))));
        // The type follows the company's pricing, and yhteensarivi() uses the same one, so the
        // rows and their total are labelled alike. The net amount below is ET in both places.
        r.el(QStringLiteral("LineGross Type=\"") + brutoLaji + u'"', fe_mkps(t.arvo(QStringLiteral("yhteensä mk"))));
        r.el(QStringLiteral("LineNet Type=\"ET\""), fe_mkps(t.arvo(QStringLiteral("netto mk"))));
        r.rivi(QStringLiteral("</LINES>"));
        // Every row is added, text rows too. The column "yhteensä mk" feeds LineGross of the total
        // line, whereas "brutto mk" is needed only for InvTotal.
        s.brutto += t.luku(QStringLiteral("brutto mk"));
        s.yhteensa += t.luku(QStringLiteral("yhteensä mk"));
        s.ale += t.luku(QStringLiteral("ale mk"));
        s.netto += netto;
        s.alv += t.luku(QStringLiteral("alv mk"));
    }

    void yhteensarivi()
    {
        for (const char* rivi : {"<LINES>", "<Hierarchy>3</Hierarchy>", "<ItemID Type=\"SE\"></ItemID>",
                                 "<CommGroup></CommGroup>", "<ItemName></ItemName>", "<QUANTITIES>",
                                 "<Quantity Type=\"IQ\"></Quantity>", "<Unit></Unit>", "</QUANTITIES>",
                                 "<UnitPrice Type=\"CAT\"></UnitPrice>"})
            r.rivi(QString::fromLatin1(rivi));
        // Tests the sum, so row discounts that cancel each other out leave no discount group here
        // although the rows have theirs.
        if (s.ale != 0) {
            r.rivi(QStringLiteral("<LINEDISC>"));
            r.rivi(QStringLiteral("<LineDiscType>1</LineDiscType>"));
            r.rivi(QStringLiteral("<LineDiscPct></LineDiscPct>"));
            r.el(QStringLiteral("LineDiscAmt"), fe_mkp(s.ale));
            r.rivi(QStringLiteral("</LINEDISC>"));
        }
        r.rivi(QStringLiteral("<LINETAX>"));
        r.rivi(QStringLiteral("<LineTaxRate></LineTaxRate>"));
        r.el(QStringLiteral("LineTaxAmt"), fe_mkp(s.alv));
        r.rivi(QStringLiteral("</LINETAX>"));
        r.el(QStringLiteral("LineGross Type=\"") + brutoLaji + u'"', fe_mkp(s.yhteensa));
        r.el(QStringLiteral("LineNet Type=\"ET\""), fe_mkp(s.netto));
        r.rivi(QStringLiteral("</LINES>"));
    }

    void yhteenveto()
    {
        const Tietue alv = m_n.alv.value_or(Tietue());
        r.rivi(QStringLiteral("<SUMMARY>"));
        // Stored positive, written negative: a discount of 5 becomes -5.00.
        alennus(QStringLiteral("LOPPUSUMMA-ALENNUS"), fe_mkp(-1 * h.luku(QStringLiteral("Ale mk"))));
        const double loppusumma = h.luku(QStringLiteral("Loppusumma"));
        verot(m_a.myyja, &fe_mkp, true);
        // The invoice total is taken from the rows, before the header discount; the payable amount
        // further down is the header's own total. Rounding first keeps LinesTotal exact to the
        // cent: gross 125.50 with tax 25.50 gives 100.00.
        const double yhteensa = KaksDes(s.brutto);
        const double vero = alv.luku(QStringLiteral("Yhteensä: vero"));
        r.el(QStringLiteral("InvTotal"), fe_mkp(yhteensa));
        r.el(QStringLiteral("LinesTotal"), fe_mkp(yhteensa - vero));
        r.el(QStringLiteral("TaxTotal"), fe_mkp(vero));
        maksettava(fe_mkp(loppusumma));
    }

    const PostiXmlVakioAsetukset& m_a;
    Summat s;
    QString brutoLaji;
};

} // namespace

QString fe_XmlVakioAsetustiedosto()
{
    return YritysKansio + QStringLiteral("xmlvakio.oma");
}

PostiXmlVakioAsetukset LuePostiXmlVakioAsetukset(const frmXmlPostiVakio& f)
{
    PostiXmlVakioAsetukset a;
    // Must run before the identifiers are set below, since it fills the seller they belong to.
    LuePostiXmlAsetukset(a, f);
    // If no option is chosen the form stays unset and the invoices carry no FormID.
    if (f.optLomake1->value())
        a.lomake = QStringLiteral("1");
    else if (f.optLomake2->value())
        a.lomake = QStringLiteral("2");
    else if (f.optLomakeMuu->value())
        a.lomake = f.txtLomakeMuu->text();
    if (f.optSuomi->value())
        a.kieli = QStringLiteral("FI");
    else if (f.optRuotsi->value())
        a.kieli = QStringLiteral("SE");
    else if (f.optEnglanti->value())
        a.kieli = QStringLiteral("EN");
    else if (f.optMuuKieli->value())
        a.kieli = f.txtMuuKieli->text();
    // Replaces the whole list, so both types are in it whatever the boxes hold.
    a.myyja.tunnisteet = {{QStringLiteral("LY"), f.txtYtunnus->text()},
                          {QStringLiteral("OVT"), f.txtOVTtunnus->text()}};
    return a;
}

QStringList fe_PostiXmlVakioAlku(const PostiXmlVakioAsetukset& a, double nyt)
{
    PostiXmlRivit r;
    // The encoding named here has to agree with the character set AjaXmlPostiVakio picks for the
    // file; change them together.
    r.rivi(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    r.rivi(QStringLiteral("<!-- PostiXML-laskuaineisto, formaatin omistaja Postin EDI-palvelut: 2002-03-05 Invoices version 1.0 -->"));
    // In this format "nn" stands for minutes, as "mm" means the month. A run on 7 January 2002 at
    // 14:05:09 gets the stamp 20020107 and the batch identifier 20020107140509. Two runs within
    // the same second would share an identifier.
    const QString paiva = vb::formatDate(nyt, QStringLiteral("yyyymmdd"));
    PostiXmlEra(r, a, paiva, paiva + vb::formatDate(nyt, QStringLiteral("hhnnss")));
    return r.rivit();
}

QStringList fe_PostiXmlVakioLasku(const Laskunippu& n, const PostiXmlVakioAsetukset& a, bool& eiPvm)
{
    return VakioLasku(n, a, eiPvm).kirjoita();
}

Ajotulos AjaXmlPostiVakio(frmXmlPostiVakio& f)
{
    // Filled only when the run asks for the head, and referred to by the hooks until AjaPostiXml
    // returns.
    PostiXmlVakioAsetukset a;
    PostiXmlKirjoittaja k = PostiXmlMallinKirjoittaja(a, f, &LuePostiXmlVakioAsetukset, &fe_PostiXmlVakioAlku,
                                                      &fe_PostiXmlVakioLasku);
    k.asetustiedosto = fe_XmlVakioAsetustiedosto();
    k.merkisto = PostiXmlMerkisto::Iso88591Viitteina;
    // Unlike the settings in a, the follow-up and its command are read from the dialog now, before
    // the run starts.
    k.jalkitoimi = f.optMuistio->value()   ? JalkitoimiLaji::Muistio
                   : f.optSuorita->value() ? JalkitoimiLaji::Komento
                                           : JalkitoimiLaji::Ei;
    k.komento = f.txtKomento->text();
    return AjaPostiXml(f, f, k);
}

} // namespace kolvek
