// The invoice window prints its document through a template chosen at
// print time: the button with its question and save, the menu without
// them, and what the print does differently from the document's own
// template run. The PDF printer, the file dialog's seam, recorders in the
// hooks.

#include "printouts/ownform/omalomake.h"

#include "platform/forms/msgbox.h"
#include "platform/printer/devices.h"
#include "platform/runtime/error.h"
#include "printouts/documents/laskuntulostustesti.h"
#include "printouts/documents/tuoterivitulostus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shell/companies/uusiyritys.h"
#include "support/pdfapu.h"

#include <QDir>

using namespace kolvek;

namespace {

// Fixture for printing the invoice window's document through a chosen template. Calls to two hooks
// are counted instead of carried out, the file dialog is answered in advance, and the tests
// compare the printer's jobs and texts with what is left of the document. An own form's run is set
// against the document's own print where the two differ.
class OmaLomakeTulostus : public testtuki::LaskuntulostusTesti {
protected:
    void SetUp() override
    {
        // The base sets up the window and the printer first. The recorders go in last, after the
        // own form printing has been connected, so that they are the ones in the hooks when a test
        // prints.
        LaskuntulostusTesti::SetUp();
        se_KytkeOmalomaketulostus();
        EhdotaAsiakkaanTallentamista.aseta([this] { ++ehdotukset; });
        ViivakoodiLaskuun.aseta([this](int) { ++pankkiviivakoodit; });
    }
    void TearDown() override
    {
        // A test may have put here a function that refers to its own local variables, so it must
        // not stay after the test.
        RivinEanViivakoodi = nullptr;
        LaskuntulostusTesti::TearDown();
    }

    // Customer 100 and `n` rows of products 1..n at 10 euros each.
    void asiakirja(int n = 3, double alv = 22)
    {
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (int i = 1; i <= n; ++i) {
            lisaaTuote(QString::number(i), 10);
            rivi(QString::number(i), 1, 10.00, alv);
        }
        // Both sums are the rows' total, so three rows give 30 and the tax rate has no part in
        // them.
        summat(10.00 * n, 10.00 * n);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        // -1 is Visual Basic's True: the document counts as changed.
        LaskuaMuutettu = -1;
    }
    // Counts the rows in the work database. A count that can't be read becomes -1 and so is never
    // taken for an empty document.
    int tyorivit() const
    {
        return int(arvo(tilapaisKansio() + QStringLiteral("trividb.tmp"), QStringLiteral("SELECT Count(*) FROM Tuoterivit"))
                       .toDoubleOr(-1));
    }
    // The pages of the texts printed, in order.
    static std::vector<int> sivuilla(const QString& teksti)
    {
        std::vector<int> sivut;
        for (const auto& op : tekstit(teksti))
            sivut.push_back(op.page);
        return sivut;
    }
    // The message printing gives for an unknown code. `lomake` has to be the template's name
    // exactly as the print got it: a full path from the dialog, or a bare file name from a direct
    // call.
    static QString tuntematon(const QString& lomake, const char* koodi)
    {
        return QStringLiteral("Lomakesovituksessa '") + lomake + QStringLiteral("' on tuntematon koodaus '")
               + QString::fromUtf8(koodi)
               + QStringLiteral("'.Tarkista, onko kyseinen lomakesovitus tarkoitettu laskuntulostukseen ja "
                                "tarvittaessa korjaa se.");
    }

    // Times the offer to save the customer was made.
    int ehdotukset = 0;
    // Times the bank barcode of the invoice was asked for.
    int pankkiviivakoodit = 0;
};

const QString Hyvaksytaanko = QStringLiteral("Hyväksytäänkö lasku?");

} // namespace

// The whole path of the button: choose the file, print, offer to save the customer, ask, and on
// yes save and clear. The invoice's own template is there with another heading, so the texts show
// which of the two was used.
TEST_F(OmaLomakeTulostus, TheButtonPrintsTheChosenTemplateAsksAndYesSavesAndStartsANewDocument)
{
    const QString oma = lomake("Omalomake\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n",
                               QStringLiteral("oma.lom"));
    lomake("Laskulomake\n@NIMIKE(*)\n");
    asiakirja();
    forms::seams::nextFile(oma);
    // The expected question has to be set before the press, as must the file. Finding nothing
    // pending afterwards proves that it was asked.
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbYes);
    lasku->cmdOmalomake->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    const auto dialogit = forms::seams::dialogsShown();
    ASSERT_EQ(dialogit.size(), 1);
    EXPECT_EQ(dialogit[0].kind, QStringLiteral("open"));
    EXPECT_EQ(dialogit[0].title, QStringLiteral("Tulosta omalomake"));
    EXPECT_EQ(dialogit[0].filter, QStringLiteral("Lomakesovitus (*.lom)|*.lom||"));
    EXPECT_EQ(QDir(dialogit[0].initDir), QDir(yritysKansio()));
    EXPECT_EQ(dialogit[0].fileName, QString());
    EXPECT_EQ(dialogit[0].defaultExt, QStringLiteral("lom"));
    EXPECT_EQ(dialogit[0].flags, 4100);

    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(tekstit(QStringLiteral("Omalomake")).size(), 1u);
    EXPECT_TRUE(tekstit(QStringLiteral("Laskulomake")).empty());
    EXPECT_EQ(tekstit(QStringLiteral("Rivi 3")).size(), 1u);
    EXPECT_EQ(ehdotukset, 1);
    // The bank barcode of the invoice print is not the own form's.
    EXPECT_EQ(pankkiviivakoodit, 0);
    // One entry in the ledger shows that the invoice was saved. The empty work rows and customer
    // number show that a new document was begun.
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 1);
    EXPECT_EQ(tyorivit(), 0);
    EXPECT_EQ(lasku->txtAsno->text(), QString());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// Cancelling the file dialog skips just the printing. The offer and the question still follow, and
// their wording depends on the type of document.
TEST_F(OmaLomakeTulostus, ACancelledChoiceStillAsksByTheDocumentTypeAndNoKeepsTheDocument)
{
    asiakirja();
    const struct {
        const char* tyyppi;
        const char* kysymys;
    } tapaukset[] = {
        {"lasku", "Hyväksytäänkö lasku?"},
        {"kuitti", "Hyväksytäänkö kuitti?"},
        {"tilaus", "Tallennetaanko tilaus?"},
        {"lähete", "Tallennetaanko lähete?"},
    };
    // The answer is no in each round, so the same document goes on to the next type.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tyyppi);
        lasku->valitseTyyppinappi(QString::fromUtf8(t.tyyppi));
        forms::seams::nextCancel();
        forms::seams::expectMessage(QString::fromUtf8(t.kysymys), forms::vbNo);
        lasku->cmdOmalomake->press();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    EXPECT_EQ(tyot(), 0);
    // One offer for each of the four types, although nothing was printed.
    EXPECT_EQ(ehdotukset, 4);
    EXPECT_EQ(tyorivit(), 3);
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));

    // The focus clicks only while the focus is being given back.
    lasku->valitseTyyppinappi(QStringLiteral("lasku"));
    // The focus alone must open no dialog, so the count stays at the four of the loop.
    lasku->cmdOmalomake->GotFocus();
    EXPECT_EQ(forms::seams::dialogsShown().size(), 4);
    FokusPalautetaan = -1;
    forms::seams::nextCancel();
    forms::seams::expectMessage(Hyvaksytaanko, forms::vbNo);
    lasku->cmdOmalomake->GotFocus();
    // This is a global, so it is set back at once; left on, any later focus on the button would
    // act as a press.
    FokusPalautetaan = 0;
    EXPECT_EQ(forms::seams::dialogsShown().size(), 5);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

// The menu only prints. The ledger stays empty and the three work rows remain, both after a print
// and after a cancel.
TEST_F(OmaLomakeTulostus, TheMenuPrintsWithoutTheOfferTheQuestionOrTheSave)
{
    const QString oma = lomake("@NIMIKE(1)\n", QStringLiteral("oma.lom"));
    asiakirja();
    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(tekstit(QStringLiteral("Rivi 1")).size(), 1u);
    forms::seams::nextCancel();
    lasku->mnuTulostaOmalomake->choose();
    EXPECT_EQ(tyot(), 1);
    EXPECT_EQ(ehdotukset, 0);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(tyorivit(), 3);

    // A failure is the menu's to report.
    lomake("@NIMIKE(1)\n", QStringLiteral("oma.lom"));
    forms::seams::nextFile(oma);
    // Raises an error in the middle of the print, when a code of the template is being handled.
    kunKoodi = [](const QString&) { vb::raise(5); };
    lasku->mnuTulostaOmalomake->choose();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("5008|frmLasku|TulostaLomake"));
}

// These codes have a meaning in other templates but are unknown to an own form. Each gives its
// message and the printing goes on, so the lines after them are still printed.
TEST_F(OmaLomakeTulostus, LineCodesAndTabsAreReadAsTokensAndAnUnknownCodeNamesTheChosenFile)
{
    const QString oma = lomake("Alku\n@DYNRIVI\n@NIMIKE(*)\n@TOISTORIVIT\n@VAIHTO\nA\tB\nloppu\n", QStringLiteral("oma.lom"));
    asiakirja();
    // The messages are expected in the order in which the codes stand in the template.
    for (const char* koodi : {"@DYNRIVI", "@TOISTORIVIT", "@VAIHTO"})
        forms::seams::expectMessage(tuntematon(oma, koodi));
    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_EQ(tyot(), 1);
    // One page only: "@VAIHTO" has not turned the page.
    EXPECT_EQ(p().jobs()[0].pages, 1);
    // No row is repeated into the lines; the tab stays in its word.
    EXPECT_TRUE(tekstit(QStringLiteral("Rivi 1")).empty());
    EXPECT_EQ(tekstit(QStringLiteral("A\tB")).size(), 1u);
    EXPECT_EQ(tekstit(QStringLiteral("loppu")).size(), 1u);

    // A bare name is the company folder's file.
    forms::seams::expectMessage(tuntematon(QStringLiteral("oma.lom"), "@DYNRIVI"));
    forms::seams::expectMessage(tuntematon(QStringLiteral("oma.lom"), "@TOISTORIVIT"));
    forms::seams::expectMessage(tuntematon(QStringLiteral("oma.lom"), "@VAIHTO"));
    EXPECT_TRUE(TulostaOmallaLomakkeella(QStringLiteral("oma.lom")));
    EXPECT_EQ(tyot(), 2);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

// The same template is printed both ways. The section between the two "@000TUOTERIVI" lines is on
// both pages of the own form, but only on the last page of the delivery note's own print.
TEST_F(OmaLomakeTulostus, ADeliveryNotePrintsTheExtraRowSectionOnEveryPageWhereItsOwnTemplateLeavesItEmpty)
{
    const QByteArray sisalto = "@LÄHETERIVI\n@LÄHETERIVI\n@000TUOTERIVI\nLohko\n@000TUOTERIVI\n";
    const QString oma = lomake(sisalto, QStringLiteral("oma.lom"));
    lomake(sisalto, QStringLiteral("lahete.lom"));
    asiakirja();
    lasku->valitseTyyppinappi(QStringLiteral("lähete"));

    // Two slots a page: the third row takes the second page, and no page
    // follows it.
    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs()[0].pages, 2);
    EXPECT_EQ(sivuilla(QStringLiteral("Lohko")), (std::vector<int>{1, 2}));
    EXPECT_EQ(sivuilla(QStringLiteral("Rivi 3")), std::vector<int>{2});

    // This clears the recorded texts but not the list of jobs, so the next job is the second.
    p().clearRecording();
    forms::seams::expectMessage(QStringLiteral("Tallennetaanko lähete?"), forms::vbNo);
    lasku->cmdTulosta->press();
    ASSERT_EQ(tyot(), 2);
    // Three rows in two slots take two pages, and here the section comes on a third page after
    // them.
    EXPECT_EQ(p().jobs()[1].pages, 3);
    EXPECT_EQ(sivuilla(QStringLiteral("Lohko")), (std::vector<int>{3}));
}

// The row's barcode hook records the product codes, so the list shows which rows were given a
// barcode and in which copy.
TEST_F(OmaLomakeTulostus, EanCodesOnTheRowsFollowTheOwnFormBoxOnceForAllCopies)
{
    const QString oma = lomake("@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\n@EANPOIS\n",
                               QStringLiteral("oma.lom"));
    asiakirja();
    asetaPerustieto(QStringLiteral("TULOSTEITAKPL"), QStringLiteral("2"));
    std::vector<QString> eanit;
    RivinEanViivakoodi = [&](const TulostettavaRivi& r, double) { eanit.push_back(r[0].toStringOr()); };
    const QString asetukset = yritysKansio() + QStringLiteral("eanlaskuun.oma");
    // The invoice's own box is on in both cases, so only the own form's box can make the
    // difference.
    se_IniKirjoita(asetukset, QString(), QStringLiteral("chkLaskuun"), QStringLiteral("1"));
    const struct {
        const char* omalomakkeeseen;
        std::vector<QString> eanit;
    } tapaukset[] = {
        {"0", {}},
        // "@EANPOIS" ends the first copy's codes, and nothing sets them again.
        {"1", {"1", "2", "3"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.omalomakkeeseen);
        eanit.clear();
        se_IniKirjoita(asetukset, QString(), QStringLiteral("chkOmalomakkeeseen"), QString::fromLatin1(t.omalomakkeeseen));
        forms::seams::nextFile(oma);
        lasku->mnuTulostaOmalomake->choose();
        EXPECT_EQ(eanit, t.eanit);
        // The setting must not stay on after the print, or the next one would start with it.
        EXPECT_FALSE(Tulostus.EanRiveille);
    }
    // Two cases of two copies each.
    EXPECT_EQ(tyot(), 4);
}

// The copies follow the invoice's number, 2, although the document is an order with 3 of its own.
// The order's own print then adds 3 jobs to make 5.
TEST_F(OmaLomakeTulostus, AnOrderPrintsTheInvoiceCopiesAndLeavesTheBinsAlone)
{
    const QString oma = lomake("@NIMIKE(1)\n", QStringLiteral("oma.lom"));
    lomake("@NIMIKE(1)\n", QStringLiteral("tilaus.lom"));
    asiakirja();
    lasku->valitseTyyppinappi(QStringLiteral("tilaus"));
    asetaPerustieto(QStringLiteral("TULOSTEITAKPL"), QStringLiteral("2"));
    asetaPerustieto(QStringLiteral("TILAUKSIAKPL"), QStringLiteral("3"));
    asetaPerustieto(QStringLiteral("LASKULOKEROSTA"), QStringLiteral("2"));
    asetaPerustieto(QStringLiteral("KOPIOTLOKEROSTA"), QStringLiteral("3"));
    // Set to a bin that neither setting names, so any change the print made would show.
    p().setPaperBin(printer::vbPRBNManual);

    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    EXPECT_EQ(tyot(), 2);
    EXPECT_EQ(p().PaperBin(), printer::vbPRBNManual);

    // The order's own print takes its own copies and the bins.
    forms::seams::expectMessage(QStringLiteral("Tallennetaanko tilaus?"), forms::vbNo);
    lasku->cmdTulosta->press();
    EXPECT_EQ(tyot(), 5);
    // The order's own print ends on the bin for copies, as its last sheets are copies.
    EXPECT_EQ(p().PaperBin(), 3);
}

// No question is expected in either case. A failed print must stop before the offer and the save,
// so that the document is there to be printed again.
TEST_F(OmaLomakeTulostus, AFailedPrintAsksNothingAndKeepsTheDocument)
{
    auto rikki = *printer::findDevice(printer::pdfPrinterName());
    rikki.name = QStringLiteral("Rikki");
    // A file stands where the folder should be, so the PDF can't be created.
    rikki.folder = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
    printer::addPdfPrinter(rikki);
    const QString oma = lomake("@NIMIKE(1)\n", QStringLiteral("oma.lom"));
    asiakirja();
    const struct {
        const char* mika;
        bool rikkinainen;
        bool virhe;
    } tapaukset[] = {
        {"a printer failure", true, false},
        {"an error of the print", false, true},
    };
    // The first case fails in the printer, the second in the handling of a code. Both must end in
    // the same single report, with the job closed and the mouse pointer back to normal.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        se_ValitseTulostin(t.rikkinainen ? QStringLiteral("Rikki") : printer::pdfPrinterName());
        // Goes together with the printer selected above. It is a global, as is the selection, so
        // both are restored after the loop.
        TulostinValittu = t.rikkinainen ? -1 : 0;
        kunKoodi = [&](const QString&) {
            if (t.virhe)
                vb::raise(5);
        };
        forms::seams::nextFile(oma);
        lasku->cmdOmalomake->press();
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("5008|frmLasku|TulostaLomake"));
        // Each case expects exactly one report, so the first one's must not be counted in the
        // second.
        raportit.clear();
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
    TulostinValittu = 0;
    se_ValitseTulostin(printer::pdfPrinterName());
    EXPECT_EQ(tyot(), 0);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(tyorivit(), 3);
    EXPECT_FALSE(Tulostus.EanRiveille);
}

// A template made for a new company must work as an own form too, with the seller's details, the
// customer, the rows and the sum all filled in.
TEST_F(OmaLomakeTulostus, ANewCompanysInvoiceTemplatePrintsAsAnOwnForm)
{
    if (!pdfapu::pdftotextLoytyy())
        GTEST_SKIP() << "pdftotext is not installed: the printed text cannot be read back";
    testtuki::uusiYritysOmillaTiedoilla();
    // The rate comes from the company's own basic data and not from the fixture's 22. Four rows of
    // 10 make the 40,00 looked for below.
    asiakirja(4, fe_yleisval(Perustieto(QStringLiteral("KANTA1"))));
    LaskOsTiedot[2][1] = vb::Variant(QStringLiteral("Virtakatu 5"));
    LaskOsTiedot[3][1] = vb::Variant(QStringLiteral("33100 TAMPERE"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1007"));
    Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("10078"));
    forms::seams::nextFile(yritysKansio() + QStringLiteral("lasku.lom"));
    lasku->mnuTulostaOmalomake->choose();
    ASSERT_EQ(tyot(), 1);
    const auto& tyo = p().jobs().back();
    pdfapu::tallennaKatsottavaksi(tyo.file, QStringLiteral("omalomake-lasku"));
    const QString teksti = pdfapu::teksti(tyo.file);
    for (const QString& t : testtuki::myyjanTiedot()
                                + QStringList{"LASKU", "1007", "Virta Oy", "33100 TAMPERE", "Rivi 1", "Rivi 4", "40,00",
                                              "10078"})
        EXPECT_TRUE(teksti.contains(t)) << t.toStdString() << "\n" << teksti.toStdString();
    // Codes begin with "@", so one left in the text would be a code that was printed instead of
    // replaced.
    EXPECT_FALSE(teksti.contains(u'@')) << teksti.toStdString();
}

// Three row lines: two rows fill one page and leave no room for the
// summary, which stays out; a fourth row carries the sums over to a second
// page, and the summary still takes no page of its own.
TEST_F(OmaLomakeTulostus, AnOwnFormTurnsAPageOnlyForRowsStillToPrint)
{
    const QString oma =
        lomake("Omalomake\n@RIVIOTSIKOT\n@TUOTERIVI\n@TUOTERIVI\n@TUOTERIVI\nLoppu\n", QStringLiteral("oma.lom"));
    asiakirja(2);
    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs()[0].pages, 1);
    pdfapu::tallennaKatsottavaksi(p().jobs()[0].file, QStringLiteral("omalomake-kaksi-rivia"));
    // Both rows fit on the page, so there is nothing to carry over.
    EXPECT_TRUE(tekstit(QStringLiteral("Siirtosumma")).empty());
    EXPECT_EQ(sivuilla(QStringLiteral("Rivi 2")), std::vector<int>{1});
    EXPECT_EQ(sivuilla(QStringLiteral("Loppu")), std::vector<int>{1});

    // The texts of the first print go; its job stays in the list, which is why the next one is
    // jobs()[1].
    p().clearRecording();
    // Rows 3 and 4 are added to the two already in the document, and the sums are raised to 40 to
    // match.
    for (const char* n : {"3", "4"}) {
        lisaaTuote(QString::fromLatin1(n), 10);
        rivi(QString::fromLatin1(n), 1, 10.00, 22);
    }
    summat(40.00, 40.00);
    forms::seams::nextFile(oma);
    lasku->mnuTulostaOmalomake->choose();
    ASSERT_EQ(tyot(), 2);
    EXPECT_EQ(p().jobs()[1].pages, 2);
    pdfapu::tallennaKatsottavaksi(p().jobs()[1].file, QStringLiteral("omalomake-nelja-rivia"));
    // Carried at the foot of page 1, brought at the head of page 2.
    EXPECT_EQ(sivuilla(QStringLiteral("Siirtosumma")), (std::vector<int>{1, 2}));
    EXPECT_EQ(sivuilla(QStringLiteral("Rivi 2")), std::vector<int>{1});
    EXPECT_EQ(sivuilla(QStringLiteral("Rivi 3")), std::vector<int>{2});
    EXPECT_EQ(sivuilla(QStringLiteral("Rivi 4")), std::vector<int>{2});
    EXPECT_EQ(sivuilla(QStringLiteral("Omalomake")), (std::vector<int>{1, 2}));
}
