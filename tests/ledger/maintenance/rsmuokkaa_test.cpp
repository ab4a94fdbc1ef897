// The ledger's maintenance on a real billing database: paid invoices pruned
// before a date, the date check's report (also with another workstation
// holding it) and the two-digit years, with the clock at 10.3.2025.

#include "ledger/maintenance/rsmuokkaa.h"

#include "ledger/payments/suoritustesti.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/notepad.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/system/tyolukko.h"
#include "support/kansiot.h"
#include "support/lapsiohjelma.h"
#include "support/linkit.h"

#include <QFile>
#include <sqlite3.h>

using namespace kolvek;

namespace {

// A test adds its rows with rivi, runs one maintenance command, then reads the ledger back with
// tunnisteet or the report at raportti(). ReskontraTietokanta is the one database path used
// throughout.
class RsMuokkaa : public testtuki::SuoritusTesti {
protected:
    void SetUp() override
    {
        // The base runs first so that the time set next is the one the test sees. The report's
        // heading is compared down to 9:30:00, and the pruning dialog's proposal of 31.12.2024 is
        // checked under this clock as well.
        SuoritusTesti::SetUp();
        vb::setNow(vb::DateSerial(2025, 3, 10) + vb::TimeSerial(9, 30, 0));
        se_KytkeRsMuokkaa();
    }
    void TearDown() override
    {
        // The fixed time is undone here so that no later test in the same process still sees
        // 10.3.2025.
        vb::resetClock();
        SuoritusTesti::TearDown();
    }

    // A ledger row: its identifier, its invoice's, number, state, open
    // amount, last payment date; `muut` sets other columns.
    void rivi(const char* tunniste, const char* lasku, const char* numero, const char* tila, double avoinna,
              const char* maksettu, const QList<QPair<QString, QString>>& muut = {})
    {
        // Names and values are two parallel lists of nine: index i in one belongs to index i in
        // the other, so a column added here needs its value at the same place in `arvot`.
        QStringList sarakkeet{QStringLiteral("Reskontratunniste"), QStringLiteral("Laskuntunniste"),
                              QStringLiteral("Laskunnumero"),      QStringLiteral("Tila"),
                              QStringLiteral("[Avoinna mk]"),      QStringLiteral("[Laskutettu mk]"),
                              QStringLiteral("[Laskun pvm]"),      QStringLiteral("[Eräpäivä]"),
                              QStringLiteral("[Viimeisin suorituspäivä]")};
        // The billed amount is 100 and the dates are 1.10.2024 and 15.10.2024 unless `muut`
        // replaces them. An empty `maksettu` is stored as Null, not as an empty text.
        QList<vb::Variant> arvot{QString::fromUtf8(tunniste), QString::fromUtf8(lasku), QString::fromUtf8(numero),
                                 QString::fromUtf8(tila),     avoinna,                  100.0,
                                 QStringLiteral("1.10.2024"), QStringLiteral("15.10.2024"),
                                 *maksettu ? vb::Variant(QString::fromUtf8(maksettu)) : vb::Variant::Null()};
        for (const auto& [s, a] : muut) {
            // The brackets allow names with spaces and make the name match the bracketed ones
            // above. A column listed above without brackets, such as Tila, would not be found here
            // and would enter the statement twice, so it is set by its own parameter.
            const QString sarake = u'[' + s + u']';
            const qsizetype i = sarakkeet.indexOf(sarake);
            // A column already listed has its value replaced in place: Eräpäivä with "heti" is
            // found at index 7 and takes the place of "15.10.2024".
            if (i >= 0) {
                arvot[i] = vb::Variant(a);
                continue;
            }
            // A column not listed, such as Karhupäivä, is added to the end of both lists, which
            // keeps them equally long.
            sarakkeet << sarake;
            arvot << vb::Variant(a);
        }
        // One placeholder for each column, so nine plus the added ones. The values are bound,
        // which lets texts that are no dates go into the date columns as they stand.
        QStringList paikat;
        for (int i = 0; i < sarakkeet.size(); ++i)
            paikat << QStringLiteral("?");
        jet::OpenDatabase(ReskontraTietokanta)
            .Execute(QStringLiteral("INSERT INTO Reskontra (") + sarakkeet.join(u',') + QStringLiteral(") VALUES (")
                         + paikat.join(u',') + u')',
                     arvot);
    }

    // Reads the table again on each call, so the answer is what the command left behind and not a
    // list kept by the test.
    static QStringList tunnisteet()
    {
        QStringList t;
        jet::Recordset rs = jet::OpenDatabase(ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs(0).Value().toStringOr();
        return t;
    }

    // This must be the very name the check writes to, because the tests look for the file, plant
    // links and place a lock by it.
    QString raportti() const { return yritysKansio() + QStringLiteral("~reskvir.tmp"); }

    // An expectation matches a part of the shown text: these two are only the beginnings of longer
    // prompts, whose full wording the first test compares from shownBoxes().
    static const QString Kysymys;
    static const QString Paivamaara;
};

const QString RsMuokkaa::Kysymys = QStringLiteral("Tämä toiminto poistaa reskontrasta vanhoja laskuja. ");
const QString RsMuokkaa::Paivamaara = QStringLiteral("Poistetaan reskontrasta vanhat, kokonaan maksetut laskut.");

// The edge cases of pruning before 31.12.: which rows go and which stay.
TEST_F(RsMuokkaa, PaidInvoicesBeforeTheDateGoWithTheirHistoryAndTheRestStay)
{
    rivi("1", "1", "101", "3", 0, "15.12.2024");                   // paid in full
    // This row has state 4 and 60 open, yet it goes, because it shares the invoice identifier 1
    // with the paid row above.
    rivi("2", "1", "101", "4", 60, "1.12.2024");                   // its history row
    // Rows 3, 4 and 8 share the invoice identifier 0 and the number ENSU, but only row 3 may go.
    // An advance therefore has to be removed by its own row, never by its invoice identifier.
    rivi("3", "0", "ENSU", "8", 0, "1.11.2024");                   // advance used up
    // The date is years before the limit, so only the open -150 and the state keep this row.
    rivi("4", "0", "ENSU", "7", -150, "1.1.2020");                 // advance still open
    rivi("5", "5", "105", "2", 50, "1.12.2024");                   // partly paid
    // Paid in full like row 1, but 15.1.2025 is after 31.12.2024, so the date alone keeps it.
    rivi("6", "6", "106", "3", 0, "15.1.2025");                    // paid after the date
    rivi("7", "7", "107", "1", 100, "");                           // open
    rivi("8", "0", "ENSU", "8", 0, "15.1.2025");                   // advance used after the date
    // A header for invoice 1, whose ledger rows are pruned. The count of 1 checked further down
    // shows that the purge leaves the invoice itself in place.
    jet::OpenDatabase(ReskontraTietokanta)
        .Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('1', '101')"));

    // The answers are queued before the command runs, in the order the boxes come: question, date,
    // complaint, date again, confirmation.
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectInput(Paivamaara, QStringLiteral("abc"));
    // "abc" is no date, so the dialog complains and asks again instead of ending.
    forms::seams::expectMessage(QStringLiteral("Anna päivämäärä muodossa pp.kk.vvvv"));
    forms::seams::expectInput(Paivamaara, QStringLiteral("31.12.2024"));
    forms::seams::expectMessage(QStringLiteral("Poistetaan laskut, jotka on maksettu ennen 31.12.2024\nPoistetaanko?"),
                                forms::vbYes);
    ASSERT_TRUE(PoistaMaksettuja());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());

    // Rows 1 and 2 went with invoice 1 and row 3 on its own; the other five are left.
    EXPECT_EQ(tunnisteet(), (QStringList{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(jet::OpenDatabase(ReskontraTietokanta)
                  .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot)(0)
                  .Value()
                  .toStringOr(),
              "1");
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // Two questions, two date prompts and one complaint make five. The assertion stops the test
    // before the indexes below could run past a shorter list.
    ASSERT_EQ(laatikot.size(), 5);
    EXPECT_EQ(laatikot[0].prompt,
              QStringLiteral("Tämä toiminto poistaa reskontrasta vanhoja laskuja. Huomaa, että poistetulta jaksolta et "
                             "enää saa myöhässä maksettujen listaa (korkolaskun liitteeksi) etkä avoimet-per-pvm-listaa. "
                             "Haluatko jatkaa?"));
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Poistetaan maksettuja"));
    EXPECT_EQ(laatikot[1].prompt, QStringLiteral("Poistetaan reskontrasta vanhat, kokonaan maksetut laskut.\n"
                                                 "Anna päivämäärä, jota vanhemmat poistetaan.\n"
                                                 "(Huom: avoimia ei poisteta)"));
    EXPECT_EQ(laatikot[1].title, QStringLiteral("Poistetaan maksettuja"));
    // The proposed date comes from the clock set in SetUp, so another fixed time could change this
    // expectation.
    EXPECT_EQ(laatikot[1].defaultText, QStringLiteral("31.12.2024"));
    EXPECT_EQ(laatikot[4].buttons, forms::vbYesNo | forms::vbInformation);
    EXPECT_EQ(laatikot[4].title, QStringLiteral("Poistetaan maksettuja"));
}

// A work file another command read through the ledger's connection (the
// reference-payment run's, "KTL IN '…'") while another program reads it
// (the next run on another workstation): the purge's transaction is the
// ledger's alone and commits.
TEST_F(RsMuokkaa, APurgeCommitsWhileAFileTheLedgersConnectionAttachedIsReadElsewhere)
{
    rivi("1", "1", "101", "3", 0, "15.12.2024");
    rivi("2", "2", "102", "1", 50, "");
    // The work file gets one row and is closed at the end of the block, so that the handle counted
    // later is not this one.
    const QString tyo = tilapaisKansio() + QStringLiteral("ktlapudb.tmp");
    {
        jet::Database t = jet::CreateDatabase(tyo, JetKieliasetus);
        t.Execute(QStringLiteral("CREATE TABLE KTL (Viitenumero TEXT(20))"));
        t.Execute(QStringLiteral("INSERT INTO KTL (Viitenumero) VALUES ('1')"));
        t.Close();
    }
    // The ledger window keeps the connection open.
    const jet::Database ikkuna = jet::OpenDatabase(ReskontraTietokanta);
    // The IN clause makes the ledger's connection attach the work file. The recordset is closed at
    // once, as only the attachment it leaves behind matters.
    jet::OpenDatabase(ReskontraTietokanta)
        .OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Viitenumero IN (SELECT Viitenumero FROM KTL IN ")
                           + jet::sql::quoteText(tyo) + u')',
                       jet::dbOpenSnapshot)
        .Close();
    // The ground for the whole test: the file is still held although the recordset is closed.
    // Without this the purge would meet no foreign file and prove nothing.
    ASSERT_EQ(jet::sql::holdOn(tyo).handles, 1);

    auto lukija = jet::sql::Connection::open(tyo, false, true);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(lukija->handle(), "SELECT * FROM KTL", -1, &st, nullptr), SQLITE_OK);
    // One step returns the table's only row and leaves the statement unfinished, and SQLite keeps
    // its read lock for as long as that lasts.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    ASSERT_EQ(jet::sql::holdOn(tyo).reading, 1);

    // Runs while the read above is still open. The result 1 is the one paid invoice; row 2 is open
    // and has no payment date.
    EXPECT_EQ(fe_PoistaMaksetutEnnen(ReskontraTietokanta, QStringLiteral("31.12.2024")), 1);
    // Finalising ends the read, which is why the read count is back at 0 in the last comparison.
    // It must come before that line.
    sqlite3_finalize(st);
    EXPECT_EQ(tunnisteet(), QStringList{"2"});
    EXPECT_EQ(jet::sql::holdOn(tyo), (jet::sql::FileHold{1, 0, 0}));
}

// Three refusals in turn: No to the question, an empty date, and No to the confirmation. Only the
// last one is answered with a message.
TEST_F(RsMuokkaa, NoToTheQuestionEndsSilentlyAndNoToTheConfirmationSaysEiPoisteta)
{
    // Paid in full before the date used below, so it would be pruned if a refusal were not obeyed.
    rivi("1", "1", "101", "3", 0, "15.12.2024");
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    PoistaMaksettujaNyt();
    // shownBoxes() grows through the whole test: one box here, and three after the next round has
    // added its question and date prompt.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);

    forms::seams::expectMessage(Kysymys, forms::vbYes);
    // An empty answer to the date prompt ends the run with no complaint and no confirmation,
    // unlike the "abc" of the first test.
    forms::seams::expectInput(Paivamaara, QString());
    PoistaMaksettujaNyt();
    EXPECT_EQ(forms::seams::shownBoxes().size(), 3);

    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectInput(Paivamaara, QStringLiteral("31.12.2024"));
    // The expected text is only the end of the confirmation, which begins with the sentence naming
    // the date.
    forms::seams::expectMessage(QStringLiteral("Poistetaanko?"), forms::vbNo);
    forms::seams::expectMessage(QStringLiteral("Ei poisteta"));
    PoistaMaksettujaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tunnisteet(), QStringList{"1"});
}

// The run is one transaction: a payment date that is no date stops it
// with a report and nothing deleted, also rows that came before it.
TEST_F(RsMuokkaa, ANonDateInAPaymentDateReportsAndDeletesNothing)
{
    rivi("1", "1", "101", "3", 0, "15.12.2024");
    rivi("2", "0", "ENSU", "8", 0, "1.11.2024");
    // The non-date comes last, after two rows that qualify, so that work already begun would show
    // if it were not rolled back.
    rivi("3", "3", "103", "3", 0, "eilen");
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectInput(Paivamaara, QStringLiteral("31.12.2024"));
    forms::seams::expectMessage(QStringLiteral("Poistetaanko?"), forms::vbYes);
    PoistaMaksettujaNyt();
    EXPECT_EQ(tunnisteet(), (QStringList{"1", "2", "3"}));
    // The failure comes out as an entry in `raportit` and not as an exception from the command.
    ASSERT_EQ(raportit.size(), 1);
    // The three parts are the number of the call site, the module and the routine.
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "9601|RsMuokkaa|PoistaMaksettuja");
}

// The typed date reaches the statement as a quoted text.
TEST_F(RsMuokkaa, AQuoteInTheDateIsNoPartOfTheStatement)
{
    rivi("1", "1", "101", "3", 0, "15.12.2024");
    // Joined raw into the statement, this text would close the literal and add a condition true of
    // every row. Kept whole it is merely no date, so the call throws and row 1 stays.
    EXPECT_ANY_THROW(fe_PoistaMaksetutEnnen(ReskontraTietokanta, QStringLiteral("31.12.2024') OR ('1' = '1")));
    EXPECT_EQ(tunnisteet(), QStringList{"1"});
    // The same row goes with the plain date, which shows that it stayed above because of the text
    // and not because it did not qualify.
    EXPECT_EQ(fe_PoistaMaksetutEnnen(ReskontraTietokanta, QStringLiteral("31.12.2024")), 1);
}

// Two kinds of missing date must pass: the Null payment date that the empty argument gives, and a
// reminder date of blanks only.
TEST_F(RsMuokkaa, ACleanLedgerSaysNoErrorsAndLeavesNoReport)
{
    rivi("1", "1", "101", "1", 100, "", {{QStringLiteral("Karhupäivä"), QStringLiteral("  ")}});
    forms::seams::expectMessage(QStringLiteral("Virheitä ei löytynyt."));
    ASSERT_TRUE(KorjaaReskontra());
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // With nothing to tell there is only the message: no file is left and Notepad is not started.
    EXPECT_FALSE(QFile::exists(raportti()));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

// A check that finds nothing after one that found a due date since mended
// leaves no report, and of what stands at the report's name only the name
// goes: a file elsewhere that a link there leads to, or that has the name
// as another name, stays as it was.
TEST_F(RsMuokkaa, ACheckThatFindsNothingLeavesNoReportAndNoFileALinkThereLeadsToIsTouched)
{
    // The first check has to find something, so that a real report stands at the name when the
    // later checks run.
    rivi("6", "6", "106", "1", 100, "", {{QStringLiteral("Eräpäivä"), QStringLiteral("heti")}});
    ASSERT_TRUE(KorjaaReskontra());
    ASSERT_TRUE(QFile::exists(raportti()));
    jet::OpenDatabase(ReskontraTietokanta)
        .Execute(QStringLiteral("UPDATE Reskontra SET [Eräpäivä] = '15.10.2024' WHERE Reskontratunniste = '6'"));

    const QString muualla = tilapaisKansio() + QStringLiteral("muualla.txt");
    // In the first round the report of the earlier check stands at the name, in the next two a
    // planted link to the file elsewhere. Each round removes the name, which frees it for the
    // next.
    for (const char* laji : {"", "linkki", "kova linkki"}) {
        SCOPED_TRACE(laji);
        if (*laji) {
            kirjoitaTiedosto(muualla, "oma tiedosto\r\n");
            ASSERT_TRUE(testtuki::istuta(laji, muualla, raportti()));
        }
        forms::seams::expectMessage(QStringLiteral("Virheitä ei löytynyt."));
        ASSERT_TRUE(KorjaaReskontra());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        struct stat st;
        // lstat looks at the name itself. A test that follows links would also say "no file" of a
        // link left behind with its target gone.
        EXPECT_NE(::lstat(QFile::encodeName(raportti()).constData(), &st), 0);
        // With a hard link both names share one content, so emptying the report before removing it
        // would have emptied this file too.
        if (*laji)
            EXPECT_EQ(lueTiedosto(muualla), QByteArray("oma tiedosto\r\n"));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Row 1 has only good dates and gets no line. Row 6 gives its bad columns in another order than
// the report lists them, so the order cannot come from the insert.
TEST_F(RsMuokkaa, EachBadDateHasItsLineInColumnOrderAndTheReportOpensInNotepad)
{
    rivi("1", "1", "101", "1", 100, "");
    rivi("6", "6", "106", "1", 100, "", {{QStringLiteral("Eräpäivä"), QStringLiteral("heti")},
                                          {QStringLiteral("Laskun pvm"), QStringLiteral("1.13.2024")},
                                          {QStringLiteral("Korkolaskutettu pvm"), QStringLiteral("x")}});
    rivi("7", "7", "107", "2", 50, "huomenna");
    // All rows are taken before and after the check, which may only report and must not mend any
    // value.
    const QString ennen = kaikkiRivit().join(u'\n');
    ASSERT_TRUE(KorjaaReskontra());
    EXPECT_EQ(kaikkiRivit().join(u'\n'), ennen);
    EXPECT_EQ(vb::readLines(raportti()),
              (QStringList{
                  QStringLiteral("TARKISTUSRAPORTTI 10.3.2025 9:30:00"),
                  QString(),
                  QStringLiteral("Tietokanta = ") + ReskontraTietokanta,
                  QString(),
                  QStringLiteral("Reskontrasta löytynyt seuraavat virheet:"),
                  QString(40, u'-'),
                  QStringLiteral("Reskontratunniste 6: Päivämäärä (1.13.2024) virheellinen kentässä Laskun pvm"),
                  QStringLiteral("Reskontratunniste 6: Päivämäärä (heti) virheellinen kentässä Eräpäivä"),
                  QStringLiteral("Reskontratunniste 6: Päivämäärä (x) virheellinen kentässä Korkolaskutettu pvm"),
                  QStringLiteral("Reskontratunniste 7: Päivämäärä (huomenna) virheellinen kentässä Viimeisin suorituspäivä"),
                  QString(),
                  QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,"),
                  QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla"),
                  QStringLiteral("Näytä|KaikkiReskontratapahtumat"),
              }));
    // The start of Notepad is read from the seam's list, with the report as its target.
    const QList<forms::seams::Started> aloitetut = forms::seams::started();
    ASSERT_EQ(aloitetut.size(), 1);
    EXPECT_EQ(aloitetut[0].kind, QStringLiteral("notepad"));
    EXPECT_EQ(aloitetut[0].target, raportti());

    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("yllapito"));
    // The picture is taken only when a picture folder is given; the checks above do not depend on
    // it.
    if (!kuvat.isEmpty()) {
        forms::NotepadWindow muistio(raportti());
        muistio.resize(760, 380);
        forms::seams::screenshot(&muistio, kuvat + QStringLiteral("reskvir_tarkistus.png"));
    }
}

// The other workstation's part: holds the report while its run goes on.
TEST_F(RsMuokkaa, ACheckOnAnotherWorkstationKeepsTheReportFromThisOne)
{
    // The path comes from the parent through the environment, as the lock must be on the parent's
    // report and not on one of the child's own.
    const QString pidettava = qEnvironmentVariable("KOLVEK_RSMUOKKAA_PIDA");
    if (!pidettava.isEmpty()) {
        // The lock lives as long as this pointer, so it is held until the return below.
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(pidettava);
        ASSERT_TRUE(lukko);
        // The two marker files are the signals between the processes: ".pidetaan" says that the
        // lock is held, ".vapauta" that it may be let go.
        QFile(pidettava + QStringLiteral(".pidetaan")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(testtuki::odotaTiedostoa(pidettava + QStringLiteral(".vapauta")));
        return;
    }
    // A bad date, so that the check at the end has something to write and open.
    rivi("6", "6", "106", "1", 100, "", {{QStringLiteral("Eräpäivä"), QStringLiteral("heti")}});
    {
        // Gives the report a known content, which must survive the refused check. The block closes
        // the file before the child starts.
        vb::TextFile toisen(raportti(), vb::TextFile::Output);
        toisen.printLine(QStringLiteral("toisen raportti"));
    }
    auto lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QStringLiteral("KOLVEK_RSMUOKKAA_PIDA"), raportti()}});
    // Without this wait the check below could run before the child holds the lock, and would then
    // succeed.
    ASSERT_TRUE(testtuki::odotaTiedostoa(raportti() + QStringLiteral(".pidetaan")));
    forms::seams::expectMessage(QStringLiteral("Toinen työasema tarkistaa parhaillaan"));
    KorjaaReskontraNyt();
    EXPECT_EQ(vb::readLines(raportti()), QStringList{QStringLiteral("toisen raportti")});
    EXPECT_TRUE(forms::seams::started().isEmpty());
    QFile(raportti() + QStringLiteral(".vapauta")).open(QIODevice::WriteOnly);
    // The lock goes when the child ends, so the second check has to wait for that and not just for
    // the marker.
    testtuki::odotaLoppuun(*lapsi);

    // Once it has let go, the check runs.
    KorjaaReskontraNyt();
    // One start in all: the refused check added none.
    EXPECT_EQ(forms::seams::started().size(), 1);
    EXPECT_TRUE(vb::readLines(raportti()).contains(
        QStringLiteral("Reskontratunniste 6: Päivämäärä (heti) virheellinen kentässä Eräpäivä")));
}

TEST_F(RsMuokkaa, TwoDigitYearsBecomeFourDigitAndOthersStay)
{
    // In these cases only the years 99 and 00 are completed, after the last point or before the
    // first hyphen. 05 stays, and so does a date with slashes. In "00-05-2001" the leading 00 is
    // taken as the year 2000 and only 01 is kept of the last part, giving 2000-05-01.
    const struct {
        const char* arvo;
        const char* tulos;
    } tapaukset[] = {
        {"31.12.99", "31.12.1999"}, {"31.12.00", "31.12.2000"}, {"99-12-31", "1999-12-31"},
        {"00-12-31", "2000-12-31"}, {"00-05-2001", "2000-05-01"}, {"15.06.05", "15.06.05"},
        {"31.12.1999", "31.12.1999"}, {"2000-05-01", "2000-05-01"}, {"heti", "heti"},
        {"15/06/99", "15/06/99"},   {"01-05-2001", "01-05-2001"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_NelinumeroinenVuosi(QString::fromUtf8(t.arvo)), QString::fromUtf8(t.tulos)) << t.arvo;
}

// One row carries a date in all five columns, four of them to be rewritten and Karhupäivä with a
// year that stays.
TEST_F(RsMuokkaa, TheYearRewriteChangesEveryDateColumnOnceAndSaysNothing)
{
    rivi("1", "1", "101", "3", 0, "31.12.99",
         {{QStringLiteral("Laskun pvm"), QStringLiteral("31.12.00")},
          {QStringLiteral("Eräpäivä"), QStringLiteral("99-12-31")},
          {QStringLiteral("Korkolaskutettu pvm"), QStringLiteral("00-05-2001")},
          {QStringLiteral("Karhupäivä"), QStringLiteral("15.06.05")}});
    rivi("2", "2", "102", "1", 100, "");
    ASSERT_TRUE(Korjaa2Pvm());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Viimeisin suorituspäivä")), "31.12.1999");
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Laskun pvm")), "31.12.2000");
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Eräpäivä")), "1999-12-31");
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Korkolaskutettu pvm")), "2000-05-01");
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Karhupäivä")), "15.06.05");
    const QStringList kerran = kaikkiRivit();
    // The second run returns 0 and changes no row: a value once rewritten no longer has a
    // two-digit 99 or 00 for its year.
    EXPECT_EQ(fe_Korjaa2Pvm(ReskontraTietokanta), 0);
    EXPECT_EQ(kaikkiRivit(), kerran);
}

} // namespace
