// The start-up's wiring: the hooks the program provides are filled.

#include "app/kytkennat.h"

#include <vector>

#include <QFile>

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/raporttivalikko.h"
#include "platform/forms/basiccontrols.h"
#include "platform/jet/database.h"
#include "platform/printer/rawport.h"
#include "platform/runtime/codepage.h"
#include "printouts/labels/frmTarratMinne.h"
#include "shared/state/ohjelmatila.h"
#include "platform/forms/mdi.h"
#include "registers/rewrite/frmAakkosta.h"
#include "shell/about/frmTietoja.h"
#include "shell/euro/frmEuroLaskin.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/startup/frmPulma.h"
#include "support/virhetesti.h"

#include "../invoicing/picklists/poimintatesti.h"
#include "platform/forms/menu.h"

using namespace kolvek;

namespace {

// Adds nothing to the shared error fixture; the tests below each empty the hooks and run the
// start-up's wiring themselves.
class Kytkennat : public testtuki::VirheTesti {};

TEST_F(Kytkennat, StartUpShowsReportsInTheProblemWindow)
{
    // Emptying comes first, so that a hook found filled afterwards was filled by se_KytkeKoukut
    // and not left over from an earlier test in the same process.
    TyhjennaKoukut();
    se_KytkeKoukut();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaPulma")));

    QString naytetty;
    // The driver acts as the user when the form of this name is shown modally, so it has to be in
    // place before the error is reported. It writes to naytetty by reference, which is read only
    // after the report has returned.
    forms::seams::setModalDriver(QStringLiteral("frmPulma"), [&](forms::Form& f) {
        auto& pulma = static_cast<frmPulma&>(f);
        // The caption is copied while the window is still open, before OK is pressed.
        naytetty = pulma.lblPulma->caption();
        pulma.cmdOK->press();
    });
    // Error 13 is the one the window must name. The 2008 given to se_RaportoiVirhe is another
    // number, and the check below would fail if that one were shown as the error's.
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    EXPECT_TRUE(naytetty.startsWith(QStringLiteral("Type mismatch\r\n(virhe 13)")));
    EXPECT_TRUE(nakymat.isEmpty());
}

// Checks the card file hooks by name and then calls one of them, since a filled hook alone does
// not show that the right function stands behind it.
TEST_F(Kytkennat, StartUpFillsTheCardFileServices)
{
    TyhjennaKoukut();
    se_KytkeKoukut();
    // The list holds the names of the hooks that are still empty, so the check is that a name is
    // absent from it. A name must be spelled here as the list spells it: a misspelt one is absent
    // too and would pass.
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"AsetaSanat", "LuoUusiTietokanta", "LisaaKentatAsiakaskortistoihin",
                             "NimeaAsiakaskortistonKentat"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;

    // The wizard's hook sets the mode as well as its words.
    ASSERT_TRUE(AsetaSanat(QStringLiteral("tuote")));
    // One word sets both globals: "tuote" is kept as the mode itself, while the base table becomes
    // "Tuotteet".
    EXPECT_EQ(KortistoTila, QStringLiteral("tuote"));
    EXPECT_EQ(KortistonPerustaulu, QStringLiteral("Tuotteet"));
}

// The hooks each topic's start-up block fills, topic by topic.
TEST_F(Kytkennat, StartUpFillsTheHooksOfEveryTopic)
{
    // One topic: a label that is printed only when a check fails, and the names of the hooks that
    // must be filled for it.
    struct Aihe {
        const char* aihe;
        std::vector<const char*> koukut;
    };
    // A hook added to the start-up is added here under its topic. The order of the topics and of
    // the names does not matter, as each name is looked up on its own.
    const Aihe aiheet[] = {
        {"the phase choice, the launchers and the billing database",
         {"NaytaAvaaVuosi", "KaynnistaAsiakaskortisto", "KaynnistaTuotekortisto", "KaynnistaPikakortistoTasta",
          "KaynnistaPikakortistoValitusta", "KaynnistaLaskunSyotto", "KaynnistaReskontra", "LueRsPerustieto",
          "SuurinLaskunnumero", "LuoSaveTietokanta", "LisaaKentatOtsikoihin"}},
        {"the row work database of invoice entry",
         {"LuoTuoteriviApuTietokanta"}},
        {"the register modes",
         {"OtaKortistoKayttoon", "AvaaKortisto", "NaytaAvaaTaulu", "NaytaSoitaPainike", "AvaaKortistoRs",
          "RajattuMuualla"}},
        {"a reopened register handed to the views",
         {"KortistoRsNakymiin"}},
        {"the terms and the reference of invoice entry",
         {"LaskeErapaiva", "KasitteleMaksuehto", "MuodostaViitenumero"}},
        {"the stock log and the new data services",
         {"vml_AlustaVarastonmuutosloki", "vml_KirjaaTapahtuma", "NollaaVarasto", "NaytaVarastonVahentaminen",
          "EhdotaAsiakkaanTallentamista", "TallennaUudetTuotteet", "UudistaTuotelista", "NaytaTallTuot",
          "NaytaMaaritaAsiakkaanTallentuminen"}},
        {"the open invoices list of the payment series",
         {"AvoimienLaskujenRs"}},
        {"the journals",
         {"Suorituspaivakirja", "SuorituspaivakirjaTileittain", "NaytaMaaritaNollatPaivakirjoihin",
          "Laskutuspaivakirja"}},
        {"the statistics of the invoice window",
         {"NaytaTilastointitapa", "MyyntiTuotteittain", "KatelaskelmaTuotteittain",
          "NaytaKatelaskelmienMaaritykset"}},
        {"the statement and the reminder",
         {"TulostaTiliote", "TulostaMuistutus"}},
        {"the reference-payment menu entries",
         {"AjaKTLnkirjaus", "NaytaKTLpap"}},
        {"the number check dialog",
         {"NaytaNumeroidenTarkistus"}},
        {"replace in the register",
         {"NaytaKorvaa"}},
        {"the mass field edit",
         {"NaytaMuutaRsTietoa"}},
        {"re-pricing and the payment-term table",
         {"Hinnoita", "NaytaMaksuehdot"}},
        {"the sales counter check",
         {"TarkistaMyyntitilasto"}},
        {"the search, the stored invoices, their deletion and the repairs",
         {"HakutulosValittu", "LopetaAiemminKirjatut", "rsEtsi", "Hae", "NaytaVanhatLaskut", "PoistaVanhaLasku",
          "HavitaMontaVanhaaLaskua", "UusiLaskutus", "AvaaLaskutus", "PelastaLaskutustietokanta",
          "LataaKorjattavaksi"}},
        {"the temporary and the permanent sort",
         {"AakkostaPysyvasti", "NaytaJarjesta"}},
        {"the address labels and the subscriber file",
         {"NaytaTarrat", "TulostaTarrat", "se_rsTallennaLakana"}},
        {"the DOS card files",
         {"YhdistaDOSkortisto", "TallennaDOSkortistoksi"}},
        {"the CSV import",
         {"YhdistaCSVkortisto"}},
        {"the register printouts",
         {"HinnastoPaperille", "PuutelistaPaperille", "InventaarioPaperille", "VarastotilannePaperille",
          "VarastonArvoPaperille", "VarastonArvoRuudulle", "TkMyyntitilastoPaperille", "AkMyyntitilastoPaperille",
          "AkOsoiteluetteloPaperille", "OmatulosteTk", "OmatulosteAk"}},
        {"merging another card file and saving a subset",
         {"YhdistaKortisto", "YhdistaKortistoNavigoiden", "YhdistaPinderaKortisto", "TallennaToiseksiKortistoksi"}},
        {"the backup dialog of the period list",
         {"TeeVarmuuskopio"}},
        {"the repair tools of the company and period lists",
         {"TiivistaTietokantaPaikallaan", "PoistaTrividb", "KaynnistaLevyntarkistus",
          "TaydennaLaskuntunnisteetValitusta", "KorjaaTunnisteetValitusta", "VertaaReskontraJaTuoterivit",
          "AsnotReskontranMukaisiksi", "EtsiVirheellinenPaivamaara", "EtsiVirheellinenSuorituspaiva",
          "KorjaaReskontranNullit"}},
        {"the report menu of invoice entry",
         {"KysyTarrojenKohde"}},
        {"the printed row columns",
         {"NaytaMaaritaTuoterivit"}},
        {"the diskette backup, the backup offer and its setting, company delete and read-only clearing",
         {"TeeLevykevarmuuskopio", "TarjoaVarmuus", "MaaritaVarmuuskopiointi", "se_PoistaYritys",
          "se_PoistaKirjoitussuojaus"}},
        {"the option dialogs of invoice entry",
         {"NaytaViivakoodi", "NaytaKetjunVaihe", "NaytaMaaritaLaskutuslista", "NaytaMaaritaLaskunVanhuus",
          "NaytaMaaritaKopioteksti", "NaytaMaaritaViivakoodiLaskunTuoteriville"}},
        {"the euro calculator and the about box",
         {"se_Eurolaskin", "NaytaTietoja"}},
        {"the duplicate finders",
         {"PoistaTuplaesiintymat", "PoistaTuplanimet", "TuplaesiintymatLeikepoydalle"}},
        {"the company's copy in euros",
         {"KopioiEuroiksi"}},
        {"the transfer files", {"NaytaSiirtoVie", "NaytaSiirtoTuo"}},
        {"the invoiced list of a period", {"NaytaLaskJakso"}},
        {"the ledger's live-table views",
         {"NaytaKaikkiReskontratapahtumat", "NaytaAsKaikki", "NaytaLaskunTapahtumat", "UudistaKaikkiTapahtumat",
          "AsKaikkiOtsikko"}},
        {"the payment views", {"NaytaSuorJakso", "NaytaSuorituksetTileittain", "SuorituksetOtsikko"}},
        {"the paid-late views", {"NaytaMyohassaMaksetut", "NaytaMyMaKysy", "JaksonOtsikko", "MyMaAsJaksoOtsikko"}},
        {"the open invoices' settings, list and caption",
         {"NaytaTulostuspaiva", "NaytaAvointenJarjestys", "NaytaMaaritaNollasummaisetAvoimiin",
          "AvointenLuetteloPaperille", "AsAvoimetOtsikko"}},
        {"open invoices as at a date", {"NaytaKysyAvointenPvm", "AvoimetPerPvmOtsikko"}},
        {"reopening a paid invoice", {"NaytaPalautaAvoimeksi"}},
        {"the ledger row editor", {"MuutaTietoja", "LisaaTapahtuma"}},
        {"the ledger's maintenance", {"PoistaMaksettuja", "KorjaaReskontra", "Korjaa2Pvm", "PoistaLasku"}},
        {"the advances and invoices typed by hand", {"KirjaaEnnakkosuoritus", "LisaaLaskuKasin"}},
        {"the frame captions dialog", {"NaytaLomAlku"}},
        {"the bank barcode", {"ViivakoodiLaskuun"}},
        {"the frames of the pre-printed form", {"PiirraLomakekehys"}},
        {"the batch print of saved invoices", {"TulostaEraAjona"}},
        {"the giro sheet", {"Tulosta3TilisiirtoaArkille"}},
        {"the ledger period report", {"NaytaResKausi"}},
        {"the financing forecast", {"NaytaRahoitusennuste"}},
        {"the sibling program's ledger", {"YhdistaPinderaReskontra"}},
        {"the DOS ledger imports", {"YhdistaDOSres", "YhdistaDOSmak"}},
        {"open invoices by customer and the batch reminders", {"AvoimetAsiakkaittain", "KarhuaEraantyneet"}},
        {"the payment-log import", {"TuoMaksuloki"}},
        {"the own list printouts", {"AjaOmatuloste"}},
        {"the EAN barcodes of document rows", {"TulostaEANValitunRivinEAN"}},
        {"the own card forms", {"NaytaOmalomake"}},
        {"the price tags and sheet labels", {"NaytaHintalaput"}},
        {"the own form", {"TulostaOmalomakeNapista", "TulostaLomake"}},
        {"saved invoices as text files", {"TulostaLaskuTxt"}},
        {"the order and delivery-note lists", {"AvaaTilaus", "AvaaLahete", "PoistaTilaus", "PoistaLahete"}},
        {"the order and delivery-note backlogs", {"TulostaTilauskanta", "TulostaLahetekanta"}},
        {"the sibling's delivery note", {"Movrasta"}},
        {"collective invoicing of delivery notes", {"Kerailylaskuta", "KerailylaskutaValitut"}},
        {"the e-letter payment reminders", {"NaytaKarhueKirje"}},
        {"collection letters by invoice", {"NaytaKarhue1Kirje"}},
        {"saved invoices as postal e-letters", {"NaytaXmleKirje"}},
        {"the customer reports",
         {"AsiakkaanOstotTuotteittain", "AsiakkaanKateTuotteittain", "TuotteenMyyntiAsiakkaittain",
          "AsiakkaanViimeaikaisetOstot"}},
        {"the customer summary and the identifier rows", {"Asiakasyhteenveto", "AutoHistoriaTilasto"}},
        {"the salesperson reports",
         {"KatelaskelmaMyyjittain", "MyyjanMyyntiLaskuittain", "MyyjanMyyntiTuotteittain", "SuorituksetMyyjittain"}},
        {"the period summary journals", {"LaskutuspaivakirjaTileittain", "LaskutuspaivakirjaKuunBrutto"}},
        {"the labels of the customers reminded today", {"PostitustarratMaksumuistutuksenSaaneille"}},
        {"the direct-debit request file and template", {"Suoraveloitus", "NaytaMaaritaSuoraveloitusLomake"}},
        {"the invoicing lists",
         {"TulostaALVerittelyLista", "TulostaALVerittely22", "TulostaALVerittely170", "TulostaKasireskontraLista",
          "TulostaKasireskontraListaQy", "TulostaKateisLista", "TulostaKateisPaivittain", "NaytaALVleveydet",
          "KysyListanOtsikko"}},
        {"the financing file and the Finvoice viewer", {"NaytaRahoitusyhtio", "NaytaFinvoiceLaskut"}},
        {"saved invoices as postal XML files", {"NaytaXmlPostiVakio", "NaytaXmlPostiLaskunet"}},
        {"the SQL report tool", {"NaytaSQLtilasto"}},
        {"serial invoicing from a card file", {"Sarjalaskuta", "SarjalaskutaMonirivinen"}},
        {"instalment invoicing", {"Osamaksulaskutus"}},
        {"invoices from a text file", {"TuoLaskutTekstitiedostosta"}},
        {"maintenance-contract invoicing", {"QyYpLs", "QyYpLsKoodiTestaus", "QyYpLsHaeAsiakkaanKoodit"}},
    };
    TyhjennaKoukut();
    se_KytkeKoukut();
    // Taken once, after the wiring; the loops below only search this list and call none of the
    // hooks.
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const Aihe& a : aiheet) {
        // The trace adds the topic to a failure, and the name streamed after the check adds the
        // hook. The check does not stop the test, so one run reports every hook left empty.
        SCOPED_TRACE(a.aihe);
        for (const char* nimi : a.koukut)
            EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
    }
}

// Invoice entry's postal labels, where the register labels' dialog says.
class LaskujenPostitustarrat : public testtuki::OhjelmaTesti {
protected:
    // Builds a company with an invoice database of two documents in session S1, which the label
    // printing then reads through the globals set here. A failed assertion in this method keeps
    // the test body from running, while TearDown still runs.
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        TyhjennaKoukut();
        se_KytkeKoukut();
        // The path is set before the database is created, because the creation, the inserts below
        // and the tests all use this one global.
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        // The same session as in the rows inserted below; the tests expect labels for the
        // documents of this session.
        NykyinenIstunto = QStringLiteral("S1");
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The first parameter is the invoice number, cut from the name's first letter, and the
        // second is the name: "Aalto" gets number A and "Berg" number B. Both share the address
        // "Katu 1", so the name is what tells the two labels apart.
        for (const char* nimi : {"Aalto", "Berg"})
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Tila, Laskunnumero, [Asiakkaan nimi], "
                                      "[Asiakkaan osoite]) VALUES ('S1', '1', ?, ?, 'Katu 1')"),
                       {vb::Variant(QString::fromLatin1(nimi).left(1)), vb::Variant(QString::fromLatin1(nimi))});
    }

    // The driver is removed here and not at the end of each test, so that it goes even when an
    // assertion has ended the test early.
    void TearDown() override
    {
        forms::seams::clearModalDriver(QStringLiteral("frmTarratMinne"));
        OhjelmaTesti::TearDown();
    }
};

// Runs the label printing with the dialog answered by a driver, then reads the port's file back
// and checks the layout line by line.
TEST_F(LaskujenPostitustarrat, TheLabelDialogSendsTheSessionsDocumentsToThePortItNames)
{
    const QString polku = tilapaisKansio() + QStringLiteral("lpt2.txt");
    // LPT2: is led to a file of the test's own before anything prints. The driver picks the same
    // port name in the dialog, so the text lands in this file only if the dialog's choice is
    // followed.
    printer::setPortPath(QStringLiteral("LPT2:"), polku);
    forms::seams::setModalDriver(QStringLiteral("frmTarratMinne"), [](forms::Form& f) {
        auto& d = static_cast<frmTarratMinne&>(f);
        d.optMatriisi->setValue(true);
        d.cboLpt->setText(QStringLiteral("LPT2:"));
        // Five lines to a label; the line count and the place of the second label below both
        // follow from this number.
        d.txtRiveja->setText(QStringLiteral("5"));
        d.cmdOk->press();
    });
    Postitustarrat(0);
    EXPECT_EQ(Peruttu, 0);
    // The port's bytes are read back as code page 850 with CR LF line ends, so the expected texts
    // can be written as ordinary strings.
    const QStringList rivit = vb::decode(lueTiedosto(polku), vb::CodePage::Oem850).split(QStringLiteral("\r\n"));
    // Two labels of five lines make ten lines, each ended by CR LF, and the split leaves one empty
    // string after the last end: 2 * 5 + 1 = 11. The assertion stops the test on another count,
    // because the lines after it index into the list.
    ASSERT_EQ(rivit.size(), 2 * 5 + 1);
    EXPECT_EQ(rivit.mid(0, 3), QStringList({"Aalto", "", "Katu 1"}));
    // The first label takes indexes 0 to 4, so the second one starts at 5.
    EXPECT_EQ(rivit[5], QStringLiteral("Berg"));
}

// The same road as above, but the driver cancels: Peruttu must turn to -1, where the accepted
// dialog left 0.
TEST_F(LaskujenPostitustarrat, PeruutaInTheLabelDialogPrintsNothing)
{
    const QString polku = tilapaisKansio() + QStringLiteral("lpt1.txt");
    printer::setPortPath(QStringLiteral("LPT1:"), polku);
    forms::seams::setModalDriver(QStringLiteral("frmTarratMinne"), [](forms::Form& f) {
        auto& d = static_cast<frmTarratMinne&>(f);
        d.optMatriisi->setValue(true);
        d.cmdPeruuta->press();
    });
    Postitustarrat(0);
    EXPECT_EQ(Peruttu, -1);
    // The file must not exist at all; an empty one, left by a port opened and closed without a
    // line, would fail as well.
    EXPECT_FALSE(QFile::exists(polku));
}

} // namespace

// The permanent sort reached from the product pick list as the program wires
// it: the list loaded again over its sorted table, with its widths, in
// invoice entry's default layout.
class PoimintalistanJarjestys : public testtuki::PoimintaTesti {};

// Sorts the product table through the pick list's own menu and checks both sides of the result:
// the order stored in the table, and the list window that comes back with its first row, column
// width, state and place.
TEST_F(PoimintalistanJarjestys, TheProductListIsSortedWithoutPostOfficeOrdersAndComesBackInTheDefaultLayout)
{
    se_KytkeKoukut();
    // The numbers are chosen so that the orders differ: as text they sort 100, 30, 4, as numbers
    // 4, 30, 100, and neither is the order of adding. Only a numeric sort gives the result
    // expected below.
    for (const char* numero : {"30", "4", "100"})
        lisaaTuote(QString::fromLatin1(numero), vb::Variant(24.0));
    // The width file is written before the list is opened. Its LEVEYS2 is what column 2 must show
    // after the sort, so a list loaded again without its widths fails the check below.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levtklas.oma"), QByteArray("LEVEYS2 = 3000\r\n"));
    avaaLasku();
    frmTuote& lista = avaaTuotteet();
    avaaAsiakkaat();
    // Minimized beforehand, so that the normal state checked at the end must come from the sort
    // and cannot simply have been left as it was.
    lista.setWindowState(forms::vbMinimized);

    // The dialog's own state is checked inside the driver, since it can be seen only while the
    // form is open. The two hidden options are the place orders, which the product list does not
    // offer.
    forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkosta&>(f);
        EXPECT_FALSE(d.optPaikkaNouseva->visible());
        EXPECT_FALSE(d.optPaikkaLaskeva->visible());
        EXPECT_EQ(d.lstKentat->list(0), QStringLiteral("Tuotenumero"));
        d.lstKentat->setText(QStringLiteral("Tuotenumero"));
        d.optNumeerinen->setValue(true);
        d.cmdOK->press();
    });
    lista.mnuJarjesta->choose();
    // Lets events still queued after the menu choice run before the results are read.
    QApplication::processEvents();

    // Reads the table in the card file itself, so the order must be stored there and not only
    // shown in the window.
    EXPECT_EQ(sarake(tuotekortisto(), QStringLiteral("Tuotteet"), QStringLiteral("Tuotenumero")),
              (QStringList{"4", "30", "100"}));
    // The list is looked up again by name and the reference taken before the sort is not used any
    // more, since the sort loads the list again. The cast keeps a null pointer null, so the
    // assertion after it catches a missing form.
    auto* uusi = static_cast<frmTuote*>(forms::findForm(QStringLiteral("frmTuote")));
    ASSERT_NE(uusi, nullptr);
    jet::Recordset rs = uusi->datTuote->Recordset();
    ASSERT_TRUE(rs);
    // The recordset must stand on the first row of the sorted table, which is product 4.
    EXPECT_EQ(rs.Fields().Item(QStringLiteral("Tuotenumero")).Value().toString(), QStringLiteral("4"));
    EXPECT_EQ(uusi->grdTuote->Columns(2).width(), 3000);
    EXPECT_EQ(uusi->windowState(), forms::vbNormal);
    EXPECT_TRUE(uusi->visible());
    // The window's place is noted, the default layout is applied again, and the place must not
    // change. This proves the window was already in that layout without writing any coordinates
    // into the test.
    const QRect paikka = uusi->subWindow()->geometry();
    IkkunatSuositusasetelmaan();
    EXPECT_EQ(uusi->subWindow()->geometry(), paikka);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
}

// The euro calculator and the about box as the work windows reach them
// through their hooks.
class EurolaskinJaTietoja : public testtuki::PoimintaTesti {};

// Opens the calculator from the customer list, closes it and opens it again from invoice entry.
// The same object must come back with its earlier result, so closing may only hide the form.
TEST_F(EurolaskinJaTietoja, ThePickListsCalculatorIsTheOneInvoiceEntryShowsAgainAfterClosing)
{
    se_KytkeKoukut();
    frmLasku& lasku = avaaLasku();
    frmAsiakas& asiakkaat = avaaAsiakkaat();
    asiakkaat.mnuEurolaskin->choose();
    auto* laskin = static_cast<frmEuroLaskin*>(forms::findForm(QStringLiteral("frmEuroLaskin")));
    ASSERT_NE(laskin, nullptr);
    EXPECT_TRUE(laskin->visible());
    EXPECT_EQ(laskin->caption(), QStringLiteral("Eurolaskin - muuntokerroin: 5.94573"));
    laskin->txtMk->setText(QStringLiteral("100"));
    laskin->cmdMk->press();
    // 100 / 5.94573 = 16.8188, which rounds to 16.82 and is shown with a decimal comma, although
    // the caption writes the rate with a point.
    EXPECT_EQ(laskin->txtEuro->text(), QStringLiteral("16,82"));
    laskin->mnuSulje->choose();
    EXPECT_FALSE(laskin->visible());

    lasku.mnuMuokkaaEurolaskin->choose();
    // Comparing the pointers shows that no second calculator was made; the text checked below
    // would be empty or different in a fresh one.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmEuroLaskin")), laskin);
    EXPECT_TRUE(laskin->visible());
    EXPECT_EQ(laskin->txtEuro->text(), QStringLiteral("16,82"));
    EXPECT_TRUE(laskin->txtTulos->text().startsWith(QStringLiteral("100 mk = 16,82 Euro\r\n")));
}

TEST_F(EurolaskinJaTietoja, TheHelpMenusOfTheWorkWindowsShowTheAboutBox)
{
    se_KytkeKoukut();
    // Set before the box is opened, as the caption read by the driver is made of "Versiopvm:" and
    // this value.
    VersioPaiva = QStringLiteral("7.11.2007");
    QStringList nahty;
    // One driver serves both menus. Each showing adds a caption to the list, so a menu that opened
    // nothing leaves it short and one that opened the box twice makes it too long.
    forms::seams::setModalDriver(QStringLiteral("frmTietoja"), [&](forms::Form& f) {
        nahty << static_cast<frmTietoja&>(f).lblVersioPvm->caption();
        static_cast<frmTietoja&>(f).cmdOK->press();
    });
    avaaLasku().mnuOhjeTietoja->choose();
    avaaAsiakkaat().mnuOhjeTietoja->choose();
    EXPECT_EQ(nahty, (QStringList{"Versiopvm:7.11.2007", "Versiopvm:7.11.2007"}));
}

// The statistics menu of the invoice window as the start-up wires it.
namespace {

class TilastoValikko : public testtuki::PoimintaTesti {};

} // namespace

// Compares the whole statistics menu with a table, then chooses each item whose hook is filled as
// a user without the right to statistics. Items whose hook is still empty are gathered, and the
// test is then reported as skipped instead of passed.
TEST_F(TilastoValikko, ListsTheReportsInOrderAndRefusesEachToAReducedRightsUser)
{
    se_KytkeKoukut();
    frmLasku& lasku = avaaLasku();
    // Menu item, caption and the hook behind it.
    struct Kohta {
        const char* nimi;
        const char* otsikko;
        // Null where no hook is tried: for the separator and for the SQL item, which are compared
        // by caption only.
        const char* koukku;
    };
    // The rows stand in the menu's own order, and the lists of captions are compared whole, so a
    // moved, missing or extra item fails. The "&" before a letter is part of the caption and marks
    // its access key, and "-" is a separator.
    const Kohta kohdat[] = {
        {"mnuTilastoKatemaaritykset", "Katelaskelmien m&ääritykset...", "NaytaKatelaskelmienMaaritykset"},
        {"mnuTilastoViiva1", "-", nullptr},
        {"mnuTilastoMyyntiTuotteittain", "&Myynti tuotteittain...", "MyyntiTuotteittain"},
        {"mnuTilastoKateTuotteittain", "&Katelaskelma tuotteittain...", "KatelaskelmaTuotteittain"},
        {"mnuTilastoAsViimeaikaiset", "&Asiakkaan viimeaikaiset ostot...", "AsiakkaanViimeaikaisetOstot"},
        {"mnuTilastoAsTuotteittain", "Asiakkaan ostot &tuotteittain...", "AsiakkaanOstotTuotteittain"},
        {"mnuTilastoAsKate", "A&siakkaan kate tuotteittain...", "AsiakkaanKateTuotteittain"},
        {"mnuTilastoTuAsiakkaittain", "T&uotteen myynti asiakkaittain...", "TuotteenMyyntiAsiakkaittain"},
        {"mnuTilastoMyyjaTuotteittain", "M&yyjän myynti tuotteittain...", "MyyjanMyyntiTuotteittain"},
        {"mnuTilastoKateMyyjittain", "Kat&elaskelma myyjittäin...", "KatelaskelmaMyyjittain"},
        {"mnuTilastoMyyjaLaskuittain", "Myyjän myynti &laskuittain...", "MyyjanMyyntiLaskuittain"},
        {"mnuTilastoAsYv", "Asiakasy&hteenveto...", "Asiakasyhteenveto"},
        {"mnuTilastoTunnusRivit", "Tu&nnuksen tuoterivit...", "AutoHistoriaTilasto"},
        {"mnuTilastoSuorituksetMyyjittain", "Su&oritukset myyjittäin...", "SuorituksetMyyjittain"},
        {"mnuTilastoSQL", "Kyselytilastot (S&QL)", nullptr},
    };
    QStringList odotetut;
    // Captions are read as UTF-8 because they hold letters such as ä; the control and hook names
    // are plain ASCII, so Latin-1 serves them.
    for (const Kohta& k : kohdat)
        odotetut << QString::fromUtf8(k.otsikko);
    QStringList otsikot;
    for (forms::MenuItem* m : lasku.mnuTilasto->items())
        otsikot << m->caption();
    EXPECT_EQ(otsikot, odotetut);

    // Both rights are taken away only after the window is open and its captions are read, so the
    // refusal has to come at the moment of choosing.
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    const QStringList tyhjat = fe_TyhjatKoukut();
    QStringList odottavat;
    auto valitse = [&](const char* nimi, const char* koukku) {
        // An item with an empty hook is noted and not chosen, so the refusal is tested only where
        // there is a report to refuse.
        if (tyhjat.contains(QString::fromLatin1(koukku))) {
            odottavat << QString::fromLatin1(koukku);
            return;
        }
        SCOPED_TRACE(nimi);
        // The cast gives null both when no control has this name and when it is not a menu item.
        // The assertion then leaves only this lambda, and the loop goes on to the next item.
        auto* kohta = dynamic_cast<forms::MenuItem*>(lasku.control(QString::fromLatin1(nimi)));
        ASSERT_NE(kohta, nullptr);
        kohta->choose();
        // Refused before any dialog, without a word.
        EXPECT_TRUE(forms::seams::modalShows().isEmpty());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    };
    // Thirteen of the fifteen rows have a hook and are tried here.
    for (const Kohta& k : kohdat)
        if (k.koukku)
            valitse(k.nimi, k.koukku);
    // A second menu item that leads to the same report as mnuTilastoAsViimeaikaiset; it must
    // refuse in the same way, so the right is checked on both roads.
    valitse("mnuTulostaAsViimeaikaiset", "AsiakkaanViimeaikaisetOstot");
    // Checked once after all the choices: none of them may have opened the frmRuudulle window
    // either, which the checks for modal forms and message boxes do not look for by name.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // Reports still behind an empty hook in this build cannot be chosen yet.
    if (!odottavat.isEmpty())
        GTEST_SKIP() << "ei vielä kytketty: " << odottavat.join(QStringLiteral(", ")).toStdString();
}
