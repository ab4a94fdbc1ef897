/*
 * Runs the Finvoice export from its dialog. The controls are copied once into a settings object,
 * and the customer cards, product cards and program settings that the messages need are gathered
 * into an environment beside it. The run itself is a set of callbacks given to the shared range
 * runner, which work on common local state: the headers' customer numbers must be collected before
 * the environment is loaded, and both objects must be filled before the first message is built.
 * Messages go through a small file holder that opens a target at its first message and replaces it
 * on closing. Invoices left out are reported after the run.
 */
#include "einvoicing/finvoice/finvoiceajo.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/converter/iban.h"
#include "shell/settings/perustiedot.h"
#include "shared/values/teksti.h"
#include "shared/values/tunnisteet.h"

#include <QFile>
#include <QResource>
#include <QSaveFile>
#include <cmath>
#include <memory>

namespace kolvek {

namespace {

bool valittu(const forms::OptionButton* o)
{
    return o->value();
}

bool rasti(const forms::CheckBox* c)
{
    // Only the checked state counts; any other state of the box reads as off.
    return c->value() == forms::CheckBox::vbChecked;
}

// The list's column, "" for its first item (none).
QString sarake(const forms::ComboBox* c)
{
    // Index 0 is the item for none and -1 means no selection, so both give an empty column name.
    return c->listIndex() > 0 ? c->text() : QString();
}

// The number as the run writes it into a name: plain digits.
QString numeronTeksti(double n)
{
    // The bound keeps the cast within qint64, which ends near 9.22e18; beyond it the cast would be
    // undefined. An invoice number held as 1001.0 comes out as 1001, without decimals or an
    // exponent.
    if (std::floor(n) == n && std::fabs(n) < 1e18)
        return QString::number(static_cast<qint64>(n));
    return vb::Variant(n).toString();
}

// The files of a run: each written beside its target and put in place when
// it is closed, so a target holds whole messages only and an earlier file
// of that name is replaced only then. A target is opened by its first
// message: a target without messages leaves no file.
class Tiedostot {
public:
    // Closing can raise, and an exception must not leave a destructor, so it is swallowed here. A
    // normal run closes its files explicitly beforehand, where a failure still reaches the caller.
    ~Tiedostot() { nielaise("a failed rename was reported when the run closed its files", [this] { sulje(); }); }
    // The target of the messages that follow.
    void kohde(const QString& polku)
    {
        // The previous file has to be closed first: while one is open, kirjoita keeps writing into
        // it and would ignore the new target.
        sulje();
        m_kohde = polku;
    }
    void kirjoita(const QByteArray& tavut)
    {
        if (!m_auki)
            avaa();
        if (m_auki->write(tavut) != tavut.size())
            vb::raise(61, QStringLiteral("Tiedostoon ") + m_viimeisin + QStringLiteral(" ei voi kirjoittaa."));
    }
    void sulje()
    {
        // Closing with nothing open does nothing, so kohde, the run's closing callback and the
        // destructor can all call it.
        if (!m_auki)
            return;
        // The file is moved out before the commit, so the holder is already empty if the commit
        // raises, and the destructor does not try the same file again.
        std::unique_ptr<QSaveFile> f = std::move(m_auki);
        if (!f->commit())
            vb::raise(75, QStringLiteral("Tiedostoa ") + f->fileName() + QStringLiteral(" ei voi tallentaa."));
    }
    // The last file a message went into, "" when none did.
    const QString& viimeisin() const { return m_viimeisin; }

private:
    void avaa()
    {
        m_auki = std::make_unique<QSaveFile>(m_kohde);
        // If no temporary file can be made beside the target, opening fails instead of overwriting
        // the target in place.
        m_auki->setDirectWriteFallback(false);
        if (!m_auki->open(QIODevice::WriteOnly)) {
            // A file that failed to open is dropped, so that a later write tries to open it again
            // instead of writing to a closed one.
            m_auki.reset();
            vb::raise(75, QStringLiteral("Tiedostoa ") + m_kohde + QStringLiteral(" ei voi kirjoittaa."));
        }
        // Set only after a successful open. The target named last can therefore differ from the
        // last file written, as when its invoice was skipped.
        m_viimeisin = m_kohde;
    }

    std::unique_ptr<QSaveFile> m_auki;
    QString m_kohde, m_viimeisin;
};

void kohdista(frmXmlFinvoice& f, forms::TextBox* kentta)
{
    // The tab is switched first, because a control on a hidden tab cannot take the focus.
    f.SSTab1->setTab(frmXmlFinvoice::TabMyyja);
    nielaise("a dialog that is not shown cannot take the focus", [&] { kentta->setFocus(); });
}

// The seller's business ID and payment account, and the currency, before
// anything is written.
bool tarkista(frmXmlFinvoice& f)
{
    // The field is named as the dialog captions it, not by its element.
    const QString kentta = f.lblSellerPartyIdentifier->caption();
    // The checks run in order and the first failure ends them with a message, so the user corrects
    // one thing at a time. Apart from the currency, each failure also puts the focus on the field
    // concerned.
    const QString ytunnus = f.txtSellerPartyIdentifier->text().trimmed();
    if (ytunnus.isEmpty()) {
        forms::MsgBox(QStringLiteral("Myyjän Y-tunnus puuttuu. Kirjoita se välilehden Myyjä kenttään ") + kentta
                      + u'.');
        kohdista(f, f.txtSellerPartyIdentifier);
        return false;
    }
    // The check returns the reason as text, empty when the ID is accepted, and the reason is
    // appended to the message.
    const QString virhe = fe_HetunTarkistus(ytunnus);
    if (!virhe.isEmpty()) {
        forms::MsgBox(QStringLiteral("Myyjän Y-tunnus (välilehden Myyjä kenttä ") + kentta
                      + QStringLiteral(") ei kelpaa.\n") + virhe);
        kohdista(f, f.txtSellerPartyIdentifier);
        return false;
    }
    const QString tili = f.txtSellerAccountIBAN(1)->text().trimmed();
    if (tili.isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä maksutili kenttään IBAN tai BBAN 1 (välilehti Myyjä)."));
        kohdista(f, f.txtSellerAccountIBAN(1));
        return false;
    }
    // Length decides which check applies: up to 14 characters are taken as a domestic account
    // number, anything longer as an IBAN. A Finnish IBAN has 18 characters, and more when typed in
    // groups, which is why its blanks are removed before the check.
    const bool kelpaa = tili.size() <= 14 ? fe_TarkistaTili(tili) : fe_tarkistaIBAN(fe_IlmanValilyonteja(tili));
    if (!kelpaa) {
        forms::MsgBox(QStringLiteral("Maksutili ") + tili
                      + QStringLiteral(" (IBAN tai BBAN 1, välilehti Myyjä) ei kelpaa."));
        kohdista(f, f.txtSellerAccountIBAN(1));
        return false;
    }
    // The message amounts are marked as EUR, so a company still kept in marks is refused before
    // anything is written.
    if (YrityksenRahayksikko == QLatin1String("mk")) {
        forms::MsgBox(QStringLiteral("Yrityksen rahayksikkö on markka. Finvoice-laskun summat merkitään euroina "
                                     "(EUR), joten laskuja ei tallenneta. Muunna yritys euroille ensin."));
        return false;
    }
    return true;
}

} // namespace

QString fe_FinvoiceAsetustiedosto()
{
    // The name is appended without a separator, so YritysKansio has to end with one.
    return YritysKansio + QStringLiteral("finvoice.oma");
}

QByteArray fe_FinvoiceDtd()
{
    // Resources may be stored compressed in the program; this call returns the plain bytes in
    // either case.
    return QResource(QStringLiteral(":/finvoice.dtd")).uncompressedData();
}

FinvoiceAsetukset LueFinvoiceAsetukset(const frmXmlFinvoice& f)
{
    // A snapshot of the dialog: the messages are built from this object, not from the controls.
    FinvoiceAsetukset a;
    a.sellerPartyIdentifier = f.txtSellerPartyIdentifier->text();
    a.sellerOrganisationUnitNumber = f.SellerOrganisationUnitNumber->text();
    a.sellerContactPersonName = f.txtSellerContactPersonName->text();
    a.sellerEmailaddressIdentifier = f.txtSellerEmailaddressIdentifier->text();
    a.sellerHomeTownName = f.txtSellerHomeTownName->text();
    a.sellerVatRegistrationText = f.txtSellerVatRegistrationText->text();
    a.sellerVatRegistrationDate = f.txtSellerVatRegistrationDate->text();
    a.sellerWebaddressIdentifier = f.txtSellerWebaddressIdentifier->text();
    a.sellerPostOfficeBoxIdentifier = f.txtSellerPostOfficeBoxIdentifier->text();
    a.sellerFreeText = f.txtSellerFreeText->text();
    // The account controls are numbered from 1 and the arrays from 0, so account 1, the one
    // tarkista checks, lands in element 0.
    for (int k = 0; k < 6; ++k) {
        a.tiliIban[k] = f.txtSellerAccountIBAN(k + 1)->text();
        a.tiliBic[k] = f.txtSellerAccountBIC(k + 1)->text();
    }
    a.soapFrame = rasti(f.chkSoapFrame);
    a.fspid = f.txtfspid->text();
    a.fipid = f.txtfipid->text();
    a.eiTallennetaIlmanOsoitetta = valittu(f.optEiTallenneta);
    a.verkkolaskuosoitteeksi = f.cboVerkkolaskuosoitteeksi->text();
    a.vastaanottajanValittajaksi = f.cboVastaanottajanValittajaksi->text();
    // The first chosen option in the chain wins, and no choice at all means no header of these
    // kinds.
    a.otsake = valittu(f.optDtd)           ? FinvoiceOtsake::Dtd
               : valittu(f.optXsl)         ? FinvoiceOtsake::Xsl
               : valittu(f.optXsd)         ? FinvoiceOtsake::Xsd
               : valittu(f.optDtdXsl)      ? FinvoiceOtsake::DtdXsl
               : valittu(f.optDtdXslXsd)   ? FinvoiceOtsake::DtdXslXsd
                                           : FinvoiceOtsake::Ei;
    a.eiEntity = rasti(f.chkEiEntity);
    a.alaKatkaise = rasti(f.chkAlaKatkaise);
    a.sellerInformationDetails = rasti(f.chkSellerInformationDetails);
    // The same kind of chain, where no choice means the recipient details are not saved. The two
    // fixed texts below are read whichever option is chosen.
    a.vastaanottaja = valittu(f.OptInvoiceRecipientPartyDetailsLaskOs)         ? LaskunVastaanottaja::LaskOs
                      : valittu(f.OptInvoiceRecipientPartyDetailsToimOsTaiEi)  ? LaskunVastaanottaja::ToimOsTaiEi
                      : valittu(f.OptInvoiceRecipientPartyDetailsToimOsLaskOs) ? LaskunVastaanottaja::ToimOsLaskOs
                      : valittu(f.OptInvoiceRecipientPartyDetailsToimOsTietty) ? LaskunVastaanottaja::ToimOsTietty
                      : valittu(f.OptInvoiceRecipientPartyDetailsLaskOsTietty) ? LaskunVastaanottaja::LaskOsTietty
                                                                               : LaskunVastaanottaja::EiTallenneta;
    a.vastaanottajaTietty = f.txtInvoiceRecipientPartyDetailsTietty->text();
    a.vastaanottajaTiettyLs = f.txtInvoiceRecipientPartyDetailsTiettyLs->text();
    a.ytunnusBuyerPartyIdentifier = valittu(f.optYtunnusBuyerPartyIdentifierKenttaan);
    // Unlike the accounts, these controls are numbered from 0, so control and element have the
    // same index. The text is kept even when its box is off; the separate flag records whether it
    // is in use.
    for (int i = 0; i < 15; ++i) {
        a.spesifikaatio[i] = f.txtSpecificationFreeText(i)->text();
        a.spesifikaatioKaytossa[i] = rasti(f.chkSpecificationFreeText(i));
    }
    a.invoiceUrlNameText = sarake(f.cboInvoiceUrlNameText);
    a.invoiceUrlText = sarake(f.cboInvoiceUrlText);
    // Turns a group of option buttons into one source value. The third button is optional because
    // only the delivery date can also come from the group; with none chosen the value is not
    // saved.
    auto lahde = [](const forms::OptionButton* kentasta, const forms::OptionButton* selite,
                    const forms::OptionButton* ryhma = nullptr) {
        if (valittu(kentasta))
            return RiviviitteenLahde::Kentasta;
        if (valittu(selite))
            return RiviviitteenLahde::Seliterivilta;
        if (ryhma && valittu(ryhma))
            return RiviviitteenLahde::Ryhmasta;
        return RiviviitteenLahde::EiTallenneta;
    };
    a.ri = lahde(f.optRowIdentifierKentasta, f.optRowIdentifierTilaus);
    a.rid = lahde(f.optRowIdentifierDateKentasta, f.optRowIdentifierDateTilaus);
    a.rw = lahde(f.optRowWayBillIdentifierKentasta, f.optRowWayBillIdentifierLahete);
    a.rdd = lahde(f.optRowDeliveryDateKentasta, f.optRowDeliveryDateLahete, f.optRowDeliveryDateRyhma);
    a.riKentta = sarake(f.cboRowIdentifierKentasta);
    a.ridKentta = sarake(f.CboRowIdentifierDateKentasta);
    a.rwKentta = sarake(f.CboRowWayBillIdentifierKentasta);
    a.rddKentta = sarake(f.CboRowDeliveryDateKentasta);
    // The column counts only when its option is chosen, so a selection left in the list has no
    // effect once the option is off.
    a.rowFreeTextKentta = valittu(f.optRowFreeTextKentasta) ? sarake(f.CboRowFreeTextKentasta) : QString();
    a.articleIdentifier =
        valittu(f.optArticleIdentifierTuotekortistosta) ? Tuotekoodi::Tuotekortisto : Tuotekoodi::RivinKoodi;
    a.articleKentta = f.cboArticleIdentifierTuotekortinKentasta->text().trimmed();
    // The buyer's code has a third outcome, not saved, which also applies when nothing is chosen.
    // The seller's code above has only two and falls back to the row's own code.
    a.buyerArticleIdentifier = valittu(f.optBuyerArticleIdentifierLaskunTuoterivinKoodi) ? Tuotekoodi::RivinKoodi
                               : valittu(f.optBuyerArticleIdentifierTuotekortistosta)    ? Tuotekoodi::Tuotekortisto
                                                                                          : Tuotekoodi::EiTallenneta;
    a.buyerArticleKentta = f.cboBuyerArticleIdentifierTuotekortinKentasta->text().trimmed();
    a.zlpdi = valittu(f.optZLPDI)   ? ZlpDi::ZlpDi
              : valittu(f.optDIZLP) ? ZlpDi::DiZlp
              : valittu(f.Option5)  ? ZlpDi::AleZlp
              : valittu(f.Option6)  ? ZlpDi::AleDi
                                    : ZlpDi::Ei;
    a.cac = valittu(f.optCAC);
    a.vainFreeText = rasti(f.chkVainFreeText);
    a.unitCode = f.txtUnitCode->text();
    return a;
}

FinvoiceYmparisto LueFinvoiceYmparisto(const FinvoiceAsetukset& a, const QSet<QString>& asiakasnumerot)
{
    FinvoiceYmparisto y;
    y.lahettaja = LueLahettajatiedot();
    y.pankki1 = Perustieto(QStringLiteral("PANKKI1"));
    // The elements match the setting names, KANTA1 going into element 1, so element 0 is not
    // filled.
    for (int i = 1; i <= 4; ++i)
        y.kanta[i] = Perustieto(QStringLiteral("KANTA") + QString::number(i));
    const QString asiakkaat = Perustieto(QStringLiteral("ASIAKKAAT"));
    // Only the cards of the invoices' customers, each the first in stored
    // order whose number is exactly the invoice's.
    QStringList ehdot = fe_ArvotEhtoina(QStringLiteral("Numero"), asiakasnumerot);
    // A card without a number is the card of "" as well.
    if (asiakasnumerot.contains(QString()))
        ehdot << QStringLiteral("[Numero] IS NULL");
    // If the file cannot be opened or read, the cards read so far remain and the other customers
    // simply have none. The run then sees an empty Koodirivi for them.
    nielaise("without a customer card file no invoice has a card, as the run expects", [&] {
        if (ehdot.isEmpty())
            return;
        jet::Database kanta = jet::OpenDatabase(asiakkaat, false, true);
        for (const QString& ehto : ehdot) {
            jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [Asiakkaat] WHERE ") + ehto,
                                                    jet::dbOpenSnapshot);
            const jet::Fields kentat = rs.Fields();
            // The columns are found by name, since the statement selects all of them, and -1 marks
            // a missing one. Y-tunnus is accepted only from a table of more than 24 columns;
            // otherwise the card's second value stays empty.
            int numero = -1, koodi = -1, ytunnus = -1;
            for (int i = 0; i < kentat.Count(); ++i) {
                const QString n = kentat.Item(i).Name();
                if (n == QLatin1String("Numero"))
                    numero = i;
                else if (n == QLatin1String("Koodirivi"))
                    koodi = i;
                else if (n == QLatin1String("Y-tunnus") && kentat.Count() > 24)
                    ytunnus = i;
            }
            // Without a number column no card can be matched, so the loop is never entered.
            while (numero >= 0 && !rs.Eof()) {
                // A missing number reads as an empty text, which matches invoices without a
                // customer number, as QString treats null and empty as equal.
                const QString n = rs.Fields().Item(numero).Value().toStringOr();
                if (asiakasnumerot.contains(n) && !y.asiakkaat.contains(n))
                    y.asiakkaat.insert(n, {koodi >= 0 ? rs.Fields().Item(koodi).Value().toStringOr() : QString(),
                                           ytunnus >= 0 ? rs.Fields().Item(ytunnus).Value().toStringOr() : QString()});
                rs.MoveNext();
            }
            rs.Close();
        }
        kanta.Close();
    });
    // The whole product table is read into memory, so this is done only when at least one of the
    // two article codes is taken from the product card.
    if (a.articleIdentifier == Tuotekoodi::Tuotekortisto || a.buyerArticleIdentifier == Tuotekoodi::Tuotekortisto) {
        const QString tuotteet = Perustieto(QStringLiteral("TUOTTEET"));
        nielaise("without a product card file the row's own codes stand", [&] {
            jet::Database kanta = jet::OpenDatabase(tuotteet, false, true);
            jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [Tuotteet]"), jet::dbOpenSnapshot);
            // The map from column name to index is built once and shared by all the product
            // records, which hold only their own values.
            auto s = std::make_shared<QHash<QString, int>>();
            for (int i = 0; i < rs.Fields().Count(); ++i)
                s->insert(rs.Fields().Item(i).Name(), i);
            while (!rs.Eof()) {
                QList<vb::Variant> arvot;
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    arvot << rs.Fields().Item(i).Value();
                Tietue t(s, arvot);
                // The product number is trimmed before it becomes the key, so a lookup has to use
                // a trimmed number too. The first card with a number is the one kept.
                const QString numero = t.teksti(QStringLiteral("Tuotenumero")).trimmed();
                if (!y.tuotteet.contains(numero))
                    y.tuotteet.insert(numero, t);
                rs.MoveNext();
            }
            rs.Close();
            kanta.Close();
        });
    }
    // Only the value 1 turns this on; any other value, an empty one included, leaves it off.
    y.kolmenKertolasku =
        fe_LueIniHiljaa(YritysKansio + QStringLiteral("kolmkert.oma"), QString(), QStringLiteral("chkKolmenKertolasku"))
        == QLatin1String("1");
    if (y.kolmenKertolasku)
        y.yksikkoOtsikko = Saratieto(QStringLiteral("OTSIKKO4"));
    // The tiered-discount settings are read only for the two choices that combine ZLP and DI; for
    // the others the environment keeps its default values.
    if (a.zlpdi == ZlpDi::ZlpDi || a.zlpdi == ZlpDi::DiZlp) {
        const RivilaskennanAsetukset r = LueRivilaskennanAsetukset();
        y.porrasAle = r.porrasAle;
        y.porrasAleKentta = r.porrasAleKentta.trimmed();
    }
    y.ohjelmanOsoite = fe_OhjelmanAsetus(QString::fromLatin1(AsetusOhjelmanOsoite)).trimmed();
    y.ohjelmanVersio = VersioPaiva.trimmed();
    y.skeemanOsoite = fe_OhjelmanAsetus(QString::fromLatin1(AsetusFinvoiceSkeema)).trimmed();
    // The time is taken once for the environment, so all messages of a run share the same moment.
    y.nyt = vb::Now();
    return y;
}

QString fe_FinvoiceValinNimi(const QString& nimi, double eka, double vika)
{
    QString t = nimi;
    // With limits 1001 and 1020 the name lasku**.xml becomes lasku1001-1020.xml. Each pair of
    // stars is replaced, and from three in a row one is left over for the next step to remove.
    t.replace(QLatin1String("**"), numeronTeksti(eka) + u'-' + numeronTeksti(vika));
    // A third star has no meaning of its own in a range name.
    t.remove(u'*');
    return t;
}

Ajotulos AjaFinvoice(frmXmlFinvoice& f, int tila)
{
    const QString nimi = f.txtTiedosto->text().trimmed();
    // Two adjacent stars mean one file for the range, a single star one file per invoice, and no
    // star one file under the plain name. The pair is tested first because it also contains a
    // single star. In a*b* the stars are apart, so that name gives a file per invoice.
    const bool yksiValille = nimi.contains(QLatin1String("**"));
    const bool omaKullekin = !yksiValille && nimi.contains(u'*');
    // These locals are captured by reference in the callbacks below, so they must outlive the
    // runner's call, which is why it happens in this same function.
    FinvoiceAsetukset a;
    FinvoiceYmparisto y;
    Tiedostot tiedostot;
    QStringList eiPaivaa;
    int eiOsoitetta = 0, kirjoitettu = 0;

    Laskuvalinkirjoittaja k;
    k.ekaLsno = f.txtEkaLsno->text();
    k.vikaLsno = f.txtVikaLsno->text();
    k.tiedosto = nimi;
    k.tiedostokentta = f.txtTiedosto;
    k.tyhjaPolkuKielletty = true;
    k.tallennaAsetukset = [&] { se_TallennaOletustekstit(fe_FinvoiceAsetustiedosto(), f); };
    k.tarkista = [&] { return tarkista(f); };
    QSet<QString> asiakasnumerot;
    // Collects the customer numbers so that only those cards are loaded. It has to run before the
    // start callback, which passes the set on to the environment.
    k.valinOtsikot = [&](const QList<Tietue>& otsikot) {
        for (const Tietue& o : otsikot)
            asiakasnumerot.insert(o.teksti(QStringLiteral("Asiakasnumero")));
    };
    k.alku = [&](double eka, double vika) {
        a = LueFinvoiceAsetukset(f);
        y = LueFinvoiceYmparisto(a, asiakasnumerot);
        // With a name per invoice no target is set yet; it comes with each header found.
        if (yksiValille)
            tiedostot.kohde(fe_FinvoiceValinNimi(nimi, eka, vika));
        else if (!omaKullekin)
            tiedostot.kohde(nimi);
        return true;
    };
    k.loydetty = [&](const Tietue& otsikko) {
        if (omaKullekin) {
            QString oma = nimi;
            // Each star in the name is replaced by the invoice number, so a*b* for invoice 1001
            // gives a1001b1001. Setting the new target also closes the previous invoice's file.
            oma.replace(u'*', otsikko.teksti(QStringLiteral("Laskunnumero")));
            tiedostot.kohde(oma);
        }
    };
    k.lasku = [&](const Laskunippu& n) {
        // An invoice without a usable date is only noted here and named after the run, so one bad
        // row does not stop the others. As it writes nothing, it leaves no file of its own either.
        if (fe_FinvoicePvm(n.otsikko.teksti(QStringLiteral("Päivämäärä"))).isEmpty()) {
            eiPaivaa << n.otsikko.teksti(QStringLiteral("Laskunnumero"));
            return;
        }
        // A customer without a card gives an empty Koodirivi and is thus treated like one without
        // an e-invoice address.
        const QString koodirivi = y.asiakkaat.value(n.otsikko.teksti(QStringLiteral("Asiakasnumero"))).first;
        // A missing address leaves the invoice out only when the dialog asks for that; otherwise
        // its message is written all the same.
        if (fe_Reititys(koodirivi)[0].isEmpty() && a.eiTallennetaIlmanOsoitetta) {
            ++eiOsoitetta;
            return;
        }
        tiedostot.kirjoita(fe_Iso88591Viitteina(FinvoiceSanoma(n, a, y)));
        // Counted only after the write has returned, so a failed write is never counted as a saved
        // invoice.
        ++kirjoitettu;
    };
    k.sulje = [&] { tiedostot.sulje(); };
    // A value of 3 in tila suppresses the follow-up action whatever the dialog has chosen.
    k.jalkitoimi = tila == 3                     ? JalkitoimiLaji::Ei
                   : valittu(f.optMuistio)       ? JalkitoimiLaji::Muistio
                   : valittu(f.optSuorita)       ? JalkitoimiLaji::Komento
                                                 : JalkitoimiLaji::Ei;
    k.komento = f.txtKomento->text();
    // Passed as a function because the last file is not known until the run has written its
    // messages.
    k.viimeisinTiedosto = [&] { return tiedostot.viimeisin(); };

    Ajotulos tulos = AjaLaskuvali(k);
    // Shown whatever the result, even before the early return below, so the undated invoices are
    // named in any case.
    if (!eiPaivaa.isEmpty())
        forms::MsgBox(QStringLiteral("Seuraavien laskujen päivämäärä ei ole päivämäärä, joten niitä ei tallennettu: ")
                          + eiPaivaa.join(QStringLiteral(", ")),
                      forms::vbInformation);
    if (tulos == Ajotulos::EiAloitettu)
        return tulos;
    // Nothing is left out without a word, and a run that wrote nothing says so.
    QStringList huomiot;
    if (eiOsoitetta > 0)
        huomiot << fe_LaskujaKappaletta(eiOsoitetta)
                       + QStringLiteral(" jätettiin pois: asiakkaalla ei ole verkkolaskuosoitetta. Osoite "
                                        "kirjoitetaan asiakaskortin kenttään Koodirivi muodossa "
                                        "verkkolaskuosoite + välittäjän tunnus.");
    // Only a completed run turns into an empty one; a run that was stopped keeps its own result.
    // If three invoices all lack an address, both notices appear in one box and the caller gets
    // Tyhja.
    if (tulos == Ajotulos::Valmis && kirjoitettu == 0) {
        huomiot << QStringLiteral("Yhtään laskua ei tallennettu, joten tiedostoa ei tehty.");
        tulos = Ajotulos::Tyhja;
    }
    if (!huomiot.isEmpty())
        forms::MsgBox(huomiot.join(u'\n'), forms::vbInformation);
    return tulos;
}

} // namespace kolvek
