// Saving the document of the entry window: the four tables and the ledger
// row, the counter files, the refusals that write nothing, corrections,
// the source order, batch runs and the question when a document is left.

#include "invoicing/saving/tallennus.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/files/reskontrarivit.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/functions.h"
#include "katkaistava.h"
#include "support/kaksiohjelmaa.h"
#include "support/kyselyt.h"
#include "tallennustesti.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

// The question a menu save puts once the document is stored. TallennaLaskuValikostaNyt asks it,
// TallennaLaskuNyt does not, so a test queues this text only when it saves by the menu.
const QString Tyhjennetaanko = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");

// Common ground of the save tests. kolmenRivinLasku fills the card files and the window, a test
// saves, and the tables, card files and counter files are read back; tila takes all of these at
// once for saves that must leave everything alone. The cancelled saves and the corrections build
// on it.
class Tallennus : public TallennusTesti {
protected:
    void TearDown() override
    {
        // A listener stays set after the test body that set it, and some of them throw inside the
        // save. It is taken off here, before the base class clears up, so that it cannot stop a
        // save of the next test.
        se_AsetaTallennuksenKuuntelija(nullptr);
        TallennusTesti::TearDown();
    }

    // Customer 100 and products 1, 2, 3 in the card files; an invoice of
    // three rows to customer 100 in the window.
    void kolmenRivinLasku()
    {
        // The cards come before the rows: the save moves the counters of this customer and these
        // products, and tila reads them by the same numbers. Each product starts with 10 in stock.
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* t : {"1", "2", "3"})
            lisaaTuote(QString::fromLatin1(t), 10);
        rivi(QStringLiteral("1"), 1, 12.20);
        rivi(QStringLiteral("2"), 2, 24.40);
        rivi(QStringLiteral("3"), 3, 36.60);
        // The totals must agree with the rows above: 12.20 + 24.40 + 36.60 = 73.20. The tests
        // expect this sum in the header, the breakdown and the ledger, and 1 + 2 + 3 = 6 pieces
        // bought by the customer.
        summat(73.20, 73.20);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // The header fields are set by index. Index 3 comes back from the ledger as Eräpäivä, 7 as
        // Kassa-ale pvm and 8 as Kassa-mk, where the text 1,46 with a decimal comma is stored as
        // the number 1.46.
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        Ots1Tiedot[4][1] = vb::Variant(QStringLiteral("12"));
        Ots1Tiedot[7][1] = vb::Variant(QStringLiteral("8.3.2007"));
        Ots1Tiedot[8][1] = vb::Variant(QStringLiteral("1,46"));
        // -1 marks the window as changed, and a save that stores the document sets it to 0. The
        // tests read it to tell whether the document still waits to be saved.
        LaskuaMuutettu = -1;
    }

    // The rows of the four tables and the counter state, to compare before
    // and after a save that must change nothing.
    QStringList tila() const
    {
        // The order of the strings is fixed, so two results compare as whole lists: four row
        // counts, the ledger identifier, both counter files, four counters for each of three
        // products, two customer counters and the number of product cards, 22 strings in all.
        QStringList t;
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            t << QString::number(maara(QString::fromLatin1(taulu)));
        t << lasku_(QStringLiteral("SELECT Reskontratunniste FROM Reskontra")).toStringOr();
        t << laskuri("lsno.oma") << laskuri("kuino.oma");
        for (const char* tuoteNo : {"1", "2", "3"})
            for (const char* s : {"Myyty kpl", "Myyty mk", "Varastossa kpl", "Menossa kpl"})
                t << QString::number(tuote(QString::fromLatin1(tuoteNo), QString::fromLatin1(s)));
        t << QString::number(ostanut(QStringLiteral("100"))) << QString::number(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")));
        // The number of cards shows whether a save added a product the card file lacked. The
        // counters above would not, as they are read only for products 1 to 3.
        t << arvo(tuotekortisto(), QStringLiteral("SELECT Count(*) FROM Tuotteet")).toStringOr();
        return t;
    }
};

// The plain case, against which the others differ. The database starts empty, so the document
// identifier, the ledger identifier and the invoice number are all 1. No to the closing question
// leaves the invoice in the window.
TEST_F(Tallennus, AThreeRowInvoiceIsSavedWithItsLedgerRowAndCounter)
{
    kolmenRivinLasku();
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbNo);
    TallennaLaskuValikostaNyt();

    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Maksuehto FROM Laskuotsikot")).toStringOr(), "14 vrk netto");
    jet::Recordset rivit = jet::OpenDatabase(LaskutusTietokannanPolku)
                               .OpenRecordset(QStringLiteral("SELECT Tuotenumero, [Järjestys] FROM Tuoterivit"),
                                              jet::dbOpenSnapshot);
    // Each row is put together as product/order, so one comparison covers both the rows saved and
    // the numbers they got: Järjestys runs from 1 in the order the rows were entered.
    QStringList jarjestys;
    for (; !rivit.Eof(); rivit.MoveNext())
        jarjestys << rivit(0).Value().toStringOr() + u'/' + rivit(1).Value().toStringOr();
    EXPECT_EQ(jarjestys, QStringList({"1/1", "2/2", "3/3"}));
    // The breakdown is one row for the document, not one for each product row. The three rows
    // share a rate, so the whole 73.20 lands in the first class.
    EXPECT_EQ(maara(QStringLiteral("ALV-erittely")), 1);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Kanta 1: brutto] FROM [ALV-erittely]")).toDoubleOr(-1), 73.20);

    // Asserted rather than expected, because each check below reads the ledger's single row and
    // would say nothing useful without it.
    ASSERT_EQ(maara(QStringLiteral("Reskontra")), 1);
    // State 1 is an open invoice: what is still open equals what was invoiced, 73.20 both. A
    // receipt gets state 5 and nothing open.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Tila FROM Reskontra")).toStringOr(), "1");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Reskontratunniste FROM Reskontra")).toStringOr(), "1");
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")).toDoubleOr(0), 73.20);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 73.20);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot")).toDoubleOr(0), 73.20);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT [Kassa-ale pvm] FROM Reskontra")).toStringOr(), "8.3.2007");
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Kassa-mk] FROM Reskontra")).toDoubleOr(0), 1.46);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Korkoprosentti FROM Reskontra")).toStringOr(), "10%");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Eräpäivä FROM Reskontra")).toStringOr(), "15.3.2007");
    // The counter file holds the number just saved, not the next one to give. It is written as
    // text, since a receipt's number carries a letter.
    EXPECT_EQ(laskuri("lsno.oma"), "1");
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tallennus, TheSavesRecordSetsReadNoStoredRow)
{
    kolmenRivinLasku();
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbNo);
    TallennaLaskuValikostaNyt();
    // Without a stored row the check below would pass for any record source, even one that reads
    // the whole table. This makes sure there is a row that could have been read.
    ASSERT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);

    // Bound again, as the first save of a session binds them: a whole table
    // read into memory would grow with every invoice of the year.
    AlustaSaveDatat();
    // The four controls write the header, rows, breakdown and ledger. Each must be at its end
    // right after binding although its table now has a row; the record source is printed on
    // failure, as that is what would have to be put right.
    for (forms::DataControl* data : {lasku->datSaveOts, lasku->datSaveRivit, lasku->datSaveALV, lasku->datSaveResk})
        EXPECT_TRUE(data->Recordset().Eof()) << data->recordSource().toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

// The window is filled as for an invoice and then turned into a receipt, so it still holds a due
// date and a cash discount. The save must leave the terms out by the document's type, not because
// the fields happened to be empty.
TEST_F(Tallennus, AReceiptIsClosedAtOnceAndItsHeaderHasNoTerms)
{
    kolmenRivinLasku();
    // Type, type button and number are changed together, since the window was set up as an
    // invoice. The K at the end of the number marks the receipt series, which counts in a file of
    // its own.
    AsiakirjaTyyppi = QStringLiteral("kuitti");
    lasku->valitseTyyppinappi(QStringLiteral("kuitti"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("1K"));
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbNo);
    TallennaLaskuValikostaNyt();

    EXPECT_EQ(lasku_(QStringLiteral("SELECT Tila FROM Reskontra")).toStringOr(), "5");
    // The fallback is a value other than the expected one: with -1 a missing or null amount fails
    // the check, where a fallback of 0 would pass as a closed receipt.
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")).toDoubleOr(-1), 0);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 73.20);
    for (const char* sarake : {"Maksuehto", "Eräpäivä", "Viitenumero", "Huomautusaika", "Viivekorko"})
        EXPECT_TRUE(lasku_(QStringLiteral("SELECT [%1] FROM Laskuotsikot").arg(QString::fromUtf8(sarake))).isNull())
            << sarake;
    EXPECT_EQ(maara(QStringLiteral("ALV-erittely")), 1);
    // Only the counter of the document's own series moves. The receipt leaves lsno.oma as it was,
    // here without a number, so the next invoice is still 1.
    EXPECT_EQ(laskuri("kuino.oma"), "1K");
    EXPECT_EQ(laskuri("lsno.oma"), "");
    // A receipt counts as an invoice.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("3"), QStringLiteral("Myyty mk")), 36.60);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 73.20);
}

// The refusal is the only box queued. The closing question must not follow it, for nothing was
// stored, and neither a table nor the counter may have moved.
TEST_F(Tallennus, AnEmptyWindowHasNothingToSave)
{
    forms::seams::expectMessage(QStringLiteral("Ei tallennettavaa"));
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(laskuri("lsno.oma"), "");
}

TEST_F(Tallennus, RowsWithoutACustomerAreSavedWithEmptyCustomerColumns)
{
    lisaaTuote(QStringLiteral("1"));
    rivi(QStringLiteral("1"), 1, 12.20);
    summat(12.20, 12.20);
    forms::seams::expectMessage(Tyhjennetaanko, forms::vbYes);
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    // An empty text and a null are told apart by the fallback: a null number would read back as
    // the word null and fail. The customer number is stored as empty text, while the name on the
    // next line is stored as null.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot")).toStringOr("null"), "");
    EXPECT_TRUE(lasku_(QStringLiteral("SELECT Laskutusnimi FROM Laskuotsikot")).isNull());
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Asiakasnumero FROM Reskontra")).toStringOr("null"), "");
    // Yes emptied the window for the next document.
    EXPECT_TRUE(lasku->datTuoterivit->Recordset().Eof());
    // Emptying the window also proposes the next number: 1 was just saved, so the new document
    // starts from 2.
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), "2");
}

// Each case prepares a save that must stop: nothing written, no counter
// moved, no product added to the card file, TallennusPeruttu set.
struct Peruutus {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores only.
    const char* nimi;
    // Gets the running fixture so that a case can store documents and add rows. It runs when the
    // window already holds the invoice, and it also queues the boxes its save will put.
    std::function<void(Tallennus&)> valmistele;
    // The first report of a stop that is a failure.
    const char* raportti = nullptr;
};

// Takes the helpers from Tallennus and the case from the parameter interface, so the test body can
// hand itself to the case's preparation.
class Peruutukset : public Tallennus, public ::testing::WithParamInterface<Peruutus> {};

// One body for every way a save can stop, whether by an answer, a refusal or a failure. The
// measure is the same for all: tila is equal before and after, no stock change is logged and no
// queued box is left over.
TEST_P(Peruutukset, WriteNothingMoveNoCounterAndSetTheCancelFlag)
{
    kolmenRivinLasku();
    // A product the card file lacks: only a save that goes on adds it.
    rivi(QStringLiteral("9"), 1, 0);
    // Puts the real routine for new products behind the hook, so that a save going too far would
    // in fact add product 9. The card count in tila would then go from 3 to 4.
    TallennaUudetTuotteet.aseta([](const std::optional<QString>& s) { TallennaUudetTuotteetNyt(s); });
    // The preparation comes before the snapshot because it writes to the database itself: it
    // stores other documents or makes a table anew. Taken the other way round, the comparison
    // would blame the save for those changes.
    GetParam().valmistele(*this);
    const QStringList ennen = tila();
    TallennaLaskuNyt();
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(tila(), ennen);
    EXPECT_TRUE(loki.isEmpty());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // Only the first report is compared, as one failure may lead to others further on. A case
    // without a report text is a refusal and sets no demand here.
    if (GetParam().raportti) {
        ASSERT_FALSE(raportit.isEmpty());
        EXPECT_EQ(raporttirivi(raportit.front()), QString::fromLatin1(GetParam().raportti));
    }
    raportit.lista();
}

const QString Kaytossa = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");
// The beginning of the box's text; an expected message is matched by how the box begins.
const QString Hypatty = QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä.");

// The billing table made anew without the column a search or check reads.
void ilmanSaraketta(const QString& taulu, const QString& jaava)
{
    // Leaves a table of the same name with a single text column, so statements naming any other
    // column fail while a count of rows still works. The rows stored in the table go with it, so
    // it is called before the state is recorded.
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    db.Execute(QStringLiteral("DROP TABLE [") + taulu + u']');
    db.Execute(QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + jaava + QStringLiteral(" TEXT (255))"));
}

// Stores a document as another save would leave it, but only with the columns the checks read. The
// ledger identifier is made equal to the document's. State 1 is open and 2 partly paid. The
// fixture argument is unused.
void tallennettu(Tallennus&, const QString& tunniste, const QString& numero, const QString& tila)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Loppusumma) VALUES (?, ?, 10)"),
               {tunniste, numero});
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila) VALUES (?, ?, ?)"),
               {tunniste, tunniste, tila});
}

// The cases cover answers of No, documents that may not be corrected, a rate outside the classes,
// and failures at different points of the save. Those with a text after the preparation expect
// that text as their first error report.
INSTANTIATE_TEST_SUITE_P(
    Tallennus, Peruutukset,
    ::testing::Values(
        Peruutus{"NoToTheDuplicateNumber",
                 [](Tallennus& k) {
                     // A number typed over the proposal: one in use is asked about.
                     tallennettu(k, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"));
                     // The stored document has number 7 too, so the window's 7 is taken. Because
                     // it differs from the proposal, it is treated as the user's choice and asked
                     // about, not moved on.
                     Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("7"));
                     forms::seams::expectMessage(Kaytossa, forms::vbNo);
                 }},
        Peruutus{"NoToTheSkippedNumber",
                 [](Tallennus& k) {
                     tallennettu(k, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
                     // With 2 the highest number stored, 5 would leave 3 and 4 unused, which
                     // brings the question.
                     Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("5"));
                     forms::seams::expectMessage(Hypatty, forms::vbNo);
                 }},
        Peruutus{"ACorrectionOfAnInvoiceWithTwoLedgerRows",
                 [](Tallennus& k) {
                     tallennettu(k, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
                     // The document already has one open ledger row from the line above; this adds
                     // a second for the same document. Both are open, so it is the number of rows,
                     // not their state, that must stop the correction.
                     jet::OpenDatabase(LaskutusTietokannanPolku)
                         .Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Tila) VALUES ('1', '1')"));
                     // These three make the window hold document 1 opened for correction, as
                     // opening it from the list would. The save then checks the ledger of that
                     // document before touching anything.
                     MuokataanTallennettua = -1;
                     AvattuListalta = -1;
                     PohjanLaskuntunniste = QStringLiteral("1");
                     forms::seams::expectMessage(
                         QStringLiteral("Lasku ei ole enää täysin avoin. En voi tallentaa muutoksia."));
                 }},
        Peruutus{"ACorrectionOfAPartlyPaidInvoice",
                 [](Tallennus& k) {
                     // Here there is a single ledger row, but in state 2. The refusal is the same
                     // as for two rows: only an invoice with one fully open row may be corrected.
                     tallennettu(k, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
                     MuokataanTallennettua = -1;
                     AvattuListalta = -1;
                     PohjanLaskuntunniste = QStringLiteral("1");
                     forms::seams::expectMessage(
                         QStringLiteral("Lasku ei ole enää täysin avoin. En voi tallentaa muutoksia."));
                 }},
        Peruutus{"ARowAtARateOfNoClass",
                 [](Tallennus& k) {
                     // A fourth known product row, 10 net and 25 % on it, makes 12.50 gross. The
                     // amounts are consistent in themselves, so the rate alone is what gets the
                     // save refused.
                     k.rivi(QStringLiteral("1"), 1, 12.50, 25);
                     forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti 25 ei kuulu mihinkään "
                                                                "ALV-kantaan"));
                 }},
        Peruutus{"AFailureAfterTheHeaderWasWritten",
                 [](Tallennus&) {
                     // The listener is told each step by name. Throwing at this one fails the save
                     // when the header is already written inside the transaction, so the unchanged
                     // row counts show that the header was rolled back.
                     se_AsetaTallennuksenKuuntelija([](const QString& vaihe) {
                         if (vaihe == QLatin1String("TallennaOtsikkotiedot"))
                             throw vb::Error(3022, QStringLiteral("Levy täynnä"));
                     });
                 },
                 "5150|frmLasku|TallennaLasku"},
        Peruutus{"AFailedIdentifierSearch",
                 [](Tallennus&) { ilmanSaraketta(QStringLiteral("Tuoterivit"), QStringLiteral("Tuotenumero")); },
                 "5011|LsTiedosto|VarmastiVapaaLaskuntunniste"},
        Peruutus{"AFailedDuplicateNumberCheck",
                 [](Tallennus&) { ilmanSaraketta(QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste")); },
                 "5133|frmLasku|LaskunnumeroJoKaytossa"},
        Peruutus{"AFailedSkippedNumberCheckOfACorrection",
                 [](Tallennus&) {
                     // Keeps Laskuntunniste and loses Laskunnumero, so it is the reading of
                     // numbers that fails. The same table gives report 5133 for a new document; as
                     // a correction, set below, the save reports from the check for skipped
                     // numbers, 5134.
                     ilmanSaraketta(QStringLiteral("Laskuotsikot"), QStringLiteral("Laskuntunniste"));
                     MuokataanTallennettua = -1;
                     PohjanLaskuntunniste = QStringLiteral("1");
                 },
                 "5134|frmLasku|LaskunnumeroHypannyt"}),
    [](const ::testing::TestParamInfo<Peruutus>& tapaus) { return std::string(tapaus.param.nimi); });

// A save that fails is reported once its transaction has let the billing
// file go: another workstation can save while the problem window waits. A
// failure thrown past the writers is the save's own report, a damaged
// table the report of the writer that meets it.
TEST_F(Tallennus, AFailedSaveIsReportedOnceItsTransactionHasLetTheBillingFileGo)
{
    // The invoice is filled in once and used by both cases. That works because a failed save
    // leaves it in the window, and the second case would have nothing to save if the first had
    // emptied it.
    kolmenRivinLasku();
    const struct {
        const char* miksi;
        std::function<void()> valmistele;
        const char* raportti;
    } tapaukset[] = {
        {"a failure after the header was written",
         [] {
             // The failure comes from outside the writers, so no writer reports it and the save
             // itself must.
             se_AsetaTallennuksenKuuntelija([](const QString& vaihe) {
                 if (vaihe == QLatin1String("TallennaOtsikkotiedot"))
                     throw vb::Error(3026, QStringLiteral("Levy täynnä"));
             });
         },
         "5150|frmLasku|TallennaLasku"},
        {"a ledger table without a column the save writes",
         [] {
             // The first case's listener would throw at the header again and the save would never
             // reach the ledger, so it is taken off before the column is dropped.
             se_AsetaTallennuksenKuuntelija(nullptr);
             jet::OpenDatabase(LaskutusTietokannanPolku)
                 .Execute(QStringLiteral("ALTER TABLE Reskontra DROP COLUMN [Kassa-mk]"));
         },
         "5154|frmLasku|TallennaReskontra"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        t.valmistele();
        int raportteja = 0;
        // The checks run inside the report itself, at the moment a problem window would be open.
        // Another program must be able to write then, and no header may be visible: the rollback
        // has to come before the report, not after it.
        se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) {
            ++raportteja;
            EXPECT_EQ(raporttirivi(r), QString::fromLatin1(t.raportti));
            EXPECT_TRUE(toinenKirjoittaa(LaskutusTietokannanPolku)) << "the billing file's write lock is held";
            EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
        });
        // The case before left the flag at -1; unless it is cleared, the check after the save
        // could pass on the old value.
        TallennusPeruttu = 0;
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, -1);
        // Exactly one: a failure reported by the writer that met it must not be reported again by
        // the save around it.
        EXPECT_EQ(raportteja, 1);
        EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
        EXPECT_TRUE(laskuri("lsno.oma").isEmpty());
    }
}

// Corrections of a stored invoice. Each test starts from a real save, so the product and customer
// counters already hold the invoice's quantities and the correction has something to take back.
class Korjaus : public Tallennus {
protected:
    // Invoice 5 saved as document 1 from the window, then loaded back for
    // correction as the loader leaves it.
    void tallennettuJaAvattu()
    {
        kolmenRivinLasku();
        // Identifier 9 and number 4 steer the save that follows: it takes identifier 10, and its
        // number 5 comes straight after 4, so neither number question is put.
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('9', '4')"));
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("5"));
        TallennaLaskuNyt();
        ASSERT_EQ(TallennusPeruttu, 0);
        // Dunning details that the window does not produce itself, and a rate other than the 10% a
        // new ledger row gets. If the correction wrote the row with the defaults, the difference
        // would show.
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("UPDATE Reskontra SET [Monesko karhu] = '2', Karhupäivä = '1.4.2007', "
                                    "Korkoprosentti = '11%' WHERE Laskuntunniste = '10'"));
        MuokataanTallennettua = -1;
        AvattuListalta = -1;
        PohjanLaskuntunniste = QStringLiteral("10");
        // The old ledger row's values by position, as the loader hands them to the save: 0 the
        // number of reminders, 1 the reminder date and 8 the interest rate. They must match the
        // row updated above.
        VanhanReskontranTiedot = {vb::Variant(QStringLiteral("2")), vb::Variant(QStringLiteral("1.4.2007")),
                                  vb::Variant::Null(), vb::Variant::Null(), vb::Variant::Null(),
                                  vb::Variant::Null(), vb::Variant::Null(), vb::Variant::Null(),
                                  vb::Variant(QStringLiteral("11%"))};
        // Drops the stock changes logged by the first save, so what the tests read from the log
        // belongs to the correction.
        loki.clear();
    }
};

// The whole course of a correction: the stored document is replaced under its own identifier, its
// old quantities are taken back from the counters and the new ones added. Each counter is checked
// against that sum.
TEST_F(Korjaus, AnOpenInvoiceKeepsItsIdentifierAndDunningAndItsCountersMoveByTheDifference)
{
    tallennettuJaAvattu();
    ASSERT_DOUBLE_EQ(tuote(QStringLiteral("3"), QStringLiteral("Myyty kpl")), 3);
    // The correction drops product 3 and doubles product 1.
    lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE * FROM Tuoterivit WHERE Tuotenumero = '3'"));
    lasku->datTuoterivit->Database().Execute(
        QStringLiteral("UPDATE Tuoterivit SET Määrä = 2, [brutto mk] = 24.4 WHERE Tuotenumero = '1'"));
    // The two statements above went to the table past the data control, which must read its rows
    // again before the save walks through them.
    lasku->datTuoterivit->Refresh();
    // Product 1 is now 24.40 and product 2 still 24.40, so the total is 48.80.
    summat(48.80, 48.80);
    TallennaLaskuNyt();

    EXPECT_EQ(TallennusPeruttu, 0);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskuntunniste = '10'")).toDoubleOr(0), 1);
    // Two rows, not five: the three old ones are gone from under the identifier before the new
    // ones are there.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Laskuntunniste = '10'")).toDoubleOr(0), 2);
    ASSERT_EQ(maara(QStringLiteral("Reskontra")), 1);
    // The document keeps identifier 10, but its ledger row is written anew: the first save took
    // ledger identifier 1 and this one takes 2, still with a single row in the table.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Reskontratunniste FROM Reskontra")).toStringOr(), "2");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT [Monesko karhu] FROM Reskontra")).toStringOr(), "2");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Karhupäivä FROM Reskontra")).toStringOr(), "1.4.2007");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Korkoprosentti FROM Reskontra")).toStringOr(), "11%");
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Avoinna mk] FROM Reskontra")).toDoubleOr(0), 48.80);

    // Product 1 was sold 1, taken back to 0 and sold 2 again. Its stock goes 9, 10, 8. Product 3
    // is only taken back, so it ends at 0 sold and 10 in stock.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 2);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 24.40);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("3"), QStringLiteral("Myyty kpl")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("3"), QStringLiteral("Myyty mk")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("3"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 8);
    // The customer's purchases go from 73.20 back to 0 and up to 48.80, and the pieces from 6 to 0
    // to 4.
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 48.80);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 4);
    // Back in and out again: the reversal's rows first.
    ASSERT_FALSE(loki.isEmpty());
    EXPECT_EQ(loki.first().tyovaihe, "laskun korjaaminen");
    EXPECT_EQ(loki.first().aliohjelma, "PienennaTuotetilastoa");
    EXPECT_EQ(loki.last().aliohjelma, "KasvataTuotetilastoa");
}

// The question comes before the old document is removed and its counters are taken back. Were it
// the other way round, a No would leave the invoice missing or its quantities subtracted, and the
// snapshot would differ.
TEST_F(Korjaus, NoAtTheSkippedNumberLeavesTheStoredInvoiceAndItsCounters)
{
    tallennettuJaAvattu();
    const QStringList ennen = tila();
    // The highest number stored is 5, so 9 would leave at least 6 to 8 unused.
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("9"));
    forms::seams::expectMessage(QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä."), forms::vbNo);
    TallennaLaskuNyt();
    EXPECT_EQ(TallennusPeruttu, -1);
    EXPECT_EQ(tila(), ennen);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskuntunniste = '10'")).toStringOr(),
              "5");
    EXPECT_TRUE(loki.isEmpty());
}

// The answer decides only the fate of the order: the invoice is saved either way. The deletion
// takes the order's header and rows together.
TEST_F(Tallennus, AnInvoiceFromAnOrderAsksToDeleteTheOrderInTheSameSave)
{
    ASSERT_TRUE(LuoTilaustaulut());
    for (const auto& [vastaus, jaljella] : {std::pair{forms::vbYes, 0}, std::pair{forms::vbNo, 1}}) {
        SCOPED_TRACE(jaljella);
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("DELETE * FROM Tilausotsikot"));
        db.Execute(QStringLiteral("DELETE * FROM Tilausrivit"));
        // The identifier has an apostrophe, doubled here only for the SQL text. The box must show
        // it once, and the deletion must find the order by it without breaking its own statement.
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES ('O''Brien 5')"));
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste) VALUES ('O''Brien 5')"));
        UusiLasku();
        lisaaTuote(QStringLiteral("1"));
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        PohjanaTilaus = QStringLiteral("O'Brien 5");
        forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus 'O'Brien 5' levyltä?"), vastaus);
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, 0);
        EXPECT_EQ(maara(QStringLiteral("Tilausotsikot")), jaljella);
        EXPECT_EQ(maara(QStringLiteral("Tilausrivit")), jaljella);
    }
    // One invoice for each answer, so No to deleting the order did not cancel the save.
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

// An invoice made from a stored order or note, its deletion confirmed:
// while the question waits, another workstation may invoice (delete) the
// source or save it again. The save takes it only as it stands under the
// write lock: changed, it writes nothing and says so, and the source stays
// as the other left it; as it was opened (or saved again here), it goes
// with the invoice.
TEST_F(Tallennus, AnInvoiceFromAnOrderOrNoteDeletesItOnlyAsItWasOpened)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    lisaaTuote(QStringLiteral("1"));
    struct Tapaus {
        // True for an order, false for a delivery note. The flag picks the tables, the source
        // variable and the texts of both boxes.
        bool tilaus;
        const char* toinen; // what another workstation does meanwhile
        bool tallennetaan;
        // Headers of the source left after the case. It also gives the rows left: the one case
        // with a header remaining has had a second row added to its first, hence twice this number
        // below.
        int otsikoitaJaljella;
    };
    // The first two cases leave the source alone. In the next two it is deleted during the
    // question, and in the fifth an order is saved again elsewhere with one more row; these three
    // refuse the invoice. In the last the note's Istunto changes to a value the save still
    // accepts, and the note goes with the invoice.
    const Tapaus tapaukset[] = {
        {true, "", true, 0},
        {false, "", true, 0},
        {true, "DELETE FROM Tilausrivit; DELETE FROM Tilausotsikot", false, 0},
        {false, "DELETE FROM Laheterivit; DELETE FROM Laheteotsikot", false, 0},
        {true, "UPDATE Tilausotsikot SET Istunto = 'toinen'; INSERT INTO Tilausrivit (Laskuntunniste) VALUES ('T5')",
         false, 1},
        {false, "UPDATE Laheteotsikot SET Istunto = '1.3.2007 10:00:00'", true, 0},
    };
    const QString tiedosto = LaskutusTietokannanPolku;
    // Plays the other workstation through an SQLite handle of its own, apart from the program's
    // connections, so the save meets the change as it would one made by another process. The
    // lambda returns nothing, as an ASSERT inside it requires.
    const auto toinen = [tiedosto](const QString& sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // A new handle does not know the program's own SQL functions. They are added before the
        // statement runs, so that it cannot fail on one the database's definitions call.
        jet::sql::registerFunctions(h);
        EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tilaus ? "tilaus " : "lähete ") + t.toinen);
        const QString otsikot = t.tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
        const QString rivit = t.tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit");
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The invoices are emptied as well as the source's tables, so each case can expect one
        // invoice or none whatever the cases before it stored.
        for (const QString& taulu : {otsikot, rivit, QStringLiteral("Laskuotsikot")})
            db.Execute(QStringLiteral("DELETE * FROM [") + taulu + u']');
        db.Execute(QStringLiteral("INSERT INTO [") + otsikot +
                   QStringLiteral("] (Istunto, Laskuntunniste) VALUES ('28.2.2007 9:00:00', 'T5')"));
        db.Execute(QStringLiteral("INSERT INTO [") + rivit + QStringLiteral("] (Laskuntunniste) VALUES ('T5')"));
        // Without the counter file the numbering starts from 1 again. A number carried over from
        // an earlier case would meet an emptied table.
        QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        UusiLasku();
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        (t.tilaus ? PohjanaTilaus : PohjanaLahete) = QStringLiteral("T5");
        // The same value as in the stored header, so the source counts as unchanged since it was
        // opened until the other workstation changes it.
        PohjanIstunto = QStringLiteral("28.2.2007 9:00:00");
        const QString kysymys = t.tilaus ? QStringLiteral("Poistetaanko tilaus 'T5' levyltä?")
                                         : QStringLiteral("Poistetaanko lähete 'T5' levyltä?");
        // The change is made in the box's callback: the save has already asked and not yet
        // written. A check of the source made only before the question would miss it.
        forms::seams::expectMessage(kysymys, forms::vbYes, [&] {
            if (*t.toinen)
                toinen(QString::fromUtf8(t.toinen));
        });
        if (!t.tallennetaan)
            forms::seams::expectMessage((t.tilaus ? QStringLiteral("Tilausta 'T5'") : QStringLiteral("Lähetettä 'T5'")) +
                                        QStringLiteral(" ei ole enää levyllä sellaisena kuin se avattiin"));
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, t.tallennetaan ? 0 : -1);
        // Tells this refusal from the other ways a save may be cancelled: the plain flag is -1 for
        // them all, this one is set only when the source had changed.
        EXPECT_EQ(TallennusLahteenVuoksiPeruttu(), !t.tallennetaan);
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), t.tallennetaan ? 1 : 0);
        EXPECT_EQ(maara(otsikot), t.otsikoitaJaljella);
        EXPECT_EQ(maara(rivit), 2 * t.otsikoitaJaljella);
        TallennusPeruttu = 0;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tallennus, ABatchRunTakesConsecutiveIdentifiersWithoutQuestions)
{
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The stored document has number 3, identifier 7 and ledger identifier 4. The two identifier
    // series differ on purpose, so the run must continue each on its own: 8, 9, 10 and 5, 6, 7.
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('7', '3')"));
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES ('7', '4')"));
    lisaaTuote(QStringLiteral("1"), 10);
    // The run's frame: begun before the first document and ended after the last. Between the two,
    // the identifiers go on from the ones found at the start.
    ASSERT_TRUE(AloitaEraAjonTunnisteet());
    EraAjonMaksuehdot = jet::OpenDatabase(asiakaskortisto()).OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
    // The numbers leave gaps: a batch run does not ask about them.
    for (const char* numero : {"1", "4", "9"}) {
        UusiLaskuSilmukassa();
        Ots1Tiedot[0][1] = vb::Variant(QString::fromLatin1(numero));
        rivi(QStringLiteral("1"), 1, 12.20);
        summat(12.20, 12.20);
        // Silmukassa marks the save as part of a run, which puts no questions. Number 4 follows 3,
        // but 9 leaves 5 to 8 unused, and a single save would ask about that.
        TallennaLaskuNyt(Silmukassa);
        ASSERT_EQ(TallennusPeruttu, 0) << numero;
    }
    LopetaEraAjonTunnisteet();
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste, Reskontratunniste FROM Reskontra WHERE Laskuntunniste <> '7'"),
        jet::dbOpenSnapshot);
    QStringList tunnisteet;
    for (; !rs.Eof(); rs.MoveNext())
        tunnisteet << rs(0).Value().toStringOr() + u'/' + rs(1).Value().toStringOr();
    EXPECT_EQ(tunnisteet, QStringList({"8/5", "9/6", "10/7"}));
    // Three documents of one piece each: 10 - 3 = 7. The counters move for each document of the
    // run.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 7);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 0);
}

TEST_F(Tallennus, ASecondWorkstationsIdentifierIsNotTakenAgain)
{
    // The counters answer without searching once they know a large identifier.
    HaeTunnisteAina = QStringLiteral("False");
    // Both counters stand at 20, so each would give 21 next. The database's path is remembered
    // with them, and it must be this file's for the counters to be used here at all.
    LaskuntunnisteLaskuri = 20;
    LaskuntunnisteLaskurinTietokanta = QFileInfo(LaskutusTietokannanPolku).absoluteFilePath();
    ReskontratunnisteLaskuri = 20;
    ReskontratunnisteLaskurinTietokanta = LaskuntunnisteLaskurinTietokanta;
    // Another workstation saved the next ones meanwhile.
    tallennettu(*this, QStringLiteral("22"), QStringLiteral("1"), QStringLiteral("1"));
    // The helper gave the ledger row the document's identifier, 22. There is only this one row, so
    // the statement needs no condition; 21 is exactly what the ledger counter would give next.
    jet::OpenDatabase(LaskutusTietokannanPolku)
        .Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '21'"));
    lisaaTuote(QStringLiteral("1"));
    rivi(QStringLiteral("1"), 1, 12.20);
    summat(12.20, 12.20);
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("2"));
    TallennaLaskuNyt();
    ASSERT_EQ(TallennusPeruttu, 0);
    // The document counter's 21 is still free in the table, yet the document goes past the highest
    // stored, 22, to 23. The ledger's 21 is taken, so it goes to 22.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskuntunniste = '23'")).toDoubleOr(0), 1);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Reskontratunniste = '22'")).toDoubleOr(0), 1);
}

// One changed document is asked about under four types in turn. The type decides the wording only;
// the answer No saves none of them.
TEST_F(Tallennus, LeavingAChangedDocumentAsksTheQuestionOfItsType)
{
    const struct {
        const char* tyyppi;
        const char* kysymys;
    } tapaukset[] = {
        {"lasku", "Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
        {"kuitti", "Kuittia ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
        {"tilaus", "Tilausta ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
        {"lähete", "Lähetettä ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"},
    };
    kolmenRivinLasku();
    for (const auto& t : tapaukset) {
        AsiakirjaTyyppi = QString::fromUtf8(t.tyyppi);
        LaskuaMuutettu = -1;
        forms::seams::expectMessage(QString::fromUtf8(t.kysymys), forms::vbNo);
        TarkistaTallennusNyt();
    }
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    // Nothing asked for an unchanged document; Yes saves an invoice.
    LaskuaMuutettu = 0;
    // No box is queued, so a question here would show up as unexpected. The type is then set back
    // to an invoice, since the loop ended on a delivery note.
    TarkistaTallennusNyt();
    AsiakirjaTyyppi = QStringLiteral("lasku");
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(QString::fromUtf8(tapaukset[0].kysymys), forms::vbYes);
    TarkistaTallennusNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(LaskuaMuutettu, 0);
}

// A row of 2 × 10 net at a rate of no class is refused whatever its gross
// (at -100 % it has none); the classes' rates and 0 are saved. A row that
// taxes nothing (quantity 0) may keep any rate, as a text row does.
TEST_F(Tallennus, ARowAtARateOfNoClassIsRefusedWhateverItsGross)
{
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    // Each case is one row with a unit price of 10. For example -100 % of 20 net is -20 in tax and
    // 0 gross, so a check of the gross alone would take the row for an empty one. At 22 % the row
    // is 4.40 and 24.40.
    const struct {
        double alv;
        double maara;
        bool tallennetaan;
    } tapaukset[] = {
        {-100, 2, false}, {-50, 2, false}, {150, 2, false}, {22, 2, true},
        {17, 2, true},    {8, 2, true},    {0, 2, true},    {-100, 0, true},
    };
    int tallennettuja = 0;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(::testing::Message() << t.alv << " % × " << t.maara);
        // Each case a new invoice: a saved one's number is its own.
        UusiLasku();
        jet::Database rivit = lasku->datTuoterivit->Database();
        rivit.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        const double netto = 10 * t.maara;
        const double alv = KaksDes(netto * t.alv / 100);
        // The row is inserted with its amounts worked out here, not through the window, so that
        // rates the window might not offer reach the save as stored.
        rivit.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, [a-hinta], [yhteensä mk], [netto mk], "
                                     "[alv %], [alv mk], [brutto mk]) VALUES ('Työ', ?, 10, ?, ?, ?, ?, ?)"),
                      {t.maara, netto, netto, t.alv, alv, netto + alv});
        // The row went in by SQL, so the data control must read the table again before the save
        // sees it.
        lasku->datTuoterivit->Refresh();
        summat(netto + alv, netto + alv);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        Ots1Tiedot[3][1] = vb::Variant(QStringLiteral("15.3.2007"));
        LaskuaMuutettu = -1;
        TallennusPeruttu = 0;
        if (!t.tallennetaan)
            forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti ") + LukuTekstina(t.alv)
                                        + QStringLiteral(" ei kuulu mihinkään ALV-kantaan, eikä laskua tallennettu."));
        TallennaLaskuNyt();
        EXPECT_EQ(TallennusPeruttu, t.tallennetaan ? 0 : -1);
        // The expected count grows only with the accepted cases and ends at five. A refused case
        // must therefore neither add a header nor remove one stored earlier.
        tallennettuja += t.tallennetaan ? 1 : 0;
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), tallennettuja);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The hook that would show the old invoices is replaced by one noting where the list stands when
// it is opened. With nothing stored the hook must not be called at all, only the box shown.
TEST_F(Tallennus, OpeningAnOldInvoiceWithoutStoredOnesSaysSo)
{
    QStringList kutsutut;
    NaytaVanhatLaskut.aseta([&] { kutsutut << AsiakirjaListaRs(QStringLiteral("Laskuntunniste")).Value().toStringOr(); });
    forms::seams::expectMessage(QStringLiteral("Ei vanhoja laskuja"));
    AvaaNapistaNyt();
    for (const char* t : {"2", "10", "9"})
        tallennettu(*this, QString::fromLatin1(t), QString::fromLatin1(t), QStringLiteral("1"));
    AvaaNapistaNyt();
    // The identifiers are texts but ordered as numbers: the list opens at 10, although 9 is the
    // last in text order and was also stored last. The single entry shows too that the first press
    // opened nothing.
    EXPECT_EQ(kutsutut, QStringList({"10"}));
}

// The commands that load other documents into the window over a changed
// one ask first; No goes on, and a Yes whose save stored nothing (No to
// its number in use) opens nothing and keeps the document to be saved.
TEST_F(Tallennus, AnOpenCommandOverAChangedDocumentWhoseSaveStoredNothingOpensNothing)
{
    QStringList avatut;
    // The hooks only note what would have been opened and load nothing. The same changed invoice
    // therefore stays in the window from one command to the next.
    NaytaVanhatLaskut.aseta([&] { avatut << QStringLiteral("vanha lasku"); });
    AvaaTilaus.aseta([&] { avatut << QStringLiteral("tilaus"); });
    AvaaLahete.aseta([&] { avatut << QStringLiteral("lähete"); });
    LataaKorjattavaksi.aseta([&](const QString& t) { avatut << QStringLiteral("korjattavaksi ") + t; });
    // Four commands with one rule in common. The last one hands a document's identifier to the
    // loader for correction, so the note includes which document it was, 1.
    const struct {
        const char* nimi;
        std::function<void()> komento;
        const char* avattu;
    } komennot[] = {
        {"Avaa vanha lasku", [] { AvaaVanhaLaskuNyt(); }, "vanha lasku"},
        {"Tilaus / Avaa", [] { AvaaTilausKomentoNyt(); }, "tilaus"},
        {"Lähete / Avaa", [] { AvaaLaheteKomentoNyt(); }, "lähete"},
        {"Luo puuttuvat reskontrarivit", [] { LuoPuuttuvatReskontrarivitNyt(); }, "korjattavaksi 1"},
    };
    // The invoice stored once and changed in the window since: its save
    // asks about its number, now in use.
    kolmenRivinLasku();
    // Stores the invoice as number 1, so that any later save of the same window meets its own
    // number in use. That is what gives the Yes below a save that can still be refused.
    TallennaLaskuNyt();
    ASSERT_EQ(TallennusPeruttu, 0);
    for (const auto& k : komennot) {
        for (const bool tallennetaan : {true, false}) {
            SCOPED_TRACE(std::string(k.nimi) + (tallennetaan ? ", Yes" : ", No"));
            avatut.clear();
            LaskuaMuutettu = -1;
            forms::seams::expectMessage(
                QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen "
                               "poistumista?"),
                tallennetaan ? forms::vbYes : forms::vbNo);
            // The second box comes only after Yes. No to it means nothing is stored, and the
            // command must then stop just as if the user had held back.
            if (tallennetaan)
                forms::seams::expectMessage(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                            forms::vbNo);
            k.komento();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(avatut, tallennetaan ? QStringList() : QStringList{QString::fromUtf8(k.avattu)});
            // After the refused save the document is whole and still marked as changed, so its
            // number and customer are checked as well as the empty list of opened ones.
            if (tallennetaan) {
                EXPECT_EQ(LaskuaMuutettu, -1);
                EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), QStringLiteral("1"));
                EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("100"));
            }
            // The cancelled save's flag is back to 0 once the command returns, so the next save or
            // command does not take itself for cancelled.
            EXPECT_EQ(TallennusPeruttu, 0);
            EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

namespace {

// The question must come from closing the window itself, not from a command. se_KytkeTallennus is
// called first, as the close reaches the save through what it connects.
TEST_F(Tallennus, ClosingTheWindowWithUnsavedChangesAsksAndNoClosesWithoutSaving)
{
    se_KytkeTallennus();
    kolmenRivinLasku();
    forms::seams::expectMessage(
        QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?"),
        forms::vbNo);
    EXPECT_TRUE(forms::Unload(*lasku));
    // The window is gone, so from here on only the database and the counter file are read, and the
    // form is not touched again.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLasku")), nullptr);
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
    EXPECT_EQ(laskuri("lsno.oma"), "");
}

TEST_F(Tallennus, AfterTheOtherCurrencyPrintTheBreakdownIsInTheCompanysCurrency)
{
    kolmenRivinLasku();
    // The amount payable shown in the print's currency, and converted back.
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("435,23"));
    // With the flag set, the shown total of 435,23 is in the other currency and
    // VastarahanLoppusumma holds the company's own, 73,20. Ledger and breakdown must both take the
    // latter, or the debt would be recorded at the print's figure.
    lasku->TulostetaanVastarahassa = -1;
    lasku->VastarahanLoppusumma = QStringLiteral("73,20");
    TallennaLaskuNyt();
    ASSERT_EQ(TallennusPeruttu, 0);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Laskutettu mk] FROM Reskontra")).toDoubleOr(0), 73.20);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Yhteensä: brutto] FROM [ALV-erittely]")).toDoubleOr(0), 73.20);
    EXPECT_DOUBLE_EQ(lasku_(QStringLiteral("SELECT [Kanta 1: brutto] FROM [ALV-erittely]")).toDoubleOr(0), 73.20);
    EXPECT_EQ(lasku_(QStringLiteral("SELECT [Vapaa teksti] FROM Reskontra")).toStringOr(), "Tulostettu vastarahassa");
    // The save reads the flag but does not clear it: the window still shows the other currency
    // afterwards.
    EXPECT_EQ(lasku->TulostetaanVastarahassa, -1);
}

} // namespace

TEST_F(Tallennus, AProposedNumberSavedElsewhereMeanwhileMovesOnToTheNextFreeWithoutAQuestion)
{
    // The reference settings are made before the new document, so that the window forms a
    // reference from its first proposal. Only then is there an old reference that has to change
    // with the number.
    asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
    asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("A"));
    UusiLasku();
    ASSERT_EQ(Ots1Tiedot[0][1].toStringOr(), "1");
    // Another workstation saved invoices 1 and 2 since the window proposed 1.
    tallennettu(*this, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    tallennettu(*this, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"));
    rivi(QString(), 1, 12.20);
    summat(12.20, 12.20);
    TallennaLaskuNyt();

    ASSERT_EQ(TallennusPeruttu, 0);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    // Number 1 was proposed and not typed, so it may change by itself: 1 and 2 are stored by now
    // and 3 is the first free. The window shows the new number as well as the table.
    EXPECT_EQ(Ots1Tiedot[0][1].toStringOr(), "3");
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskuntunniste = '3'")).toStringOr(), "3");
    // The reference formed from the number follows it.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Viitenumero FROM Reskontra WHERE Laskuntunniste = '3'")).toStringOr(),
              QStringLiteral("3") + ViitteenTarkiste(QStringLiteral("3")));
    EXPECT_EQ(laskuri("lsno.oma"), "3");
}

TEST_F(Tallennus, ATypedNumberSavedElsewhereSinceTheQuestionsIsAskedAboutAgain)
{
    // A batch run checks its numbers in the list it read at its start: one
    // saved by another workstation since is found only inside the save.
    ASSERT_TRUE(AloitaEraAjonTunnisteet());
    EraAjonMaksuehdot = jet::OpenDatabase(asiakaskortisto()).OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
    tallennettu(*this, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"));
    // No is tried first, while one document has the number, and Yes second. Had the No stored
    // anything, the count at the end would be three and not two.
    for (const int vastaus : {forms::vbNo, forms::vbYes}) {
        UusiLaskuSilmukassa();
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("7"));
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        forms::seams::expectMessage(Kaytossa, vastaus);
        TallennaLaskuNyt(Silmukassa);
        EXPECT_EQ(TallennusPeruttu, vastaus == forms::vbNo ? -1 : 0);
        // The No left the flag at -1, which must not follow into the next round.
        TallennusPeruttu = 0;
    }
    LopetaEraAjonTunnisteet();
    // No said nothing was saved; Yes saved the number although in use.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Laskunnumero = '7'")).toDoubleOr(0), 2);
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tallennus, TwoProgramsSavingAtOnceGiveEveryInvoiceItsOwnNumberWithoutAsking)
{
    // Two workstations save invoices one after another on one company
    // folder; each takes the number its window proposes.
    constexpr int Kerrat = 50;
    // The test runs in three processes: the parent starts two copies of itself, and each of them
    // comes into this branch. A copy works on the folder it is given, not on the one its own
    // fixture made.
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        // Both copies wait here until the other is ready, so their saves overlap instead of
        // running one after the other.
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            UusiLasku();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
            // No answer is queued in the copy, so a question about a number would show here as a
            // failed save or an unexpected box.
            ASSERT_EQ(TallennusPeruttu, 0) << i;
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // Reads the first column of a query as texts. The numbers are sorted by Val because they are
    // stored as text, where 10 would come before 2.
    const auto sarake = [&](const char* sql) {
        QStringList arvot;
        for (jet::Recordset rs = db.OpenRecordset(QString::fromUtf8(sql), jet::dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
            arvot << rs(0).Value().toStringOr();
        return arvot;
    };
    QStringList kaikki;
    for (int i = 1; i <= 2 * Kerrat; ++i)
        kaikki << QString::number(i);
    // No number twice and none left out.
    EXPECT_EQ(sarake("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)"), kaikki);
    EXPECT_EQ(sarake("SELECT Laskunnumero FROM Reskontra ORDER BY Val(Laskunnumero)"), kaikki);
    // The identifiers need only be unique, so they are counted as a set: 100 rows must give 100
    // different ones. The numbers above must also be without gaps.
    for (const char* sql : {"SELECT Laskuntunniste FROM Laskuotsikot", "SELECT Reskontratunniste FROM Reskontra"}) {
        const QStringList tunnisteet = sarake(sql);
        EXPECT_EQ(QSet<QString>(tunnisteet.begin(), tunnisteet.end()).size(), 2 * Kerrat) << sql;
    }
}

namespace {

// The next period of the company: a billing database of its own in the same
// folder, counting on the same counter files.
QString toinenKausi()
{
    // Built from the current company folder at each call, so a child process gets the path in the
    // folder it was given.
    return YritysKansio + QStringLiteral("laskut2027.zeb");
}

// Every box beginning with the text answered so, however many come.
void vastaaAina(const QString& alku, int vastaus)
{
    // Each answer queues the next one from its callback, so one is always waiting. Text and answer
    // are captured by value, because the callback runs long after this call has returned.
    forms::seams::expectMessage(alku, vastaus, [alku, vastaus] { vastaaAina(alku, vastaus); });
}

} // namespace

// Another period of the company saved documents since the window proposed
// its number and moved the counter they share: the proposal, free in this
// period's database, moves on past the counter without a question. A number
// the user typed is the user's, and is saved as typed.
TEST_F(Tallennus, AProposalAnotherPeriodGaveMeanwhileMovesOnPastTheCompanysCounter)
{
    struct Tapaus {
        const char* miksi;
        bool kuitti;
        const char* toisenLaskuri; // as the other period's saves left it
        const char* kirjoitettu;   // typed over the proposal, or none
        const char* tallennettu;
    };
    const Tapaus tapaukset[] = {
        {"an invoice's proposal", false, "2", nullptr, "3"},
        {"a receipt's proposal", true, "2K", nullptr, "3K"},
        {"a number typed at or below the counter", false, "5", "2", "2"},
    };
    // The other period's database is only created; its saves are played by writing the counter
    // file by hand. So the proposal is free in this database, and only the counter tells that it
    // was given.
    ASSERT_TRUE(LuoSaveTietokantaNyt(toinenKausi()));
    int tallennuksia = 0;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        const char* const tiedosto = t.kuitti ? "kuino.oma" : "lsno.oma";
        // The proposal starts from 1 in each case, whatever number the case before left in the
        // file.
        QFile::remove(yritysKansio() + QString::fromLatin1(tiedosto));
        UusiLasku();
        if (t.kuitti) {
            AsiakirjaTyyppi = QStringLiteral("kuitti");
            lasku->valitseTyyppinappi(AsiakirjaTyyppi);
            AsetaKuitinnumero();
        }
        if (!t.kirjoitettu) {
            ASSERT_EQ(Ots1Tiedot[0][1].toStringOr(), t.kuitti ? "1K" : "1");
        }
        // Written after the window has made its proposal, which is the point of the case: the
        // window shows 1, the file says 2, and the save must go on to 3 by reading the file again.
        se_KirjoitaYksiRivi(yritysKansio() + QString::fromLatin1(tiedosto), QString::fromLatin1(t.toisenLaskuri));
        if (t.kirjoitettu)
            Ots1Tiedot[0][1] = vb::Variant(QString::fromLatin1(t.kirjoitettu));
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        TallennaLaskuNyt();

        ASSERT_EQ(TallennusPeruttu, 0);
        ++tallennuksia;
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        // The document identifier runs on through invoices and receipts alike, so the count of
        // saves so far finds the document of this case.
        EXPECT_EQ(lasku_(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskuntunniste = '%1'")
                             .arg(tallennuksia))
                      .toStringOr(),
                  t.tallennettu);
        // The counter takes the number saved, even when that is lower: after the typed 2 the file
        // goes from 5 down to 2.
        EXPECT_EQ(laskuri(tiedosto), t.tallennettu);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Two workstations save at one moment, each into its own period of one
// company: two billing databases of one folder and one counter of each
// series. No number is given twice, none is left out, and each saves on
// the number the window proposed or the next past the counter. Each
// period then has gaps, and its user answers Yes to the question of them.
TEST_F(Tallennus, TwoProgramsSavingAtOnceIntoTwoPeriodsOfOneCompanyGiveNoNumberTwice)
{
    constexpr int Kerrat = 15;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        // The role decides the period, so the two copies never write the same database. What they
        // share is the folder and the counter files in it.
        LaskutusTietokannanPolku = KaksiOhjelmaa::rooli() == QLatin1String("A") ? YritysKansio + QStringLiteral("laskut.zeb")
                                                                                 : toinenKausi();
        // Numbers taken by the other period look skipped in this one. How many such questions come
        // depends on how the two programs happen to interleave, so the answer renews itself.
        vastaaAina(QStringLiteral("Välistä on jäänyt "), forms::vbYes);
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            UusiLasku();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
            ASSERT_EQ(TallennusPeruttu, 0) << i;
        }
        EXPECT_TRUE(raportit.isEmpty());
        // The answer queued for a question that did not come.
        avaaSaumat();
        return;
    }

    // Created by the parent before either copy starts; the second copy only opens it.
    ASSERT_TRUE(LuoSaveTietokantaNyt(toinenKausi()));
    for (const bool kuitti : {false, true}) {
        SCOPED_TRACE(kuitti ? "receipts" : "invoices");
        const QString sarja = kuitti ? QStringLiteral("K") : QString();
        // The stage setting makes every new document a receipt.
        if (kuitti)
            se_IniKirjoita(yritysKansio() + QStringLiteral("ketjunva.oma"), QString(), QStringLiteral("optKuitti"),
                           QStringLiteral("True"));
        // Two new copies for each series, started after the setting is written, so that they read
        // it. The first round's invoices stay in the databases, which is why the queries below
        // pick by the K.
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();

        QStringList numerot;
        for (const QString& kanta : {LaskutusTietokannanPolku, toinenKausi()}) {
            const QString ehto = kuitti ? QStringLiteral("LIKE '*K'") : QStringLiteral("NOT LIKE '*K'");
            jet::Recordset rs = jet::OpenDatabase(kanta).OpenRecordset(
                QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero ") + ehto, jet::dbOpenSnapshot);
            int kannassa = 0;
            for (; !rs.Eof(); rs.MoveNext(), ++kannassa)
                numerot << rs(0).Value().toStringOr();
            // Each database has its own 15, so neither program's documents went into the other's
            // period.
            EXPECT_EQ(kannassa, Kerrat) << kanta.toStdString();
        }
        // Val reads the leading number of the text, so 10K sorts after 9K and the list can be
        // compared with 1 to 30 in order.
        std::sort(numerot.begin(), numerot.end(),
                  [](const QString& a, const QString& b) { return vb::Val(a) < vb::Val(b); });
        QStringList kaikki;
        for (int i = 1; i <= 2 * Kerrat; ++i)
            kaikki << QString::number(i) + sarja;
        EXPECT_EQ(numerot, kaikki);
        // The shared counter ends at the highest number given, 30 or 30K, although the two periods
        // have only 15 documents each.
        EXPECT_EQ(laskuri(kuitti ? "kuino.oma" : "lsno.oma"), QString::number(2 * Kerrat) + sarja);
    }
}

// A program killed between a save's two writes, the counter and the
// commit, as a workstation whose power goes: the next save in another
// period of the company gives no number the killed one stored, and the
// counter is never behind a number stored. The killed save's number is
// left a gap at most.
TEST_F(Tallennus, AProgramKilledBetweenTheCounterAndTheCommitLeavesNoNumberToBeGivenTwice)
{
    constexpr int Tallennuksia = 2;
    // The folder is given only to the program that is to be killed; in the parent it is empty and
    // the test goes on below.
    if (const QString kansio = katkaistavana(); !kansio.isEmpty()) {
        YritysKansio = kansio;
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        int tallennettu = 0;
        // Lets the first save through and stops the second just after the counter is written, with
        // its transaction still open. There the program waits until it is killed, so the end falls
        // at the same point on each run.
        se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
            if (vaihe == QLatin1String("KirjoitaNumerolaskuri") && ++tallennettu == Tallennuksia)
                odotaTappoa();
        });
        for (int i = 0; i < Tallennuksia; ++i) {
            UusiLasku();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
        }
        // Reached only if both saves ran to their end, which means the step was never announced
        // and the test would prove nothing.
        ADD_FAILURE() << "the last save never came between its writes";
        return;
    }

    ASSERT_TRUE(LuoSaveTietokantaNyt(toinenKausi()));
    for (const bool kuitti : {false, true}) {
        SCOPED_TRACE(kuitti ? "receipts" : "invoices");
        // The stage setting makes every new document a receipt.
        if (kuitti)
            se_IniKirjoita(yritysKansio() + QStringLiteral("ketjunva.oma"), QString(), QStringLiteral("optKuitti"),
                           QStringLiteral("True"));
        // Starts this test again as the child and kills it once it waits. A fatal failure in a
        // helper ends only the helper, so this wrapper is needed to stop the test as well.
        ASSERT_NO_FATAL_FAILURE(tapaKunOdottaa(yritysKansio()));

        // The other period's save.
        const QString oma = LaskutusTietokannanPolku;
        // The parent now saves as the other period. Only the database changes; the company folder
        // and its counter file are the ones the killed program wrote to.
        LaskutusTietokannanPolku = toinenKausi();
        UusiLasku();
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        TallennaLaskuNyt();
        // Put back before the assertion, so that the path is right for the rest of the test and
        // the next round however the save went.
        LaskutusTietokannanPolku = oma;
        ASSERT_EQ(TallennusPeruttu, 0);

        const QString ehto = kuitti ? QStringLiteral("LIKE '*K'") : QStringLiteral("NOT LIKE '*K'");
        QStringList numerot;
        for (const QString& kanta : {oma, toinenKausi()})
            numerot << kyselynRivit(kanta, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero ") +
                                               ehto);
        // Numbers of both databases together: the set is smaller than the list if any number was
        // given twice. For example 1 from the killed program's first save and 3 from the other
        // period, with 2 written to the counter but never stored.
        EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size()) << numerot.join(u',').toStdString();
        double suurin = 0;
        for (const QString& n : numerot)
            suurin = std::max(suurin, vb::Val(n));
        // The counter may be ahead of the stored numbers but not behind them. Were the number
        // committed first and the counter written after, a kill between the two would leave it
        // behind, and the other period would give the number again.
        EXPECT_GE(vb::Val(laskuri(kuitti ? "kuino.oma" : "lsno.oma")), suurin);
        // The killed save is not in the file: a gap.
        EXPECT_EQ(numerot.size(), Tallennuksia) << "the first save of the killed program and the other period's";
    }
    EXPECT_TRUE(raportit.isEmpty());
}
