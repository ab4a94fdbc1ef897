// The register printouts over real card files on the PDF printer: which
// products each list holds, the work tables left behind, the headings in
// the company's currency, the stock value on screen, empty sources and the
// own list printouts' entry from the menus. KOLVEK_TULOSTE=<folder> keeps
// the shortage list and the stock value list rendered there.

#include "registers/printouts/rekisteritulosteet.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/paivat.h"
#include "support/kaksiohjelmaa.h"
#include "support/testilomakkeet.h"
#include "support/tulostustesti.h"

#include <QApplication>
#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// The printouts get no data from the tests directly. avaa() fills the global register state
// (KortistoTila, KortistoTietokanta, KortistoRs), the printout called next works from it, and the
// checks read the recorded page texts and the tables left in the file. The argument names the
// window whose rows are wanted; many tests pass frmRivitila without opening that window, and
// KortistoRs then supplies the rows. A test that takes a second card file into use first empties
// KortistoRs and closes the databases.
class Rekisteritulosteet : public testtuki::TulostusTesti {
protected:
    void TearDown() override
    {
        // The register windows go before the main window they stand in.
        for (const char* nimi : {"frmRajattu", "frmRivitila"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(*f);
        forms::detail::discardAllForms();
        // KortistoRs is global and outlives the test, so it lets go of its file before the
        // databases are closed and the base class tears down.
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        TulostusTesti::TearDown();
    }

    // A card file of the mode with the rows given as INSERT value lists,
    // opened into KortistoRs as the mode takes it into use.
    void avaa(const char* tila, const QStringList& rivit = {})
    {
        // The mode comes first, then AsetaSanatNyt, and only then are KortistoPaate and
        // KortistonPerustaulu read below. Keep this order, or the file could get the ending and
        // the table of the mode used before.
        KortistoTila = QString::fromLatin1(tila);
        AsetaSanatNyt();
        // The counter gives each call a file of its own, kortisto1, kortisto2 and so on, so a test
        // may open several in a row. The dot is written here, so KortistoPaate has to come without
        // one.
        const QString polku = yritysKansio() + QStringLiteral("kortisto%1.").arg(++m_kortisteja) + KortistoPaate;
        LuoUusiTietokantaNyt(polku);
        jet::Database db = jet::OpenDatabase(polku);
        // Each row brings its own column list and VALUES part, so tests for different tables can
        // name just the columns they need.
        for (const QString& r : rivit)
            db.Execute(QStringLiteral("INSERT INTO ") + KortistonPerustaulu + u' ' + r);
        // The global state is set only when the rows are in, so the dynaset opens on the finished
        // table.
        KortistoTietokanta = polku;
        KortistoLahdetaulu = KortistonPerustaulu;
        KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    }

    // A product: number, name, order point, in stock, incoming and purchase
    // price (SQL literals).
    static QString tuote(const char* numero, const char* nimi, const char* tilauspiste, const char* varastossa,
                         const char* tulossa, const char* ostohinta = "Null")
    {
        // Only the number and the name stand in quotes; the other values go in bare, which lets a
        // caller pass Null as well as a number. An apostrophe in a name would end its literal. The
        // last three values are the same for every product: sales price 4, one sold, for 4 mk.
        return QStringLiteral("(Tuotenumero, Nimike, [Tilauspiste kpl], [Varastossa kpl], [Tulossa kpl], Ostohinta, "
                              "Myyntihinta, [Myyty kpl], [Myyty mk]) VALUES ('%1', '%2', %3, %4, %5, %6, 4, 1, 4)")
            .arg(QString::fromUtf8(numero), QString::fromUtf8(nimi), QString::fromLatin1(tilauspiste),
                 QString::fromLatin1(varastossa), QString::fromLatin1(tulossa), QString::fromLatin1(ostohinta));
    }

    // The work tables of the open card file.
    static QStringList tyotaulut()
    {
        // A separate read-only handle looks at the file as it is stored, whatever KortistoRs has
        // open at the time.
        jet::Database db = jet::OpenDatabase(KortistoTietokanta, false, true);
        QStringList t;
        for (int i = 0; i < db.TableDefs().Count(); ++i) {
            // Work tables are known by their zz prefix. zzRajattu is passed over, so a filtered
            // set does not upset the tests that expect an empty list.
            const QString nimi = db.TableDefs().Item(i).Name();
            if (nimi.startsWith(QLatin1String("zz")) && nimi != QLatin1String("zzRajattu"))
                t << nimi;
        }
        db.Close();
        return t;
    }

    // The whole recorded text must be equal, not just contain the words: "Ruuvi" is not found in a
    // longer text such as "Ruuvi 10". The recording gathers text until it is cleared, so a test
    // that prints the same words again clears it first.
    static bool tulostettu(const QString& teksti) { return tekstit().contains(teksti); }
    static bool tulostettu(const char* teksti) { return tulostettu(QString::fromUtf8(teksti)); }

    static void katsottavaksi(const QString& nimi)
    {
        // Only the newest job is kept, and a test whose printout made no job has nothing to copy.
        if (!p().jobs().empty())
            pdfapu::tallennaKatsottavaksi(p().jobs().back().file, nimi);
    }

    // Raised before use, so the first file is number 1; each test has a fixture of its own and
    // starts again from 0.
    int m_kortisteja = 0;
};

TEST_F(Rekisteritulosteet, ShortageListHoldsOnlyProductsBelowTheirOrderPoint)
{
    // A product is short when stock plus incoming stays below the order point. P1 has 4 + 5 = 9
    // against 10 and is listed; P2 has 4 + 6 = 10, which is enough. P3 without an order point and
    // P4 with 0 against 0 are not short either.
    avaa("tuote", {tuote("P1", "Ruuvi", "10", "4", "5"), tuote("P2", "Mutteri", "10", "4", "6"),
                   tuote("P3", "Naula", "Null", "0", "Null"), tuote("P4", "Prikka", "0", "0", "0")});
    PuutelistaPaperilleNyt(QStringLiteral("frmRivitila"));

    EXPECT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(tulostettu(QStringLiteral("Puutelista ") + fe_Tanaan()));
    for (const char* otsikko : {"Varastossa", "Tilauspiste", "Tulossa"})
        EXPECT_TRUE(tulostettu(otsikko)) << otsikko;
    EXPECT_TRUE(tulostettu("Ruuvi"));
    for (const char* nimi : {"Mutteri", "Naula", "Prikka"})
        EXPECT_FALSE(tulostettu(nimi)) << nimi;
    EXPECT_TRUE(tyotaulut().isEmpty());
    // The copy was altered, never the register.
    jet::Recordset rs = jet::OpenDatabase(KortistoTietokanta)
                            .OpenRecordset(QStringLiteral("SELECT [Tilauspiste kpl] FROM Tuotteet WHERE "
                                                          "Tuotenumero = 'P3'"),
                                           jet::dbOpenSnapshot);
    // P3 is the row to look at because its order point is Null: a printout that filled in the
    // empty values of the register itself would show here.
    EXPECT_TRUE(rs(0).Value().isNull());
    katsottavaksi(QStringLiteral("puutelista"));
}

TEST_F(Rekisteritulosteet, InventoryListLeavesNineteenUnderscoresUnderTheQuantity)
{
    // P2 has neither stock nor an order point and is still counted, so two quantity lines are
    // expected below.
    avaa("tuote", {tuote("P1", "Ruuvi", "10", "4", "5"), tuote("P2", "Mutteri", "0", "0", "0")});
    InventaarioPaperilleNyt(QStringLiteral("frmRivitila"));

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(tulostettu(QStringLiteral("Inventaariotuloste ") + fe_Tanaan()));
    EXPECT_TRUE(tulostettu("Määrä"));
    // Each row's line stands under the heading, as long as the engine fits
    // of the 19 underscores into the column of 2.5 cm.
    const auto maara = p().recordedText(QStringLiteral("Määrä"));
    // Stops the test here if the heading is missing, since maara[0] is read in the loop.
    ASSERT_EQ(maara.size(), 1u);
    int viivoja = 0;
    for (const auto& op : toimet(printer::RecordedOp::Text)) {
        // Picks the texts made of underscores alone. The empty text has to be ruled out
        // separately, because it equals a string of zero underscores.
        if (op.text.isEmpty() || op.text != QString(op.text.size(), u'_'))
            continue;
        ++viivoja;
        EXPECT_NEAR(op.x, maara[0].x, 0.01);
        EXPECT_LE(op.text.size(), 19);
        // The average width of one underscore tells whether one more would have fitted. At 0.2 cm
        // each, 12 of them take 2.4 cm and a 13th would reach 2.6, so 12 passes; 11 would fail, as
        // 2.2 + 0.2 still fits into 2.5.
        const double yksi = (op.x2 - op.x) / op.text.size();
        EXPECT_TRUE(op.text.size() == 19 || (op.x2 - op.x) + yksi > 2.5) << op.text.size();
    }
    EXPECT_EQ(viivoja, 2);
    EXPECT_TRUE(tyotaulut().isEmpty());
}

TEST_F(Rekisteritulosteet, StockValueCountsOnlyProductsInStockAtTheirPurchasePrice)
{
    // P1 is worth 3 x 2.5 = 7.50. P2 with stock 0 and P3 with stock Null drop out although they
    // have a price, while P4 is in stock and stays on the list even without a purchase price.
    avaa("tuote", {tuote("P1", "Ruuvi", "0", "3", "0", "2.5"), tuote("P2", "Mutteri", "0", "0", "0", "9"),
                   tuote("P3", "Naula", "0", "Null", "0", "9"), tuote("P4", "Prikka", "0", "2", "0")});
    VarastonArvoPaperilleNyt(QStringLiteral("frmRivitila"));

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(tulostettu(QStringLiteral("Varasto arvo ") + fe_Tanaan()));
    EXPECT_TRUE(tulostettu("Varaston arvo"));
    // Either decimal sign will do; on failure all the printed texts are shown.
    EXPECT_TRUE(tulostettu("7.50") || tulostettu("7,50")) << tekstit().join(u'|').toStdString();
    EXPECT_TRUE(tulostettu("Ruuvi"));
    EXPECT_TRUE(tulostettu("Prikka"));
    EXPECT_FALSE(tulostettu("Mutteri"));
    EXPECT_FALSE(tulostettu("Naula"));
    EXPECT_TRUE(tyotaulut().isEmpty());
    katsottavaksi(QStringLiteral("varastonarvo"));
}

TEST_F(Rekisteritulosteet, StockValueOnScreenSaysTheSumInTheCompanyCurrency)
{
    struct Tapaus {
        const char* rahayksikko;
        const char* sana;
    };
    for (const Tapaus& t : {Tapaus{"EURO", "euroa"}, Tapaus{"mk", "markkaa"}}) {
        SCOPED_TRACE(t.rahayksikko);
        YrityksenRahayksikko = QString::fromLatin1(t.rahayksikko);
        // 3 x 2.5 + 1000 x 1234 = 1234007.5, a sum large enough to show the spaces between the
        // thousands.
        avaa("tuote", {tuote("P1", "Ruuvi", "0", "3", "0", "2.5"), tuote("P2", "Mutteri", "0", "1000", "0", "1234")});
        const QString odotettu = QStringLiteral("Varaston arvo on ")
                                 + vb::Format(vb::Variant(1234007.5), QStringLiteral("### ### ### ##0.00")) + u' '
                                 + QString::fromLatin1(t.sana);
        // The box opens inside the call, so its text is announced beforehand; an expectation still
        // pending afterwards means that the box never came.
        forms::seams::expectMessage(odotettu);
        VarastonArvoRuudulleNyt(QStringLiteral("frmRivitila"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(tyotaulut().isEmpty());
        // The next round opens another file, so this one is let go in the same order as in
        // TearDown.
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A register with "Keskihinta varastossa" as its column 38 asks which price
// values the stock.
TEST_F(Rekisteritulosteet, AverageStockPriceValuesTheStockWhenTheUserSaysYes)
{
    avaa("tuote");
    {
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        // The dynaset opened by avaa() is dropped first, so that the table is not altered while a
        // recordset stands on it.
        KortistoRs = jet::Recordset();
        // Adds the thirteen fillers Lisa25 to Lisa37, which puts the column added next in place
        // 38.
        for (int i = 25; i < 38; ++i)
            db.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN Lisa%1 DOUBLE").arg(i));
        db.Execute(QStringLiteral("ALTER TABLE Tuotteet ADD COLUMN [Keskihinta varastossa] DOUBLE"));
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, [Varastossa kpl], Ostohinta, "
                                  "[Keskihinta varastossa]) VALUES ('P1', 2, 3, 5)"));
        // Opened anew, because the recordset has to be one that knows the added columns.
        KortistoRs = db.OpenRecordset(QStringLiteral("Tuotteet"), jet::dbOpenDynaset);
    }
    const QString kysymys = QStringLiteral(
        "Lasketaanko varaston arvo [Keskihinta varastossa]-kentän mukaan?\r\n\r\nKyllä = [Keskihinta "
        "varastossa]-kentän mukaan\r\nEi = Ostohinnan mukaan");
    // The stock of 2 is worth 2 x 5 = 10 at the average price and 2 x 3 = 6 at the purchase price.
    // Both boxes are announced in the order they appear: the question with its answer, then the
    // sum.
    for (const auto& [vastaus, summa] : {std::pair{forms::vbYes, 10.0}, std::pair{forms::vbNo, 6.0}}) {
        forms::seams::expectMessage(kysymys, vastaus);
        forms::seams::expectMessage(QStringLiteral("Varaston arvo on ")
                                    + vb::Format(vb::Variant(summa), QStringLiteral("### ### ### ##0.00"))
                                    + QStringLiteral(" euroa"));
        VarastonArvoRuudulleNyt(QStringLiteral("frmRivitila"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty()) << summa;
    }
    // The first box shown is the question of the first round.
    EXPECT_EQ(forms::seams::shownBoxes().first().title, QStringLiteral("Varaston arvo tulostaminen"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rekisteritulosteet, SalesListsHeadTheAmountInTheCompanyCurrency)
{
    struct Tapaus {
        const char* rahayksikko;
        const char* tuotteet;
        const char* asiakkaat;
    };
    for (const Tapaus& t : {Tapaus{"EURO", "Myyty euro", "Ostanut euro"}, Tapaus{"mk", "Myyty mk", "Ostanut mk"}}) {
        SCOPED_TRACE(t.rahayksikko);
        YrityksenRahayksikko = QString::fromLatin1(t.rahayksikko);
        avaa("tuote", {tuote("P1", "Ruuvi", "0", "3", "0")});
        // Without the clearing, the texts of an earlier round, such as the list's title and
        // "Ruuvi", would satisfy the checks of this one.
        p().clearRecording();
        TkMyyntitilastoPaperilleNyt(QStringLiteral("frmRivitila"));
        EXPECT_TRUE(tulostettu("Tuotekohtainen myyntitilasto"));
        EXPECT_TRUE(tulostettu(t.tuotteet));
        EXPECT_TRUE(tulostettu("Ruuvi"));
        // The currency is part of the name, so the second round does not write over the picture of
        // the first.
        katsottavaksi(QStringLiteral("myyntitilasto-") + QString::fromLatin1(t.rahayksikko));
        // The customers' register takes over the same global state, so the products' file is
        // closed in between.
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();

        avaa("asiakas", {QStringLiteral("(Nimi, Numero, [Ostanut kpl], [Ostanut mk]) VALUES ('Aalto Oy', '1001', 2, "
                                        "10)")});
        p().clearRecording();
        AkMyyntitilastoPaperilleNyt(QStringLiteral("frmRivitila"));
        EXPECT_TRUE(tulostettu("Asiakaskohtainen myyntitilasto"));
        EXPECT_TRUE(tulostettu(t.asiakkaat));
        EXPECT_TRUE(tulostettu("Aalto Oy"));
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rekisteritulosteet, PriceListKeepsItsWorkTableAndTheOthersDropTheirs)
{
    // One product that belongs on every list: 4 + 5 = 9 is below the order point 10, and a stock
    // of 4 at the price 2 has a value. Each of the five calls therefore makes a job.
    avaa("tuote", {tuote("P1", "Ruuvi", "10", "4", "5", "2")});
    HinnastoPaperilleNyt(QStringLiteral("frmRivitila"));
    EXPECT_TRUE(tulostettu("Hinnasto"));
    EXPECT_TRUE(tulostettu("Ruuvi"));
    PuutelistaPaperilleNyt(QStringLiteral("frmRivitila"));
    InventaarioPaperilleNyt(QStringLiteral("frmRivitila"));
    VarastonArvoPaperilleNyt(QStringLiteral("frmRivitila"));
    VarastotilannePaperilleNyt(QStringLiteral("frmRivitila"));
    EXPECT_TRUE(tulostettu(QStringLiteral("Varastotilanne ") + fe_Tanaan()));
    EXPECT_EQ(p().jobs().size(), 5u);
    // Checked after all five printouts: the price list came first, so its table has also survived
    // the four that followed.
    EXPECT_EQ(tyotaulut(), QStringList{QStringLiteral("zzHinnasto")});
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rekisteritulosteet, AnEmptySourcePrintsNothing)
{
    // The printouts differ only in the function called, so they go through one loop; the name is
    // there for the failure message. The value on screen is included, as it too has to tell that
    // there is nothing to show.
    const std::pair<const char*, void (*)(const QString&)> tuotteet[] = {
        {"Hinnasto", &HinnastoPaperilleNyt},
        {"Inventaario", &InventaarioPaperilleNyt},
        {"Varaston arvo", &VarastonArvoPaperilleNyt},
        {"Varaston arvo ruudulle", &VarastonArvoRuudulleNyt},
        {"Myyntitilasto", &TkMyyntitilastoPaperilleNyt},
    };
    avaa("tuote");
    for (const auto& [nimi, tuloste] : tuotteet) {
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
        tuloste(QStringLiteral("frmRivitila"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty()) << nimi;
    }
    // The price list leaves its work table behind even when it had no rows to print.
    EXPECT_EQ(tyotaulut(), QStringList{QStringLiteral("zzHinnasto")});
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    avaa("asiakas");
    for (auto* tuloste : {&AkMyyntitilastoPaperilleNyt, &AkOsoiteluetteloPaperilleNyt}) {
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
        tuloste(QStringLiteral("frmRivitila"));
    }
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // Covers both registers: five product printouts and two customer printouts ran, and no job was
    // made.
    EXPECT_TRUE(p().jobs().empty());
    EXPECT_TRUE(raportit.isEmpty());
}

// An older customer table without the phone and the counters prints the
// columns it has.
TEST_F(Rekisteritulosteet, CustomerPrintoutsSkipTheColumnsTheRegisterLacks)
{
    const QString polku = yritysKansio() + QStringLiteral("vanha.zoc");
    {
        // The inner block lets go of this handle before the file is opened again as the register.
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255), Osoite TEXT (255), Paikka TEXT (255), "
                                  "Numero TEXT (255))"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('Aalto Oy', 'Kuja 1', '00100 Helsinki', '1001')"));
    }
    // avaa() would create a table with all the columns, so the register state is set by hand here.
    KortistoTila = QStringLiteral("asiakas");
    KortistoTietokanta = polku;
    KortistoRs = jet::OpenDatabase(polku).OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
    AkOsoiteluetteloPaperilleNyt(QStringLiteral("frmRivitila"));
    AkMyyntitilastoPaperilleNyt(QStringLiteral("frmRivitila"));
    // The sales list is printed too, although the table has neither of its counters.
    EXPECT_EQ(p().jobs().size(), 2u);
    EXPECT_TRUE(tulostettu("Osoiteluettelo"));
    EXPECT_TRUE(tulostettu("00100 Helsinki"));
    EXPECT_TRUE(raportit.isEmpty());
}

// The filtered set's word prints the filtered rows, not the register.
TEST_F(Rekisteritulosteet, FilteredSetWordPrintsTheFilteredRows)
{
    // Both products are short, 4 + 5 = 9 and 1 + 0 = 1 against 10, so only the filter can keep
    // Ruuvi off the paper.
    avaa("tuote", {tuote("P1", "Ruuvi", "10", "4", "5"), tuote("P2", "Mutteri", "10", "1", "0")});
    RajausSQL(QStringLiteral("[Tuotenumero] = 'P2'"), 0);
    // The main window is shown first, because the register windows stand in it.
    forms::get<testtuki::frmMDI>().Show();
    frmRajattu& f = forms::get<frmRajattu>();
    f.Show();
    QApplication::processEvents();
    PuutelistaPaperilleNyt(QStringLiteral("frmRajattu"));
    EXPECT_TRUE(tulostettu("Mutteri"));
    EXPECT_FALSE(tulostettu("Ruuvi"));
    // Working on a clone leaves the window where it was.
    EXPECT_FALSE(f.datRajattu->Recordset().Eof());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Rekisteritulosteet, OwnListPrintoutSlotsNameTheirFileByMode)
{
    struct Tapaus {
        const char* tila;
        bool tuotteet;
        const char* tiedosto;
    };
    // The prefix follows the mode (ak, pk, tk) and the digit is the slot number as given. No
    // register is opened: the mode, the flag and the company folder are enough.
    for (const Tapaus& t : {Tapaus{"asiakas", false, "aktulos3.oma"}, Tapaus{"pika", false, "pktulos3.oma"},
                            Tapaus{"tuote", true, "tktulos3.oma"}}) {
        KortistoTila = QString::fromLatin1(t.tila);
        EXPECT_EQ(fe_OmatulosteenTiedosto(3, t.tuotteet), yritysKansio() + QString::fromLatin1(t.tiedosto)) << t.tila;
    }
}

// "Om&atuloste" > "&Listatulosteet" > "Tuloste &2" of the product phase, in
// the row view and in the filtered set.
TEST_F(Rekisteritulosteet, SecondOwnListPrintoutOfProductsReachesTheRunWithSlotOne)
{
    OmatulosteTk.aseta(&OmatulosteTkNyt);
    OmatulosteAk.aseta(&OmatulosteAkNyt);
    QStringList saatu;
    // The last hook only writes down what it is given, so the path from the menu can be followed
    // without a printout file. It holds saatu by reference.
    AjaOmatuloste.aseta([&](const QString& lahde, int n, const QString& tiedosto) {
        saatu << lahde + u' ' + QString::number(n) + u' ' + tiedosto;
    });
    avaa("tuote", {tuote("P1", "Ruuvi", "10", "4", "5")});
    forms::get<testtuki::frmMDI>().Show();
    frmRivitila& rivitila = forms::get<frmRivitila>();
    rivitila.Show();
    QApplication::processEvents();
    // The entries count from zero, so index 1 is the one captioned "Tuloste &2". The caption is
    // checked before choosing, to be sure that the right entry is tried.
    ASSERT_EQ(rivitila.mnuListatulosteTk[1]->caption(), QStringLiteral("Tuloste &2"));
    rivitila.mnuListatulosteTk[1]->choose();

    RajausSQL(QStringLiteral("[Tuotenumero] = 'P1'"), 0);
    frmRajattu& rajattu = forms::get<frmRajattu>();
    rajattu.Show();
    QApplication::processEvents();
    ASSERT_EQ(rajattu.mnuTTuloste(1)->caption(), QStringLiteral("Tuloste &2"));
    rajattu.mnuTTuloste(1)->choose();

    // The slot number handed on is the entry's index, not the digit in its caption: "Tuloste &2"
    // gives slot 1 and the file tktulos1.oma, from either window.
    const QString tiedosto = yritysKansio() + QStringLiteral("tktulos1.oma");
    EXPECT_EQ(saatu, (QStringList{QStringLiteral("frmRivitila 1 ") + tiedosto, QStringLiteral("frmRajattu 1 ") + tiedosto}));
    EXPECT_TRUE(raportit.isEmpty());
}

// Two workstations print the shortage and the inventory list of one card
// file at once, each from its own rows: the work tables take turns, so each
// list holds its own products only and nothing fails.
TEST_F(Rekisteritulosteet, TwoWorkstationsPrintingTheSameListTakeTurnsWithTheWorkTable)
{
    using testtuki::KaksiOhjelmaa;
    // The same test body runs in the parent and in both child programs. A child does its printing
    // in this branch and returns; the parent goes past it to prepare the shared file and start the
    // children.
    if (KaksiOhjelmaa::lapsena()) {
        const QString oma = KaksiOhjelmaa::rooli();
        const QString toinen = oma == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        KortistoTila = QStringLiteral("tuote");
        AsetaSanatNyt();
        KortistoTietokanta = KaksiOhjelmaa::kansio() + QStringLiteral("yhteinen.zop");
        KortistoLahdetaulu = QStringLiteral("Tuotteet");
        // The role is also the first letter of the product number: program A gets only A1 and
        // program B only B1. The star is the Jet wildcard.
        KortistoRs = jet::OpenDatabase(KortistoTietokanta)
                         .OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero LIKE '") + oma
                                            + QStringLiteral("*'"),
                                        jet::dbOpenDynaset);
        KaksiOhjelmaa::lahtoviiva();
        // A positive KOLVEK_KIERROKSET sets the number of rounds; unset, zero, negative or not a
        // number gives 8.
        const int kierroksia = qEnvironmentVariableIntValue("KOLVEK_KIERROKSET") > 0
                                   ? qEnvironmentVariableIntValue("KOLVEK_KIERROKSET")
                                   : 8;
        for (int k = 0; k < kierroksia; ++k) {
            for (auto* tuloste : {&PuutelistaPaperilleNyt, &InventaarioPaperilleNyt}) {
                // Cleared before each printout, or the product's name from the round before would
                // pass for this one.
                p().clearRecording();
                tuloste(QStringLiteral("frmRivitila"));
                ASSERT_TRUE(raportit.isEmpty()) << k;
                ASSERT_TRUE(tulostettu(QStringLiteral("Tuote ") + oma)) << k;
                ASSERT_FALSE(tulostettu(QStringLiteral("Tuote ") + toinen)) << k;
            }
        }
        // A child has to stop here, or it would go on to start children of its own.
        return;
    }
    avaa("tuote", {tuote("A1", "Tuote A", "10", "1", "0"), tuote("B1", "Tuote B", "10", "1", "0")});
    const QString kansio = tilapaisKansio() + QStringLiteral("yhteinen/");
    QDir().mkpath(kansio);
    // The file is let go before the copying, so that the copy is taken of a closed database.
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    ASSERT_TRUE(QFile::copy(KortistoTietokanta, kansio + QStringLiteral("yhteinen.zop")));
    testtuki::KaksiOhjelmaa ohjelmat(kansio);
    ohjelmat.odota();
    // tyotaulut() reads the file named here, so it is pointed at the copy the children printed
    // from.
    KortistoTietokanta = kansio + QStringLiteral("yhteinen.zop");
    EXPECT_TRUE(tyotaulut().isEmpty());
}

} // namespace
