/*
 * Builds the dialog that saves invoices as Finvoice files, fills its lists and starts the run. The
 * constructor creates the controls with their design values; Form_Load then fills the lists, reads
 * the saved settings over the design values and last offers company data for seller boxes still
 * blank. The controls themselves hold the state: the run buttons pass the whole form to
 * AjaFinvoice with mode 0, 1 or 3 and act further only when it returns Valmis. Other parts of the
 * program reach the dialog through the NaytaXmlFinvoice hook, which se_KytkeFinvoice must set
 * first.
 */
#include "einvoicing/finvoice/frmXmlFinvoice.h"

#include "einvoicing/finvoice/finvoiceajo.h"
#include "einvoicing/viewer/frmFinvoiceKatselu.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "printouts/documents/kenttakoodit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/values/teksti.h"
#include "shell/converter/iban.h"
#include "shell/settings/perustiedot.h"

#include <QRegularExpression>

namespace kolvek {

namespace {

// Handed to suojattu with a handler name, so the two together tell where an error arose.
const char* const Moduuli = "frmXMLFinvoice";

// Vertical step between rows of fields. Row n of a column starting at 240 lies at 240 + n * Rivi,
// so the third row (n = 2) is at 1000.
constexpr int Rivi = 380;

// The parent is a page or a frame, and x and y count from that parent's corner. The name is
// converted with fromLatin1, so control names must stay plain ASCII.
forms::OptionButton* vaihtoehto(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* o = new forms::OptionButton(sivu, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(x, y, leveys, 285);
    return o;
}

forms::CheckBox* valinta(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* c = new forms::CheckBox(sivu, QString::fromLatin1(nimi));
    c->setCaption(teksti);
    c->move(x, y, leveys, 285);
    return c;
}

// The dropdown list style lets the user pick an item but not type one, so a list offers nothing
// until it has been filled. Form_Load does the filling.
forms::ComboBox* lista(QWidget* sivu, const char* nimi, int x, int y, int leveys)
{
    auto* c = new forms::ComboBox(sivu, QString::fromLatin1(nimi));
    c->setStyle(forms::ComboBox::vbComboDropdownList);
    c->move(x, y, leveys, KentanKorkeus);
    return c;
}

forms::Frame* kehys(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys, int korkeus)
{
    auto* f = new forms::Frame(sivu, QString::fromLatin1(nimi));
    f->setCaption(teksti);
    f->move(x, y, leveys, korkeus);
    return f;
}

forms::Label* seloste(QWidget* sivu, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    return SijoitettuSeloste(sivu, QString::fromLatin1(nimi), teksti, x, y, leveys);
}

forms::TextBox* kentta(QWidget* sivu, const char* nimi, int x, int y, int leveys)
{
    return SijoitettuKentta(sivu, QString::fromLatin1(nimi), x, y, leveys);
}

// Takes a settings key, not an address. When the setting is missing or only blanks, nothing is
// opened; the message names the settings file and the very line to add there, which is why the key
// itself is shown to the user.
void avaaOsoite(const char* avain)
{
    const QString osoite = fe_OhjelmanAsetus(QString::fromLatin1(avain)).trimmed();
    if (osoite.isEmpty()) {
        forms::MsgBox(QStringLiteral("Sivun osoitetta ei ole asetettu, joten sivua ei voi avata.") + u'\n'
                          + QStringLiteral("Osoite annetaan tiedostossa ") + OhjelmanAsetustiedosto()
                          + QStringLiteral(" rivillä ") + QString::fromLatin1(avain) + QStringLiteral(" = osoite"),
                      forms::vbInformation, QStringLiteral("Finvoice netissä"));
        return;
    }
    fe_AvaaNettisivu(osoite);
}

// The product card file's field names, "" first.
void tuotekentat(forms::ComboBox& l)
{
    // The blank item goes in before the database is touched. If the file cannot be opened, the
    // list is still cleared and still offers the choice of no field.
    l.clear();
    l.addItem(QString());
    nielaise("without a product card file the lists offer no field", [&] {
        // The flags ask for shared, read-only access, so filling a list neither locks the product
        // card file nor changes it.
        jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")), false, true);
        // The columns without the rows: a snapshot reads its rows when opened.
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [Tuotteet] WHERE False"),
                                                jet::dbOpenSnapshot);
        // The field names come from the file itself and in its own column order, so a column added
        // to the product cards turns up in the lists without a change here.
        for (int i = 0; i < rs.Fields().Count(); ++i)
            l.addItem(rs.Fields().Item(i).Name());
        rs.Close();
        kanta.Close();
    });
}

// The business ID of the basic settings, which are typed with their label
// ("Y-tunnus 1234567-1"); "" when the text holds none.
QString yrityksenYtunnus()
{
    // The lookarounds refuse a match inside a longer run of digits: "Y-tunnus 1234567-1" gives
    // 1234567-1, while 12345678-1 and 1234567-12 give nothing. Only the shape is tested, not the
    // check digit. Being static, the pattern is compiled once.
    static const QRegularExpression tunnus(QStringLiteral("(?<![0-9])[0-9]{7}-[0-9](?![0-9])"));
    return tunnus.match(Perustieto(QStringLiteral("LY-TUNNUS"))).captured(0);
}

// Empty seller boxes get the company's business ID and bank account 1 in
// the form the printed invoices give it; what the user typed stays.
void ehdotaMyyjanTiedot(frmXmlFinvoice& f)
{
    // A box holding only blanks counts as empty. This box is handled before the account check
    // below, so the business ID is offered even when the company has no usable IBAN.
    if (f.txtSellerPartyIdentifier->text().trimmed().isEmpty())
        f.txtSellerPartyIdentifier->setText(yrityksenYtunnus());
    const QString iban = LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANIBAN1")).value_or(QString());
    // Two forms of the account are kept: the compact upper-case one for checking and comparing,
    // and the printed one, which is what goes into the box.
    const QString tiivis = fe_IlmanValilyonteja(iban).toUpper();
    // A missing account or one that is not a valid IBAN ends the suggestions here, so no BIC is
    // offered without its account either.
    if (!fe_tarkistaIBAN(tiivis))
        return;
    forms::TextBox* tili = f.txtSellerAccountIBAN(1);
    if (tili->text().trimmed().isEmpty())
        tili->setText(iban);
    // The BIC is that account's only.
    forms::TextBox* bic = f.txtSellerAccountBIC(1);
    // The account box is read again after it may have been filled above. A BIC is offered when the
    // box holds the company's account, however it is spaced or cased: "fi12 34" and "FI1234"
    // compare equal. If the user typed another account, the BIC stays empty rather than belonging
    // to the wrong bank.
    if (bic->text().trimmed().isEmpty() && fe_IlmanValilyonteja(tili->text()).toUpper() == tiivis)
        bic->setText(LaskuttajanTilikoodi(QStringLiteral("LASKUTTAJANBIC1")).value_or(QString()));
}

} // namespace

// Fills a list with the fields of the invoice head. The list is cleared first, so filling it again
// gives no duplicates but drops the current choice; call it before a saved choice is put back.
void se_yotcomboboxiin(forms::ComboBox& l)
{
    l.clear();
    // The texts contain ä, so they must be read as UTF-8; fromLatin1, which suffices for the
    // control names, would garble them. The leading "" stands for no field chosen.
    for (const char* s : {"", "Lisätieto1", "Lisätieto2", "Lisätieto3", "Lisätieto4", "Lisätieto5", "Lisätieto6",
                          "Viitteenne", "Viitteemme", "Toimitus", "Laskutuspuhelin", "Toimitusnimi",
                          "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka", "Toimituspuhelin", "Päivämäärä",
                          "Eräpäivä", "Laskunnumero"})
        l.addItem(QString::fromUtf8(s));
}

// The counterpart of se_yotcomboboxiin for the fields of an invoice row. It also clears first, so
// the same order applies: fill, then restore the choice.
void se_lrtcomboboxiin(forms::ComboBox& l)
{
    l.clear();
    for (const char* s : {"", "Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili", "Nimikkeen alussa",
                          "Nimikkeen lopussa"})
        l.addItem(QString::fromUtf8(s));
}

// Creates and places the controls tab by tab, but reads no files and leaves the combo boxes empty;
// Form_Load does both. The variable s holds the page being built and is moved on from tab to tab,
// so a control lands on the page that s points to at that moment.
frmXmlFinvoice::frmXmlFinvoice() : Form(QStringLiteral("frmXmlFinvoice"))
{
    setCaption(QStringLiteral("Tallennetaan laskut Finvoice-muotoon"));
    setClientSize(12300, 8900);
    SSTab1 = new forms::TabControl(this, QStringLiteral("SSTab1"));
    // The count has to match the Tab constants used below and comes before the captions and pages
    // that refer to them.
    SSTab1->setTabs(6);
    SSTab1->move(120, 120, 12060, 8040);
    SSTab1->setTabCaption(TabTiedosto, QStringLiteral("Laskut ja tiedosto"));
    SSTab1->setTabCaption(TabMyyja, QStringLiteral("Myyjä"));
    SSTab1->setTabCaption(TabValitys, QStringLiteral("Kehys ja välitys"));
    SSTab1->setTabCaption(TabLasku, QStringLiteral("Laskun tiedot"));
    SSTab1->setTabCaption(TabRiviviitteet, QStringLiteral("Riviviitteet"));
    SSTab1->setTabCaption(TabRivit, QStringLiteral("Rivit"));

    // Range, file and after the run.
    QWidget* s = SSTab1->page(TabTiedosto);
    lblEkaLsno = seloste(s, "lblEkaLsno", QStringLiteral("alkaen laskunnumerosta"), 120, 240, 2400);
    txtEkaLsno = kentta(s, "txtEkaLsno", 2640, 240, 1500);
    lblVikaLsno = seloste(s, "lblVikaLsno", QStringLiteral("päättyen laskunnumeroon"), 120, 240 + Rivi, 2400);
    txtVikaLsno = kentta(s, "txtVikaLsno", 2640, 240 + Rivi, 1500);
    lblTiedosto = seloste(s, "lblTiedosto", QStringLiteral("tiedoston polku ja nimi"), 120, 240 + 2 * Rivi, 2400);
    txtTiedosto = kentta(s, "txtTiedosto", 2640, 240 + 2 * Rivi, 9000);
    se_MerkitseYrityspoluksi(*txtTiedosto);
    // Made directly instead of with seloste, because the text needs wrapping and room for more
    // than one line, and seloste takes no height.
    lblNimeaminen = new forms::Label(s, QStringLiteral("lblNimeaminen"));
    lblNimeaminen->setCaption(QStringLiteral("Nimessä * = jokainen lasku omaan tiedostoonsa laskunnumerolla "
                                             "nimettynä; ** = kaikki laskut yhteen tiedostoon, jonka nimessä on "
                                             "numeroväli (esim. LASKUT-**.XML)."));
    lblNimeaminen->setWordWrap(true);
    lblNimeaminen->move(2640, 240 + 3 * Rivi, 9000, 480);
    // The options of this group are children of the frame, so their positions are measured from
    // it: optMuistio at 320 lies 320 below the frame's top, not the page's. Moving the frame moves
    // the whole group.
    fraJalkeen = kehys(s, "fraJalkeen", QStringLiteral("Kun tiedosto on muodostettu,"), 120, 2200, 11640, 1500);
    optMuistio = vaihtoehto(fraJalkeen, "optMuistio", QStringLiteral("avaa Muistiossa"), 240, 320, 4000);
    optSuorita = vaihtoehto(fraJalkeen, "optSuorita", QStringLiteral("suorita komento"), 240, 680, 2000);
    txtKomento = kentta(fraJalkeen, "txtKomento", 2400, 660, 7300);
    // The "&" in the caption marks the access key, here V. A caption that is to show a real
    // ampersand needs it doubled.
    cmdValitse = new forms::CommandButton(fraJalkeen, QStringLiteral("cmdValitse"));
    cmdValitse->setCaption(QStringLiteral("&Valitse..."));
    cmdValitse->move(9840, 630, 1560, 375);
    optEiToimenpiteita = vaihtoehto(fraJalkeen, "optEiToimenpiteita", QStringLiteral("ei tehdä muita toimenpiteitä"),
                                    240, 1040, 6000);
    // Captures s by reference and so creates the button on the page s points to when called. The
    // calls must stay above the point where s moves to the seller page.
    auto linkki = [&](const char* nimi, const QString& teksti, int y) {
        auto* b = new forms::CommandButton(s, QString::fromLatin1(nimi));
        b->setCaption(teksti);
        b->move(120, y, 6600, 420);
        return b;
    };
    cmdLinkit = linkki("cmdLinkit", QStringLiteral("xsl, dtd ja xsd linkit nettiselaimeen (Pankkiyhdistys)"), 4000);
    cmdTekniset = linkki("cmdTekniset", QStringLiteral("tekniset kuvaukset nettiselaimeen (Pankkiyhdistys)"), 4500);
    cmdVerkkolaskusivu =
        linkki("cmdVerkkolaskusivu", QStringLiteral("Avaa nettiselaimeen Pankkiyhdistyksen verkkolaskusivu"), 5000);

    // Seller.
    s = SSTab1->page(TabMyyja);
    // Running position of the next row on the seller page, advanced by myyja after each field.
    int y = 240;
    // Adds one label and box pair at y and steps y down by Rivi, so the order of the calls is the
    // order on the page: the first row is at 240, the second at 620, the third at 1000. The label
    // is stored through the reference and the box is returned, so one call sets two members.
    auto myyja = [&](forms::Label*& seli, const char* lnimi, const QString& teksti, const char* nimi,
                     int leveys = 3000) {
        seli = seloste(s, lnimi, teksti, 120, y, 3000);
        auto* t = kentta(s, nimi, 3240, y, leveys);
        y += Rivi;
        return t;
    };
    txtSellerPartyIdentifier = myyja(lblSellerPartyIdentifier, "lblSellerPartyIdentifier", QStringLiteral("Y-tunnus"),
                                     "txtSellerPartyIdentifier");
    SellerOrganisationUnitNumber = myyja(lblSellerOrganisationUnitNumber, "lblSellerOrganisationUnitNumber", QStringLiteral("OVT-tunnus (0037 + Y-tunnus)"),
                                         "SellerOrganisationUnitNumber");
    txtSellerContactPersonName =
        myyja(lblSellerContactPersonName, "lblSellerContactPersonName", QStringLiteral("Yhteyshenkilö"), "txtSellerContactPersonName");
    txtSellerEmailaddressIdentifier =
        myyja(lblSellerEmailaddressIdentifier, "lblSellerEmailaddressIdentifier", QStringLiteral("Sähköposti"), "txtSellerEmailaddressIdentifier");
    txtSellerPostOfficeBoxIdentifier =
        myyja(lblSellerPostOfficeBoxIdentifier, "lblSellerPostOfficeBoxIdentifier", QStringLiteral("Postilokero"), "txtSellerPostOfficeBoxIdentifier");
    // The check box takes a row of its own without myyja, at 240 + 5 * 380 = 2140, so y has to be
    // advanced by hand after it. Otherwise the next field would be drawn on top of it.
    chkSellerInformationDetails = valinta(s, "chkSellerInformationDetails",
                                          QStringLiteral("Tallennetaan SellerInformationDetails -lohko"), 120, y, 6200);
    y += Rivi;
    txtSellerHomeTownName = myyja(lblSellerHomeTownName, "lblSellerHomeTownName", QStringLiteral("Kotipaikka"), "txtSellerHomeTownName");
    txtSellerVatRegistrationText = myyja(lblSellerVatRegistrationText, "lblSellerVatRegistrationText", QStringLiteral("ALV-rekisteröintiteksti"),
                                         "txtSellerVatRegistrationText");
    // Narrower than the other boxes, as the date is eight digits without separators.
    txtSellerVatRegistrationDate = myyja(lblSellerVatRegistrationDate, "lblSellerVatRegistrationDate",
                                         QStringLiteral("ALV-rekisteröintipäivä (VVVVKKPP)"),
                                         "txtSellerVatRegistrationDate", 1500);
    txtSellerWebaddressIdentifier =
        myyja(lblSellerWebaddressIdentifier, "lblSellerWebaddressIdentifier", QStringLiteral("Kotisivu"), "txtSellerWebaddressIdentifier");
    // Can be this wide only because it sits on row 10, at 4040. The account columns to the right
    // start at x 6600 and their last row is at 2520, so a wide box higher up would run into them.
    txtSellerFreeText = myyja(lblSellerFreeText, "lblSellerFreeText", QStringLiteral("Vapaa teksti"), "txtSellerFreeText", 8500);
    lblTiliIban = seloste(s, "lblTiliIban", QStringLiteral("Tilit: IBAN tai BBAN"), 6900, 240, 3000);
    lblTiliBic = seloste(s, "lblTiliBic", QStringLiteral("BIC"), 10020, 240, 1500);
    // The account arrays are indexed from 1 so that the index is the number shown beside the row;
    // ehdotaMyyjanTiedot relies on this when it fills index 1. Row 0 is left for the headings:
    // account 1 is at 620 and account 6 at 2520.
    for (int k = 1; k <= 6; ++k) {
        const int ty = 240 + k * Rivi;
        auto* l = lblTili.create(k, s);
        l->setCaption(QString::number(k));
        // The label is set 60 lower than the boxes so that its text lines up with theirs.
        l->move(6600, ty + 60, 240, 255);
        txtSellerAccountIBAN.create(k, s)->move(6900, ty, 3000, KentanKorkeus);
        txtSellerAccountBIC.create(k, s)->move(10020, ty, 1620, KentanKorkeus);
    }

    // Envelope, routing, head lines, text handling.
    s = SSTab1->page(TabValitys);
    chkSoapFrame = valinta(s, "chkSoapFrame",
                           QStringLiteral("Tallennetaan myös kehys (SOAP-envelope), valitse tämä tuotantoaineistoon"),
                           120, 240, 11600);
    lblfspid = seloste(s, "lblfspid", QStringLiteral("Lähettäjä (oma verkkolaskuosoite)"), 120, 240 + Rivi, 4200);
    txtfspid = kentta(s, "txtfspid", 4440, 240 + Rivi, 3600);
    lblfipid = seloste(s, "lblfipid", QStringLiteral("Lähettäjän välittäjä (operaattorin tunnus)"), 120, 240 + 2 * Rivi,
                       4200);
    txtfipid = kentta(s, "txtfipid", 4440, 240 + 2 * Rivi, 3600);
    // Decides what happens to an invoice whose customer has no e-invoice address: it is either
    // left out or addressed with the standard recipient and operator picked from the two lists
    // inside the frame.
    fraEiOsoitetta = kehys(s, "fraEiOsoitetta",
                           QStringLiteral("Jos asiakkaalla ei ole verkkolaskuosoitetta (koodi kentässä ei annettu "
                                          "tietoja)"),
                           120, 1500, 11640, 1500);
    optEiTallenneta = vaihtoehto(fraEiOsoitetta, "optEiTallenneta",
                                 QStringLiteral("Ei tallenneta laskua Finvoice-tiedostoon"), 240, 320, 11200);
    optVerkkolaskuosoitteeksi = vaihtoehto(fraEiOsoitetta, "optVerkkolaskuosoitteeksi",
                                           QStringLiteral("Tallennetaan SOAP-ENV vastaanottajatiedoiksi vakiotiedot "
                                                          "(tulostuspalveluun paperitulostusta varten)"),
                                           240, 660, 11200);
    lblVerkkolaskuosoitteeksi =
        seloste(fraEiOsoitetta, "lblVerkkolaskuosoitteeksi", QStringLiteral("vastaanottajaksi"), 600, 1020, 1800);
    cboVerkkolaskuosoitteeksi = lista(fraEiOsoitetta, "cboVerkkolaskuosoitteeksi", 2400, 1020, 2800);
    lblVastaanottajanValittajaksi = seloste(fraEiOsoitetta, "lblVastaanottajanValittajaksi",
                                            QStringLiteral("vastaanottajan välittäjäksi"), 5600, 1020, 2600);
    cboVastaanottajanValittajaksi = lista(fraEiOsoitetta, "cboVastaanottajanValittajaksi", 8280, 1020, 2400);
    fraOtsake = kehys(s, "fraOtsake", QStringLiteral("Esikatselu / testauselementin valinta"), 120, 3200, 11640, 1400);
    optDtd = vaihtoehto(fraOtsake, "optDtd", QStringLiteral("DTD"), 240, 320, 5400);
    optXsl = vaihtoehto(fraOtsake, "optXsl", QStringLiteral("XSL-tyylitiedosto"), 240, 640, 5400);
    optXsd = vaihtoehto(fraOtsake, "optXsd", QStringLiteral("XSD-skeema"), 240, 960, 5400);
    optDtdXsl = vaihtoehto(fraOtsake, "optDtdXsl", QStringLiteral("DTD ja XSL"), 5900, 320, 5500);
    optDtdXslXsd = vaihtoehto(fraOtsake, "optDtdXslXsd", QStringLiteral("DTD, XSL ja XSD"), 5900, 640, 5500);
    optEi = vaihtoehto(fraOtsake, "optEi", QStringLiteral("ei mitään näistä"), 5900, 960, 5500);
    // Each "&&" shows as a single "&", since a lone one would mark an access key. The user sees
    // "(<>&)" and "&lt;  &gt;  &amp;".
    chkEiEntity = valinta(s, "chkEiEntity",
                          QStringLiteral("Tallenna erikoismerkit (<>&&) sellaisinaan muuttamatta entity koodeiksi "
                                         "(&&lt;  &&gt;  &&amp;)"),
                          120, 4800, 11600);
    chkAlaKatkaise = valinta(s, "chkAlaKatkaise",
                             QStringLiteral("Älä katkaise kenttiä, vaikka olisivat pidempiä kuin Finvoice "
                                            "määrityksessä"),
                             120, 4800 + Rivi, 11600);

    // Message options.
    s = SSTab1->page(TabLasku);
    fraInvoiceRecipientPartyDetails = kehys(
        s, "fraInvoiceRecipientPartyDetails",
        QStringLiteral("InvoiceRecipientPartyDetails (laskun vastaanottaja (tilitoimisto, asioimisto, eräissä "
                       "järjestelmissä edelleenlaskutettavan tiedot)"),
        120, 120, 11640, 3000);
    // Short name for the frame, as it is the parent of every control in this group.
    forms::Frame* r = fraInvoiceRecipientPartyDetails;
    OptInvoiceRecipientPartyDetailsEiTallenneta =
        vaihtoehto(r, "OptInvoiceRecipientPartyDetailsEiTallenneta", QStringLiteral("ei tallenneta"), 240, 300, 11200);
    OptInvoiceRecipientPartyDetailsLaskOs = vaihtoehto(r, "OptInvoiceRecipientPartyDetailsLaskOs",
                                                       QStringLiteral("laskutettavan tiedot"), 240, 620, 11200);
    OptInvoiceRecipientPartyDetailsToimOsTaiEi =
        vaihtoehto(r, "OptInvoiceRecipientPartyDetailsToimOsTaiEi",
                   QStringLiteral("toimitusosoitteen tiedot; jos toimitusosoite tyhjä,  ei tallenneta"), 240, 940,
                   11200);
    OptInvoiceRecipientPartyDetailsToimOsLaskOs = vaihtoehto(
        r, "OptInvoiceRecipientPartyDetailsToimOsLaskOs",
        QStringLiteral("toimitusosoitteen tiedot; jos toimitusosoite tyhjä, laskutusosoitteen tiedot"), 240, 1260,
        11200);
    // Going by the captions, this option and the next one both save the delivery address details.
    // They differ in the number compared with the comma-separated list: toim.asno here, lask.asno
    // there. Each has its own text box right below it, so the two lists must not be mixed up.
    OptInvoiceRecipientPartyDetailsToimOsTietty =
        vaihtoehto(r, "OptInvoiceRecipientPartyDetailsToimOsTietty",
                   QStringLiteral("toimitusosoitteen tiedot, jos toimitusosoite annettu ja toim.asno jokin "
                                  "seuraavista pilkuilla erotelluista; muuten ei tallenneta"),
                   240, 1580, 11300);
    txtInvoiceRecipientPartyDetailsTietty = kentta(r, "txtInvoiceRecipientPartyDetailsTietty", 600, 1880, 10800);
    OptInvoiceRecipientPartyDetailsLaskOsTietty =
        vaihtoehto(r, "OptInvoiceRecipientPartyDetailsLaskOsTietty",
                   QStringLiteral("toimitusosoitteen tiedot, jos toimitusosoite annettu ja lask.asno jokin "
                                  "seuraavista pilkuilla erotelluista; muuten ei tallenneta"),
                   240, 2240, 11300);
    txtInvoiceRecipientPartyDetailsTiettyLs = kentta(r, "txtInvoiceRecipientPartyDetailsTiettyLs", 600, 2540, 10800);
    fraBuyerPartyIdentifier =
        kehys(s, "fraBuyerPartyIdentifier", QStringLiteral("BuyerPartyIdentifier"), 120, 3240, 5700, 1000);
    optYtunnusBuyerPartyIdentifierKenttaan =
        vaihtoehto(fraBuyerPartyIdentifier, "optYtunnusBuyerPartyIdentifierKenttaan",
                   QStringLiteral("Y-tunnus (tiedon puuttuessa asiakasnumero)"), 240, 300, 5300);
    optAsnoBuyerPartyIdentifierKenttaan = vaihtoehto(fraBuyerPartyIdentifier, "optAsnoBuyerPartyIdentifierKenttaan",
                                                     QStringLiteral("asiakasnumero"), 240, 620, 5300);
    lblInvoiceUrlNameText = seloste(s, "lblInvoiceUrlNameText", QStringLiteral("InvoiceUrlNameText"), 6000, 3360, 2400);
    cboInvoiceUrlNameText = lista(s, "cboInvoiceUrlNameText", 8500, 3360, 3200);
    lblInvoiceUrlText = seloste(s, "lblInvoiceUrlText", QStringLiteral("InvoiceUrlText"), 6000, 3360 + Rivi, 2400);
    cboInvoiceUrlText = lista(s, "cboInvoiceUrlText", 8500, 3360 + Rivi, 3200);
    fraSpecificationDetails =
        kehys(s, "fraSpecificationDetails",
              QStringLiteral("SpecificationDetails (rastitetut rivit tallennetaan jokaiseen laskuun)"), 120, 4380,
              11640, 2900);
    // Fifteen rows in two columns, eight on the left and seven on the right. Index 7 is at x 240,
    // y 300 + 7 * 320 = 2540; index 8 starts the right column at x 6000, y 300. The column test
    // and the remainder use the same 8 and must be changed together.
    for (int i = 0; i < 15; ++i) {
        const int sx = i < 8 ? 240 : 6000;
        const int sy = 300 + (i % 8) * 320;
        // The check box and the text with the same index form one row, so both arrays must be
        // created with the same i.
        chkSpecificationFreeText.create(i, fraSpecificationDetails)->move(sx, sy + 15, 300, 285);
        txtSpecificationFreeText.create(i, fraSpecificationDetails)->move(sx + 330, sy, 5100, KentanKorkeus);
    }

    // Row references.
    s = SSTab1->page(TabRiviviitteet);
    // Works out the frame height from its number of option rows: three rows give 300 + 960 + 120 =
    // 1380, four give 1700. The frames are stacked edge to edge at 120, 1500, 2880 and 4260, each
    // start being the previous start plus the previous height. Adding a row to one frame means
    // moving all that follow it, and the check box at 6100.
    auto viiteKehys = [&](const char* fnimi, const QString& otsikko, int fy, int rivit) {
        return kehys(s, fnimi, otsikko, 120, fy, 11640, 300 + rivit * 320 + 120);
    };
    fraRowIdentifier = viiteKehys("fraRowIdentifier", QStringLiteral("RowIdentifier (ostajan tilausnumero)"), 120, 3);
    // The list on the same line belongs to this option and names the invoice head field to use.
    // The other three reference frames follow the same pattern: head field, information in the row
    // text, or not saved.
    optRowIdentifierKentasta = vaihtoehto(fraRowIdentifier, "optRowIdentifierKentasta",
                                          QStringLiteral("laskun yläosan kentästä"), 240, 300, 3000);
    cboRowIdentifierKentasta = lista(fraRowIdentifier, "cboRowIdentifierKentasta", 3360, 280, 3000);
    optRowIdentifierTilaus = vaihtoehto(
        fraRowIdentifier, "optRowIdentifierTilaus",
        QStringLiteral("Laskun tuoteriviltä viitteenne: jälkeinen tieto \"Tilaus nro / p.k.vvvv / Viitteenne: xxxx\""),
        240, 620, 11200);
    optRowIdentifierEiTallenneta = vaihtoehto(fraRowIdentifier, "optRowIdentifierEiTallenneta",
                                              QStringLiteral("ei tallenneta"), 240, 940, 11200);
    fraRowIdentifierDate = viiteKehys("fraRowIdentifierDate", QStringLiteral("RowIdentifierDate (tilauspäivä)"), 1500, 3);
    optRowIdentifierDateKentasta = vaihtoehto(fraRowIdentifierDate, "optRowIdentifierDateKentasta",
                                              QStringLiteral("laskun yläosan kentästä"), 240, 300, 3000);
    CboRowIdentifierDateKentasta = lista(fraRowIdentifierDate, "CboRowIdentifierDateKentasta", 3360, 280, 3000);
    // Refers to the same row text as optRowIdentifierTilaus but to another part of it: there the
    // text after "Viitteenne:", here the p.k.vvvv date in the middle.
    optRowIdentifierDateTilaus = vaihtoehto(
        fraRowIdentifierDate, "optRowIdentifierDateTilaus",
        QStringLiteral("Laskun tuoteriviltä p.k.vvvv tieto \"Tilaus nro / p.k.vvvv / Viitteenne: xxxx\""), 240, 620,
        11200);
    optRowIdentifierDateEiTallenneta = vaihtoehto(fraRowIdentifierDate, "optRowIdentifierDateEiTallenneta",
                                                  QStringLiteral("ei tallenneta"), 240, 940, 11200);
    fraRowWayBillIdentifier = viiteKehys(
        "fraRowWayBillIdentifier", QStringLiteral("RowWayBillIdentifier (rahtikirjan viite / lähetyslistan numero)"),
        2880, 3);
    optRowWayBillIdentifierKentasta = vaihtoehto(fraRowWayBillIdentifier, "optRowWayBillIdentifierKentasta",
                                                 QStringLiteral("laskun yläosan kentästä"), 240, 300, 3000);
    CboRowWayBillIdentifierKentasta =
        lista(fraRowWayBillIdentifier, "CboRowWayBillIdentifierKentasta", 3360, 280, 3000);
    // This option and optRowDeliveryDateLahete share the row text "Lähete yyyy / p.k.vvvv": the
    // number is meant for the waybill reference and the date for the delivery date.
    optRowWayBillIdentifierLahete =
        vaihtoehto(fraRowWayBillIdentifier, "optRowWayBillIdentifierLahete",
                   QStringLiteral("Laskun tuoteriviltä Lähete sanan jälkeinen tieto yyyy \"Lähete yyyy / p.k.vvvv\""),
                   240, 620, 11200);
    optRowWayBillIdentifierEiTallenneta = vaihtoehto(fraRowWayBillIdentifier, "optRowWayBillIdentifierEiTallenneta",
                                                     QStringLiteral("ei tallenneta"), 240, 940, 11200);
    // The only reference frame with four options, since the delivery date can also come from the
    // Ryhmä column; hence the 4 passed for the height.
    fraRowDeliveryDate = viiteKehys(
        "fraRowDeliveryDate",
        QStringLiteral("RowDeliveryDate (Kuormakirjan päivämäärä / tuotteen toimituspäivä / lähetteen päivä)"), 4260,
        4);
    optRowDeliveryDateKentasta = vaihtoehto(fraRowDeliveryDate, "optRowDeliveryDateKentasta",
                                            QStringLiteral("laskun yläosan kentästä"), 240, 300, 3000);
    CboRowDeliveryDateKentasta = lista(fraRowDeliveryDate, "CboRowDeliveryDateKentasta", 3360, 280, 3000);
    optRowDeliveryDateLahete =
        vaihtoehto(fraRowDeliveryDate, "optRowDeliveryDateLahete",
                   QStringLiteral("Laskun tuoteriviltä tieto p.k.vvvv \"Lähete yyyy / p.k.vvvv\""), 240, 620, 11200);
    optRowDeliveryDateRyhma = vaihtoehto(fraRowDeliveryDate, "optRowDeliveryDateRyhma",
                                         QStringLiteral("Laskun tuoteriviltä Ryhmä -sarakkeesta"), 240, 940, 11200);
    optRowDeliveryDateEiTallenneta = vaihtoehto(fraRowDeliveryDate, "optRowDeliveryDateEiTallenneta",
                                                QStringLiteral("ei tallenneta"), 240, 1260, 11200);
    chkVainFreeText = valinta(s, "chkVainFreeText", QStringLiteral("Tallenna seliteriveistä vain RowFreeText kenttä"),
                              120, 6100, 11600);

    // Row codes, free text and discounts.
    s = SSTab1->page(TabRivit);
    fraRowFreeText = kehys(s, "fraRowFreeText", QStringLiteral("RowFreeText"), 120, 120, 5760, 1080);
    optRowFreeTextKentasta = vaihtoehto(fraRowFreeText, "optRowFreeTextKentasta",
                                        QStringLiteral("laskun tuoterivin kenttä"), 240, 300, 2600);
    // Offers invoice row fields from se_lrtcomboboxiin, unlike the lists of the Riviviitteet tab,
    // which offer head fields.
    CboRowFreeTextKentasta = lista(fraRowFreeText, "CboRowFreeTextKentasta", 2880, 280, 2700);
    optRowFreeTextEiTallenneta =
        vaihtoehto(fraRowFreeText, "optRowFreeTextEiTallenneta", QStringLiteral("ei tallenneta"), 240, 640, 5300);
    fraArticleIdentifier = kehys(s, "fraArticleIdentifier", QStringLiteral("ArticleIdentifier"), 120, 1320, 5760, 1080);
    optArticleIdentifierLaskunTuoterivinKoodi =
        vaihtoehto(fraArticleIdentifier, "optArticleIdentifierLaskunTuoterivinKoodi",
                   QStringLiteral("tuotekoodi laskun tuoteriviltä (oletus)"), 240, 300, 5300);
    optArticleIdentifierTuotekortistosta = vaihtoehto(fraArticleIdentifier, "optArticleIdentifierTuotekortistosta",
                                                      QStringLiteral("tuotekortiston kenttä"), 240, 640, 2600);
    // Filled from the columns of the product card file, as is the corresponding list for the
    // buyer's article number. When that file cannot be read, both hold just the blank item.
    cboArticleIdentifierTuotekortinKentasta =
        lista(fraArticleIdentifier, "cboArticleIdentifierTuotekortinKentasta", 2880, 620, 2700);
    fraBuyerArticleIdentifier =
        kehys(s, "fraBuyerArticleIdentifier", QStringLiteral("BuyerArticleIdentifier"), 120, 2520, 5760, 1400);
    optBuyerArticleIdentifierEiTallenneta = vaihtoehto(fraBuyerArticleIdentifier, "optBuyerArticleIdentifierEiTallenneta",
                                                       QStringLiteral("ei tallenneta (oletus)"), 240, 300, 5300);
    optBuyerArticleIdentifierLaskunTuoterivinKoodi =
        vaihtoehto(fraBuyerArticleIdentifier, "optBuyerArticleIdentifierLaskunTuoterivinKoodi",
                   QStringLiteral("tuotekoodi laskun tuoteriviltä"), 240, 640, 5300);
    optBuyerArticleIdentifierTuotekortistosta =
        vaihtoehto(fraBuyerArticleIdentifier, "optBuyerArticleIdentifierTuotekortistosta",
                   QStringLiteral("tuotekortiston kenttä"), 240, 980, 2600);
    cboBuyerArticleIdentifierTuotekortinKentasta =
        lista(fraBuyerArticleIdentifier, "cboBuyerArticleIdentifierTuotekortinKentasta", 2880, 960, 2700);
    fraZLPDI = kehys(s, "fraZLPDI", QStringLiteral("ZLP ja DI"), 6000, 120, 5760, 1980);
    optZLPDIei = vaihtoehto(fraZLPDI, "optZLPDIei", QStringLiteral("ei tallenneta"), 240, 300, 5300);
    optZLPDI = vaihtoehto(fraZLPDI, "optZLPDI", QStringLiteral("moniportaisen alennuksen 1. osa ZLP, 2. osa DI"), 240,
                          620, 5300);
    optDIZLP = vaihtoehto(fraZLPDI, "optDIZLP", QStringLiteral("moniportaisen alennuksen 1. osa DI, 2. osa ZLP"), 240,
                          940, 5300);
    // Option5 and Option6 belong to the ZLP and DI group and exclude its other choices: they save
    // a row discount under one code, while optZLPDI and optDIZLP split a multi-step discount
    // between two.
    Option5 = vaihtoehto(fraZLPDI, "Option5", QStringLiteral("tallenna rivialennus ZLP kentäksi"), 240, 1260, 5300);
    Option6 = vaihtoehto(fraZLPDI, "Option6", QStringLiteral("tallenna rivialennus DI kentäksi"), 240, 1580, 5300);
    fraCAC = kehys(s, "fraCAC", QStringLiteral("CAC (käteisalennuksen prosentti riveille)"), 6000, 2220, 5760, 1080);
    optCAC = vaihtoehto(fraCAC, "optCAC", QStringLiteral("Tallennetaan <SubInvoiceRow> elementtiin, "), 240, 300, 5300);
    // The "not saved" choice of the CAC group, which is also its design value.
    Option1 = vaihtoehto(fraCAC, "Option1", QStringLiteral("ei tallenneta"), 240, 640, 5300);
    lblUnitCode = seloste(s, "lblUnitCode", QStringLiteral("Yksikkökoodi, kun yksikkösarakkeessa on kerroin"), 120,
                          4140, 4600);
    txtUnitCode = kentta(s, "txtUnitCode", 4800, 4140, 1080);

    // Buttons.
    const int by = 8300;
    cmdOK = OKPainike(this);
    cmdOK->move(5580, by, 1400, 420);
    cmdTestaa = new forms::CommandButton(this, QStringLiteral("cmdTestaa"));
    cmdTestaa->setCaption(QStringLiteral("&Testaa"));
    cmdTestaa->move(7080, by, 1400, 420);
    cmdNettiselaimeen = new forms::CommandButton(this, QStringLiteral("cmdNettiselaimeen"));
    cmdNettiselaimeen->setCaption(QStringLiteral("&Nettiselaimeen"));
    cmdNettiselaimeen->move(8580, by, 1900, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(10580, by, 1600, 420);
    // Used by cmdValitse_Click for choosing the command.
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // Design values, in force until the first save.
    optDtdXsl->setValue(true);
    // Every frame with options gets one preselected here, and for the optional row data it is the
    // "not saved" one. A new option group needs its own line in this block, or it would open with
    // nothing chosen.
    optMuistio->setValue(true);
    optEiTallenneta->setValue(true);
    optYtunnusBuyerPartyIdentifierKenttaan->setValue(true);
    chkSellerInformationDetails->setValue(forms::CheckBox::vbChecked);
    OptInvoiceRecipientPartyDetailsEiTallenneta->setValue(true);
    optRowIdentifierEiTallenneta->setValue(true);
    optRowIdentifierDateEiTallenneta->setValue(true);
    optRowWayBillIdentifierEiTallenneta->setValue(true);
    optRowDeliveryDateEiTallenneta->setValue(true);
    optRowFreeTextEiTallenneta->setValue(true);
    optArticleIdentifierLaskunTuoterivinKoodi->setValue(true);
    optBuyerArticleIdentifierEiTallenneta->setValue(true);
    optZLPDIei->setValue(true);
    Option1->setValue(true);
    txtUnitCode->setText(QStringLiteral("kpl"));

    // Only the command buttons get handlers. Choosing an option or ticking a box runs no code of
    // this form; it just changes what a later run finds in the controls.
    cmdOK->Click.connect(this, &frmXmlFinvoice::cmdOK_Click);
    cmdTestaa->Click.connect(this, &frmXmlFinvoice::cmdTestaa_Click);
    cmdNettiselaimeen->Click.connect(this, &frmXmlFinvoice::cmdNettiselaimeen_Click);
    cmdPeruuta->Click.connect(this, &frmXmlFinvoice::cmdPeruuta_Click);
    cmdValitse->Click.connect(this, &frmXmlFinvoice::cmdValitse_Click);
    cmdLinkit->Click.connect(this, &frmXmlFinvoice::cmdLinkit_Click);
    cmdTekniset->Click.connect(this, &frmXmlFinvoice::cmdTekniset_Click);
    cmdVerkkolaskusivu->Click.connect(this, &frmXmlFinvoice::cmdVerkkolaskusivu_Click);
}

// The order of the steps matters: first the lists, then the saved settings, last the suggestions.
// Filling clears a list, so doing it after the settings were read would wipe the restored choices.
void frmXmlFinvoice::Form_Load()
{
    suojattu(4, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        SSTab1->setTab(TabTiedosto);
        cboVerkkolaskuosoitteeksi->clear();
        for (const char* i : {"", "TULOSTUSPALVELU", "TULOSTUSPALVELUT"})
            cboVerkkolaskuosoitteeksi->addItem(QString::fromLatin1(i));
        // A default set before the settings are read, so that a saved choice can replace it.
        cboVerkkolaskuosoitteeksi->setText(QStringLiteral("TULOSTUSPALVELU"));
        cboVastaanottajanValittajaksi->clear();
        for (const char* i : {"", "OKOYFIHH", "NDEAFIHH", "PSPBFIHH", "HELSFIHH"})
            cboVastaanottajanValittajaksi->addItem(QString::fromLatin1(i));
        // These six lists all offer the same head fields, so a field added in se_yotcomboboxiin
        // appears in each of them.
        for (forms::ComboBox* c : {cboInvoiceUrlText, cboInvoiceUrlNameText, cboRowIdentifierKentasta,
                                   CboRowIdentifierDateKentasta, CboRowWayBillIdentifierKentasta,
                                   CboRowDeliveryDateKentasta})
            se_yotcomboboxiin(*c);
        se_lrtcomboboxiin(*CboRowFreeTextKentasta);
        // Each call opens and closes the product card file by itself, and a failure is swallowed
        // inside the call, so loading goes on to the settings either way.
        tuotekentat(*cboArticleIdentifierTuotekortinKentasta);
        tuotekentat(*cboBuyerArticleIdentifierTuotekortinKentasta);
        se_LueOletustekstit(fe_FinvoiceAsetustiedosto(), *this);
        // Has to come after the settings are read, because it fills only boxes that are still
        // blank and judges the BIC by the account already in its box.
        ehdotaMyyjanTiedot(*this);
    });
}

// Mode 0 is the actual run. The dialog closes only when the run is finished; with any other result
// it stays open with the user's entries in place.
void frmXmlFinvoice::cmdOK_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        if (AjaFinvoice(*this, 0) == Ajotulos::Valmis)
            forms::Unload(this);
    });
}

// Runs in mode 1 and leaves the dialog open whatever the result. As the form is not unloaded, the
// settings are saved here, and only after a finished run, so entries from an unfinished one do not
// replace the stored ones.
void frmXmlFinvoice::cmdTestaa_Click()
{
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        if (AjaFinvoice(*this, 1) == Ajotulos::Valmis)
            se_TallennaOletustekstit(fe_FinvoiceAsetustiedosto(), *this);
    });
}

// Runs in mode 3 and shows the result. Viewing needs one known file name, so a pattern with * is
// replaced by a fixed name for the length of the run and put back afterwards.
void frmXmlFinvoice::cmdNettiselaimeen_Click()
{
    // Keeps a second click from starting another run while this one is going on.
    cmdNettiselaimeen->setEnabled(false);
    const QString kirjoitettu = txtTiedosto->text();
    // True for both * and **. When false, the typed name is used as it is and there is nothing to
    // restore.
    const bool vaihdettu = kirjoitettu.contains(u'*');
    suojattu(4, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [&] {
        if (vaihdettu) {
            // The number range used in the name: invoices 1001 to 1010 give "1001-1010".
            const QString vali = txtEkaLsno->text().trimmed() + u'-' + txtVikaLsno->text().trimmed();
            QString nimi = kirjoitettu;
            // "**" has to be tested first. Replacing single asterisks would put the range in
            // twice: LASKUT-**.XML would become LASKUT-1001-10101001-1010.XML instead of
            // LASKUT-1001-1010.XML.
            if (nimi.contains(QLatin1String("**")))
                nimi.replace(QLatin1String("**"), vali);
            else
                nimi.replace(u'*', vali);
            // The name goes into the box because AjaFinvoice is given the form and no separate
            // path; the viewer call below reads it from there as well.
            txtTiedosto->setText(nimi);
        }
        if (AjaFinvoice(*this, 3) == Ajotulos::Valmis)
            NaytaFinvoiceTiedosto(txtTiedosto->text().trimmed());
    });
    // Placed after the guarded block, not inside it, so that an error cutting the block short does
    // not leave the temporary name in the box. Saving again makes the stored settings hold the
    // user's pattern instead of the number range of this one run.
    if (vaihdettu) {
        txtTiedosto->setText(kirjoitettu);
        se_TallennaOletustekstit(fe_FinvoiceAsetustiedosto(), *this);
    }
    // Outside the guarded block for the same reason: after a failed run the button must be usable
    // again.
    cmdNettiselaimeen->setEnabled(true);
}

void frmXmlFinvoice::cmdPeruuta_Click()
{
    // Set before Unload, so that whatever runs while the form closes can already tell a cancel
    // from a finished run.
    Peruttu = -1;
    forms::Unload(this);
}

// Cancelling the file dialog gives an empty path; then both the earlier command and the chosen
// option are left as they were.
void frmXmlFinvoice::cmdValitse_Click()
{
    suojattu(4, Moduuli, "cmdValitse_Click", OsoitinPalautetaan, [this] {
        const QString valittu = fe_ValitseOhjelma(*CommonDialog1, QStringLiteral("/"),
                                                  QStringLiteral("Valitse suoritettava komento"), QString(),
                                                  QStringLiteral("Ohjelmat|*"));
        if (valittu.isEmpty())
            return;
        txtKomento->setText(valittu);
        // Choosing a command also selects the option that runs it. Otherwise the new command would
        // sit in the box while, say, the Notepad option stayed in force.
        optSuorita->setValue(true);
    });
}

// This and the next two handlers differ only in the settings key. The page addresses live in the
// program's settings, so a moved page needs a change there and not in the code.
void frmXmlFinvoice::cmdLinkit_Click()
{
    avaaOsoite(AsetusFinvoiceLinkit);
}

void frmXmlFinvoice::cmdTekniset_Click()
{
    avaaOsoite(AsetusFinvoiceKuvaukset);
}

void frmXmlFinvoice::cmdVerkkolaskusivu_Click()
{
    avaaOsoite(AsetusFinvoiceSivu);
}

// The function behind the NaytaXmlFinvoice hook. The form is shown modally, so the caller
// continues only after the dialog has been closed.
void NaytaXmlFinvoiceNyt()
{
    suojattu(4, Moduuli, "NaytaXmlFinvoice", OsoitinPalautetaan,
             [] { forms::get<frmXmlFinvoice>().Show(forms::vbModal); });
}

// Connects the dialog to the shared hook, so callers can open it without depending on this form's
// header. It has to run before the hook is first used.
void se_KytkeFinvoice()
{
    NaytaXmlFinvoice.aseta(&NaytaXmlFinvoiceNyt);
}

} // namespace kolvek
