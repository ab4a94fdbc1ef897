// The sales and stock counters of the cards as the entry window's documents
// move them: gross and net amounts scaled to the amount payable, the
// stock-decreasing document kind, the sibling program's marker, reversals of
// stored documents, the zeroing, and a sum past what the program holds as
// money.

#include "invoicing/saving/tallennus.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/counters/tilasto.h"
#include "registers/stock/varastonmuutosloki.h"

#include <QDir>
#include <QFile>
#include <utility>

using namespace kolvek;
using namespace testtuki;

namespace {

// Each test fills the entry window's state with a customer, rows and totals, runs the counting or
// saving code, and then reads the counters back from the card files. Tests that go through the
// helpers here hand the window's content to the counter routines directly; the others store a
// whole invoice or pass ready-made changes. The fixture's starting quantities are the base for the
// expected figures, so changing them shifts the results below. The rows collected in loki show
// which stock movements were logged, and raportit must stay empty where a test checks that nothing
// was reported.
class Tilastot : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // Both products start with 10 in Varastossa kpl and 5 in Menossa kpl, so an invoice for 2
        // pieces is expected to leave 8 and 3.
        lisaaTuote(QStringLiteral("1"), 10, 5);
        lisaaTuote(QStringLiteral("2"), 10, 5);
        asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        // The document number set here comes back in the stock log with the kind's letter in
        // front, as L17.
        Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("17"));
    }

    // Rows 100.00 and 50.00 gross, 10 % off: 135.00 payable.
    void alennettuLasku()
    {
        // The last argument is the amount of the whole row, not a unit price: 2 pieces for 100 add
        // 100 to the total of 150.
        rivi(QStringLiteral("1"), 2, 100);
        rivi(QStringLiteral("2"), 1, 50);
        summat(150, 135);
    }

    // The counters grown from the entry window, as its save hands them over.
    static void kasvataAsiakastilastoa()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        // The customer's counters are fed from the window's text and captions, so the rows and
        // totals must be in place before this call.
        KasvataAsiakastilastoa(lasku.txtAsno->text(), lasku.pnlMaaraYht->caption(), lasku.pnlNtoMkYht->caption());
    }
    // The product counters are built from the window's rows, while the kind passed in decides
    // which counters move.
    static void kasvataTuotetilastoa(const QString& laji) { KasvataTuotetilastoa(laji, fe_LaskuikkunanRivikanta()); }

    void asetus(const char* tiedosto, const QString& rivit)
    {
        // The text is written as Latin-1 with a closing line break, so a setting given without one
        // still ends its line.
        kirjoitaTiedosto(yritysKansio() + QString::fromLatin1(tiedosto), (rivit + QStringLiteral("\r\n")).toLatin1());
    }
};

// The scale is payable over gross, 135 / 150 = 0.9, which turns the rows' 100 and 50 into 90 and
// 45. Quantities are not scaled: the customer gets 2 + 1 = 3 pieces.
TEST_F(Tilastot, GrossAmountsAreScaledToTheAmountPayable)
{
    alennettuLasku();
    kasvataAsiakastilastoa();
    kasvataTuotetilastoa(QStringLiteral("lasku"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 90);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty mk")), 45);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 2);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 135);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 3);
    // Without varavahe.oma the invoice takes the goods out of stock.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 8);
    // Invoicing also consumes the promised quantity, 5 - 2 = 3, separately from the stock itself.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 3);
    // One log row is written for each product whose stock moved, carrying the quantity before, the
    // signed change and the quantity after.
    ASSERT_EQ(loki.size(), 2);
    EXPECT_EQ(loki[0].tuotenumero, "1");
    EXPECT_DOUBLE_EQ(loki[0].ennen, 10);
    EXPECT_DOUBLE_EQ(loki[0].muutos, -2);
    EXPECT_DOUBLE_EQ(loki[0].jalkeen, 8);
    EXPECT_EQ(loki[0].numero, "L17");
    EXPECT_EQ(loki[0].paivays, "1.3.2007");
    EXPECT_EQ(loki[0].tyovaihe, "lasku");
    EXPECT_EQ(loki[0].aliohjelma, "KasvataTuotetilastoa");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastot, NetModeCountsTheScaledNetAmounts)
{
    // The setting must be on disk before the counters run. With gross counting the same row would
    // give 109.80 instead of 90.
    asetus("tilatapa.oma", QStringLiteral("optNetto = True"));
    rivi(QStringLiteral("1"), 1, 122);
    // The scale still comes from the gross figures, 109.80 / 122 = 0.9, and is then applied to the
    // net amount.
    summat(122, 109.80);
    kasvataAsiakastilastoa();
    kasvataTuotetilastoa(QStringLiteral("lasku"));
    // Net 100.00 scaled by 0.9.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 90);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 90);
}

TEST_F(Tilastot, TheSiblingProgramsDocumentLeavesTheStock)
{
    // The marker holds back only the stock quantity and its log row. Sales and the promised
    // quantity move as for any other invoice, hence 3 and 90 below beside an untouched 10.
    Ots4Tiedot[2][1] = vb::Variant(SisarohjelmanMerkki);
    alennettuLasku();
    kasvataTuotetilastoa(QStringLiteral("lasku"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 3);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 90);
    EXPECT_TRUE(loki.isEmpty());
}

// With no setting, or with one that is False, the invoice decreases the stock. When both the
// delivery note and the order are switched on, the order wins.
TEST_F(Tilastot, TheStockDecreasingKindComesFromTheSettings)
{
    const struct {
        const char* rivit;
        const char* laji;
    } tapaukset[] = {
        {"", "lasku"},
        {"optLaskusta = True", "lasku"},
        {"optLahetteesta = True", "lähete"},
        {"optLahetteesta = True\r\noptTilauksesta = True", "tilaus"},
        {"optTilauksesta = False", "lasku"},
    };
    for (const auto& t : tapaukset) {
        // The table's literals are read as UTF-8 because of the ä in "lähete", while the settings
        // file itself is written as Latin-1.
        asetus("varavahe.oma", QString::fromUtf8(t.rivit));
        EXPECT_EQ(VarastoVaheneeAsiakirjasta(), QString::fromUtf8(t.laji)) << t.rivit;
    }
}

TEST_F(Tilastot, AnOrderIsPromisedAndTakenBackByTheDecreasingKind)
{
    // The order tables have to exist before the rows are inserted by hand.
    ASSERT_TRUE(LuoTilaustaulut());
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The reversal is given only a database and an identifier, so the order must be stored there
    // as well as typed into the window. Both hold 4 pieces of product 1, which lets the two
    // movements cancel out.
    db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Loppusumma) VALUES ('5', 100)"));
    db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Tuotenumero, Määrä, [brutto mk]) "
                              "VALUES ('5', '1', 4, 100)"));
    rivi(QStringLiteral("1"), 4, 100);
    summat(100, 100);
    kasvataTuotetilastoa(QStringLiteral("tilaus"));
    // Here the invoice is still the decreasing kind, so the order only raises the promised
    // quantity, 5 + 4 = 9, and taking it back returns it to 5. Neither step touches the stock or
    // the log.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 9);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 0);
    PienennaTuotetilastoaTilaus(LaskutusTietokannanPolku, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 5);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);

    // Stock taken out at the order: saving it lowers the stock, taking it
    // back raises the stock and lowers the promised quantity all the same.
    asetus("varavahe.oma", QStringLiteral("optTilauksesta = True"));
    // Now the same order takes 10 - 4 = 6 from the stock and leaves the promised quantity at 5.
    // Its reversal restores 10 but still subtracts 4 from the promised quantity, giving 1.
    kasvataTuotetilastoa(QStringLiteral("tilaus"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 6);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 5);
    PienennaTuotetilastoaTilaus(LaskutusTietokannanPolku, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Menossa kpl")), 1);
    // Only the second round moved the stock, so the log holds its save and its reversal, and the
    // reversal is at index 1.
    ASSERT_EQ(loki.size(), 2);
    EXPECT_EQ(loki[1].numero, "T5");
    EXPECT_EQ(loki[1].aliohjelma, "PienennaTuotetilastoaTilaus");
}

TEST_F(Tilastot, RowsTotallingZeroAreTakenBackAsTheyWereAdded)
{
    rivi(QStringLiteral("1"), 1, 30);
    rivi(QStringLiteral("2"), 1, -30);
    // With a total of 0 there is no payable / gross ratio to scale by, so the rows must be counted
    // at their own amounts, 30 and -30, and be reversed by the same rule.
    summat(0, 0);
    // This goes through the complete save, because the reversals below read the invoice back from
    // the database. A cancelled save would leave them nothing to reverse, hence the assertion.
    TallennaLaskuNyt();
    ASSERT_EQ(TallennusPeruttu, 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 30);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty mk")), -30);
    PienennaTuotetilastoa2(LaskutusTietokannanPolku, QStringLiteral("1"), QStringLiteral("lasku"));
    PienennaAsiakastilastoa2(LaskutusTietokannanPolku, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty mk")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 10);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 0);
    // A reversal logs its own work phase and names the document by its stored identifier rather
    // than by its invoice number.
    EXPECT_EQ(loki.last().tyovaihe, "laskun poistaminen");
    EXPECT_EQ(loki.last().numero, "L=lstunn=1");
}

TEST_F(Tilastot, AProductNumberWithAnApostropheIsCounted)
{
    lisaaTuote(QStringLiteral("O'Brien"), 3);
    rivi(QStringLiteral("O'Brien"), 1, 12.20);
    summat(12.20, 12.20);
    kasvataTuotetilastoa(QStringLiteral("lasku"));
    // The apostrophe is doubled only here, since the helper puts the number into an SQL literal;
    // the counting code is given the plain number. One piece off a stock of 3 leaves 2.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("O''Brien"), QStringLiteral("Varastossa kpl")), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastot, ZeroingTheSalesCountersAsksFirst)
{
    alennettuLasku();
    kasvataTuotetilastoa(QStringLiteral("lasku"));
    // These three select the register that the zeroing works on, so they must be set before the
    // call.
    KortistoTila = QStringLiteral("tuote");
    KortistoTietokanta = tuotekortisto();
    KortistoLahdetaulu = QStringLiteral("Tuotteet");
    // The expected question and its answer are queued before the call that shows it. No must leave
    // the counter at 90, and Yes clears the sales counters of both products while the stock stays
    // at 8.
    forms::seams::expectMessage(QStringLiteral("Nollataanko myyntitilasto?"), forms::vbNo);
    NollaaMyyntitilasto();
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 90);
    forms::seams::expectMessage(QStringLiteral("Nollataanko myyntitilasto?"), forms::vbYes);
    NollaaMyyntitilasto();
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty kpl")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 8);
    EXPECT_FALSE(KortistoRs.isNothing());
}

// Where a kill may have left a batch: nothing written, the log's commit
// made but not the card file's, the card file's made, or the batch no
// longer owed (another program finished it and removed its marks).
struct Keskeytys {
    // Also serves as the batch identifier, so it must differ between cases: the card file is kept
    // from one to the next.
    const char* nimi;
    // Null when no mark exists beforehand; otherwise the name is also the value stored in the
    // mark's Osa column.
    const char* merkitty; // the file already holding the batch's mark
    // The answer the batch's callback gives when asked whether the work is still to be done.
    bool velkaa;
    double myyty;         // product 1's Myyty kpl after the batch
    int lokirivit;
};

// The log is committed before the card file. A mark in the log therefore skips only the log row
// and still adds the 2 pieces, whereas a mark in the card file means both are done and nothing is
// written. A batch no longer owed writes nothing even though it has no marks.
TEST_F(Tilastot, ABatchReachesEachFileOnceWhereverAKillLeftIt)
{
    const Keskeytys tapaukset[] = {
        {"NothingWritten", nullptr, true, 2, 1},
        {"LogCommitted", "loki", true, 2, 0},
        {"CardFileCommitted", "tuote", true, 0, 0},
        {"NoLongerOwed", nullptr, false, 0, 0},
    };
    // The real log writer is put in place, since this test counts rows in the log file itself.
    vml_KirjaaTapahtuma.aseta(vml_KirjaaTapahtumaNyt);
    Tuotemuutos m;
    m.tuotenumero = QStringLiteral("1");
    m.myynti = true;
    m.myytyKpl = 2;
    m.myytyMk = 20;
    m.varasto = true;
    m.varastossa = -2;
    m.numero = QStringLiteral("L17");
    m.tyovaihe = QStringLiteral("lasku");
    const QString merkinta = QStringLiteral("CREATE TABLE zzKirjatut (Erä TEXT (255), Osa TEXT (255))");
    for (const Keskeytys& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Open databases are closed first so that the log file can be removed; each case then
        // starts with an empty log and a sales quantity of 0.
        jet::CloseAllDatabases();
        QFile::remove(yritysKansio() + QStringLiteral("vamuutos.log"));
        jet::OpenDatabase(tuotekortisto()).Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 0"));
        vml_AlustaVarastonmuutoslokiNyt();
        const QString era = QString::fromLatin1(t.nimi);
        if (t.merkitty) {
            // A mark has to sit in the same file as the data it vouches for, so the case picks the
            // log's database or the card file.
            jet::Database kanta = QLatin1String(t.merkitty) == QLatin1String("loki")
                                      ? VarastolokiKanta
                                      : jet::OpenDatabase(tuotekortisto());
            kanta.CreateTableIfMissing(merkinta);
            kanta.Execute(QStringLiteral("INSERT INTO zzKirjatut VALUES (?, ?)"),
                          {era, QString::fromLatin1(t.merkitty)});
        }
        const Kirjausera kirjaus{era, [&] { return t.velkaa; }};
        // Asked again, as the next opening would: nothing more.
        for (int kerta = 0; kerta < 2; ++kerta)
            KirjaaTuotemuutokset({m}, &kirjaus);
        EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), t.myyty);
        EXPECT_EQ(arvo(VarastolokinPolku, QStringLiteral("SELECT Count(*) FROM Varastonmuutokset")).toDoubleOr(-1),
                  t.lokirivit);
        // Once the marks are removed the batch could be counted again, so this belongs after the
        // last attempt.
        PoistaKirjausmerkinnat(era);
        EXPECT_EQ(arvo(tuotekortisto(), QStringLiteral("SELECT Count(*) FROM zzKirjatut")).toDoubleOr(-1), 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The rows of one save go into the log where the settings put it when the
// save's rows began, all of them beside their batch's mark: its place is
// read once a save, not once a row. A change of the paths meanwhile (the
// settings window of another workstation) is met by the next save.
TEST_F(Tilastot, TheRowsOfOneSaveGoIntoOneLogAndTheNextSaveMeetsChangedSettings)
{
    const QString muu = tilapaisKansio() + QStringLiteral("muualla/");
    ASSERT_TRUE(QDir().mkpath(muu));
    // Makes the settings change happen once, after the first row is in the log and before the
    // remaining rows of the same save.
    bool muutettu = false;
    vml_KirjaaTapahtuma.aseta([&](const QString& tuote, const QString& nimike, double ennen, double muutos,
                                  double jalkeen, const QString& numero, const QString& paivays,
                                  const QString& tyovaihe, const QString& aliohjelma) {
        vml_KirjaaTapahtumaNyt(tuote, nimike, ennen, muutos, jalkeen, numero, paivays, tyovaihe, aliohjelma);
        // std::exchange returns the old value, false for the first row and true afterwards, so
        // only the first call rewrites the setting. The log's folder follows the product file's
        // path, which is why changing TUOTTEET moves the log too.
        if (!std::exchange(muutettu, true))
            se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("TUOTTEET"),
                           muu + QStringLiteral("tuote.zup"), QString());
    });
    // Only the stock part of the change is filled in, as a log row is all these changes are needed
    // for.
    const auto muutos = [](const char* tuote, double kpl) {
        Tuotemuutos m;
        m.tuotenumero = QString::fromLatin1(tuote);
        m.varasto = true;
        m.varastossa = kpl;
        m.numero = QStringLiteral("L17");
        return m;
    };
    // Returns -1 when there is no log file, which keeps a log never created apart from one that
    // exists with no rows.
    const auto rivit = [&](const QString& kansio) {
        const QString tiedosto = kansio + QStringLiteral("vamuutos.log");
        return QFile::exists(tiedosto)
                   ? arvo(tiedosto, QStringLiteral("SELECT Count(*) FROM Varastonmuutokset")).toDoubleOr(-1)
                   : -1;
    };
    vml_AlustaVarastonmuutoslokiNyt();
    const Kirjausera kirjaus{QStringLiteral("e1"), [] { return true; }};

    // Product 1 appears twice on purpose: its two changes are logged as separate rows, giving 3
    // rows but a single mark for the batch.
    KirjaaTuotemuutokset({muutos("1", -2), muutos("2", -1), muutos("1", 3)}, &kirjaus);

    // The streamed text is evaluated only when the expectation fails, so raportit[0] is not read
    // while the list is empty.
    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    EXPECT_EQ(rivit(yritysKansio()), 3);
    EXPECT_EQ(rivit(muu), -1);
    EXPECT_EQ(arvo(yritysKansio() + QStringLiteral("vamuutos.log"),
                   QStringLiteral("SELECT Count(*) FROM zzKirjatut WHERE Osa = 'loki'"))
                  .toDoubleOr(-1),
              1);

    // The next save follows the changed path, so a product file has to be there before it starts.
    ASSERT_TRUE(QFile::copy(tuotekortisto(), muu + QStringLiteral("tuote.zup")));
    // Without a batch no mark is needed. The old log stays at 3 rows and the new one gets its
    // first.
    KirjaaTuotemuutokset({muutos("2", -1)});

    EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString();
    EXPECT_EQ(rivit(yritysKansio()), 3);
    EXPECT_EQ(rivit(muu), 1);
}

TEST_F(Tilastot, CustomersAreCountedOnceForABatch)
{
    // The callback is left empty here, so the repeat is stopped by the batch's mark alone.
    const Kirjausera kirjaus{QStringLiteral("e1"), {}};
    for (int kerta = 0; kerta < 2; ++kerta)
        KirjaaAsiakasmuutokset({{QStringLiteral("100"), 3, 30}}, &kirjaus);
    // A change without a batch is counted each time it is given: 3 + 1 = 4 pieces and 30 + 10 =
    // 40.
    KirjaaAsiakasmuutokset({{QStringLiteral("100"), 1, 10}});
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 4);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 40);
}

// A counter that the save would take past the money range keeps its value,
// with no log row for a stock so kept; the invoice stands, the card's other
// counters and the other cards take it, nothing stays owed, and the counters
// left are told in one box once every file is let go.
TEST_F(Tilastot, ACounterASaveWouldTakePastTheMoneyRangeKeepsItsValueAndIsToldAfterTheWrite)
{
    // This is 477 below the limit, so a row of 1000 pieces crosses it, and the negated value
    // crosses it downwards. Doubles are still exact at this size, so a wrongly added 1000 would
    // show in the comparisons.
    const double lahella = 922337203685000;
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = ? WHERE Tuotenumero = '1'"),
                 {vb::Variant(lahella)});
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = ? WHERE Tuotenumero = '2'"),
                 {vb::Variant(-lahella)});
    jet::OpenDatabase(asiakaskortisto())
        .Execute(QStringLiteral("UPDATE Asiakkaat SET [Ostanut kpl] = ? WHERE Numero = '100'"),
                 {vb::Variant(lahella)});
    const QString maarat = QStringLiteral("Tuotteen määrät saavat olla enintään 922 337 203 685 477.");
    bool vapaat = false;
    // The text fixes the order of the list: the customer first, then the products. The callback
    // runs while the box is up and tries a write to each of the three files, which fails if the
    // save still holds one of them.
    forms::seams::expectMessage(
        QStringLiteral("Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                       "Asiakas 100, Ostanut kpl: Asiakkaan ostot saavat olla enintään 922 337 203 685 477.\n"
                       "Tuote 1, Myyty kpl: ")
            + maarat + QStringLiteral("\nTuote 2, Varastossa kpl: ") + maarat,
        forms::vbOK, [&] {
            vapaat = toinenKirjoittaa(LaskutusTietokannanPolku) && toinenKirjoittaa(tuotekortisto())
                     && toinenKirjoittaa(asiakaskortisto());
        });
    // The helper may stop on a fatal assertion of its own, which would otherwise return only from
    // the helper and let the checks below run on an unsaved invoice.
    ASSERT_NO_FATAL_FAILURE(tallennaVirranLasku(QStringLiteral("17"), {{QStringLiteral("1"), 1000, 10},
                                                                       {QStringLiteral("2"), 1000, 20}}));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(vapaat);
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(maara(QStringLiteral("Kirjaamattomat")), 0);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), lahella);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty mk")), 10);
    // Stock may go below zero: 10 - 1000 = -990 is within the range and is stored, unlike product
    // 2's, which would pass the lower limit.
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), -990);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Myyty kpl")), 1000);
    EXPECT_DOUBLE_EQ(tuote(QStringLiteral("2"), QStringLiteral("Varastossa kpl")), -lahella);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), lahella);
    // The limit is applied counter by counter: the customer's quantity is kept, yet the amounts 10
    // + 20 = 30 are added.
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 30);
    // Product 2's stock did not change, so the only log row is product 1's.
    ASSERT_EQ(loki.size(), 1);
    EXPECT_EQ(loki[0].tuotenumero, "1");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
