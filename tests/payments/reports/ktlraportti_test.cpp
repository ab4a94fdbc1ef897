/*
 * Checks the payment report as text files and as print jobs, and the list writer LuetteloLevylle
 * on its own. A test sets the paper options with kirjoitaPap or leaves their file out, puts rows
 * straight into the work database with lisaa, runs TulostaKTLraportti and reads the outcome with
 * raportti or from the Printer object. The options govern paper only; the text files are written
 * either way. The printer outlives a single test, so its jobs are cleared before each one and
 * again wherever a test counts them twice.
 */
#include "payments/reports/ktlraportti.h"

#include "payments/ktltesti.h"
#include "payments/reader/ktlrivit.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/files.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class KTLraporttiTesti : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first; the lines after it only add to that state.
        KTLtesti::SetUp();
        // The report prints this name on its second line. No such file is needed, because rows are
        // put in the database directly.
        kolvek::KTLtiedosto = QStringLiteral("c:\\pankki\\viite.ktl");
        printer::Printer().clearJobs();
    }

    // A booked payment as the proposal left it.
    static kolvek::KTLrivi maksu(const QString& viite, double markkaa, double suoritusta, double ensu)
    {
        // Columns not set below stay Null, among them the invoice number. Both dates are the same
        // here, so a test that has to tell them apart must overwrite them.
        kolvek::KTLrivi r(kolvek::ktlSarakkeita, vb::Variant::Null());
        r[kolvek::ktlViitenumero] = viite;
        r[kolvek::ktlAsiakas] = QStringLiteral("VIRTANEN");
        r[kolvek::ktlMaksupaiva] = vb::Variant::fromDate(vb::DateSerial(2025, 3, 10));
        r[kolvek::ktlKirjauspaiva] = vb::Variant::fromDate(vb::DateSerial(2025, 3, 10));
        // Callers keep markkaa equal to suoritusta plus ensu for booked rows, as in 120 = 100 +
        // 20.
        r[kolvek::ktlMarkkaa] = markkaa;
        r[kolvek::ktlSuoritustaMk] = suoritusta;
        r[kolvek::ktlEnsuksiMk] = ensu;
        r[kolvek::ktlAvoimeksiMk] = 0.0;
        return r;
    }

    // Skips the file reader and the proposal, so a test chooses freely which of the two tables a
    // payment lies in.
    void lisaa(const QString& taulu, const std::vector<kolvek::KTLrivi>& rivit)
    {
        jet::Database db = jet::OpenDatabase(kolvek::KTLapuDB);
        kolvek::se_LisaaKTLriveja(db, taulu, rivit);
    }

    // The default is the report of booked payments; ktlrapo2.txt holds the unmatched ones and
    // exists only if there are some.
    QStringList raportti(const char* nimi = "ktlrapo.txt")
    {
        return vb::readLines(yritysKansio() + QString::fromLatin1(nimi));
    }

    // Writes the paper options as "name = value" lines: "1" prints the list and "0" leaves it out.
    // Having no file at all is a case of its own, tested below.
    void kirjoitaPap(const QString& kirjatut, const QString& loytymattomat)
    {
        vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                       {QStringLiteral("chkKirjatut = ") + kirjatut, QStringLiteral("chkLoytymattomat = ") + loytymattomat});
    }
};

TEST_F(KTLraporttiTesti, AllMatchedWritesOnlyTheBookedReportWithAZeroUnmatchedLine)
{
    kirjoitaPap(QStringLiteral("0"), QStringLiteral("0"));
    // Only the first payment has a part left over as an advance, so the summary must say 2 booked
    // and 1 advance.
    lisaa(QStringLiteral("KTL"), {maksu(QStringLiteral("111"), 120, 100, 20), maksu(QStringLiteral("222"), 50, 50, 0)});
    kolvek::TulostaKTLraportti();

    const QStringList r = raportti();
    ASSERT_GE(r.size(), 10);
    EXPECT_EQ(r[0], QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan"));
    EXPECT_EQ(r[1], QStringLiteral("Tiedosto: c:\\pankki\\viite.ktl"));
    EXPECT_TRUE(r[3].startsWith(QStringLiteral("Asiakas        Lsno        ")));
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo2.txt")));
    // The summary is found from the end, because the number of payment rows moves it. The last
    // seven lines are five summary lines, an empty one and the unmatched line.
    const QString kirjattu = r[r.size() - 7];
    EXPECT_EQ(kirjattu.left(50).trimmed(), QStringLiteral("Reskontraan kirjattu suorituksia"));
    EXPECT_EQ(kirjattu.mid(50, 10), QStringLiteral("     2 kpl"));
    // 50 characters of label, 10 of count and 15 after them.
    EXPECT_EQ(kirjattu.size(), 75);
    EXPECT_EQ(r[r.size() - 3].mid(50, 10), QStringLiteral("     1 kpl"));   // advances
    EXPECT_TRUE(r[r.size() - 2].isEmpty());
    EXPECT_EQ(r.last().left(50).trimmed(), QStringLiteral("Suoritusta vastaavaa laskua ei löydy reskontrasta"));
    EXPECT_EQ(r.last().mid(50, 10), QStringLiteral("     0 kpl"));
    // Both options are "0", so nothing goes to paper although the text report was written.
    EXPECT_TRUE(printer::Printer().jobs().empty());
}

TEST_F(KTLraporttiTesti, EmptyTableStillWritesTitleHeadingsZeroSumsAndSummary)
{
    kirjoitaPap(QStringLiteral("0"), QStringLiteral("0"));
    kolvek::TulostaKTLraportti();
    const QStringList r = raportti();
    // Title, file, rule, headings, rule, rule, sums, three empty lines,
    // five summary lines, an empty line and the unmatched line.
    ASSERT_EQ(r.size(), 17);
    // With no payment rows the rule under the headings and the rule above the sums come one after
    // the other.
    EXPECT_EQ(r[4], r[2]);
    EXPECT_EQ(r[5], r[2]);
    // Either decimal separator will do, so the result doesn't depend on the locale.
    EXPECT_TRUE(r[6].contains(QStringLiteral("0,00")) || r[6].contains(QStringLiteral("0.00")));
    for (int i = 10; i < 15; ++i)
        EXPECT_EQ(r[i].mid(50, 10), QStringLiteral("     0 kpl")) << i;
}

TEST_F(KTLraporttiTesti, PaperListsFollowTheOptionsAndAMissingFilePrintsBoth)
{
    lisaa(QStringLiteral("KTL"), {maksu(QStringLiteral("111"), 100, 100, 0)});
    lisaa(QStringLiteral("Löytymättömät"), {maksu(QStringLiteral("999"), 30, 0, 0)});
    // No options file has been written yet, and that counts as both lists chosen: one job for each
    // table.
    kolvek::TulostaKTLraportti();
    EXPECT_EQ(printer::Printer().jobs().size(), 2u);
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo2.txt")));
    EXPECT_EQ(raportti("ktlrapo2.txt")[0],
              QStringLiteral("Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta"));

    // The two jobs of the first run would otherwise still be counted after the second.
    printer::Printer().clearJobs();
    kirjoitaPap(QStringLiteral("0"), QStringLiteral("0"));
    kolvek::TulostaKTLraportti();
    EXPECT_TRUE(printer::Printer().jobs().empty());
}

TEST_F(KTLraporttiTesti, AMissingOptionsFileWithNoUnmatchedPaymentsPrintsOnlyTheBookedList)
{
    // Makes sure that the fixture hasn't left an options file behind, since its absence is the
    // case under test.
    ASSERT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktlpap.oma")));
    lisaa(QStringLiteral("KTL"), {maksu(QStringLiteral("111"), 100, 100, 0)});
    kolvek::TulostaKTLraportti();
    // No "Ei tulostettavia rivejä." either: the fixture fails on a box.
    EXPECT_EQ(printer::Printer().jobs().size(), 1u);
    EXPECT_TRUE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo.txt")));
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("ktlrapo2.txt")));
}

TEST_F(KTLraporttiTesti, ThePaperReportOfBookedPaymentsIsOnePageWithItsSummary)
{
    // The page count needs only the printer, but the picture needs this tool, so the whole test is
    // skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    kirjoitaPap(QStringLiteral("1"), QStringLiteral("0"));
    std::vector<kolvek::KTLrivi> rivit;
    // 19 fixed digits and one more make full-length references. With i % 10, the last two rows
    // repeat the references of the first two.
    for (int i = 0; i < 12; ++i)
        rivit.push_back(maksu(QStringLiteral("1234567890123456789") + QString::number(i % 10), 100 + i, 100, i));
    lisaa(QStringLiteral("KTL"), rivit);
    kolvek::TulostaKTLraportti();
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    EXPECT_EQ(printer::Printer().jobs()[0].pages, 1);
    const QString pdf = printer::Printer().lastOutputFile();
    // Turns the report into a picture for viewing. Only the tool's exit code is checked, not how
    // the page looks.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("pdftoppm"),
            { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"), pdf,
                testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22kirjaa-paperi")) }),
        0);
}

TEST_F(KTLraporttiTesti, ATwentyDigitReferenceFillsTheReferenceColumnExactly)
{
    kirjoitaPap(QStringLiteral("0"), QStringLiteral("0"));
    const QString viite = QStringLiteral("12345678901234567890");
    lisaa(QStringLiteral("KTL"), {maksu(viite, 100, 100, 0)});
    kolvek::TulostaKTLraportti();
    const QStringList r = raportti();
    // The column's place is taken from the heading line, so the test holds even if columns before
    // it change width.
    const int alku = int(r[3].indexOf(QStringLiteral("Viite")));
    ASSERT_GT(alku, 0);
    EXPECT_EQ(r[5].mid(alku, 22), viite + QStringLiteral("  "));
}

// On paper every column of the booked payments lies on the page, and a
// 20-digit reference prints whole.
TEST_F(KTLraporttiTesti, ThePaperReportFitsTheColumnsOnThePageAndPrintsEveryReferenceWhole)
{
    kirjoitaPap(QStringLiteral("1"), QStringLiteral("0"));
    const QString viitteet[] = {QStringLiteral("12345678901234567890"), QStringLiteral("88888888888888888888"),
                                QStringLiteral("12344")};
    std::vector<kolvek::KTLrivi> rivit;
    for (const QString& v : viitteet) {
        // Large amounts, a 13-character name and a 7-digit invoice number make the columns wide,
        // which is where text could run over the page edge.
        kolvek::KTLrivi r = maksu(v, 123456.78, 123456.78, 0);
        r[kolvek::ktlAsiakas] = QStringLiteral("KATAJAINEN JU");
        r[kolvek::ktlLaskunnumero] = QStringLiteral("1234567");
        rivit.push_back(r);
    }
    lisaa(QStringLiteral("KTL"), rivit);
    // Must come before the report, so that only its own drawing is measured.
    printer::Printer().clearRecording();
    kolvek::TulostaKTLraportti();
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    const double leveys = printer::Printer().ScaleWidth();
    int tekstit = 0;
    for (const printer::RecordedOp& op : printer::Printer().recorded()) {
        if (op.kind != printer::RecordedOp::Text)
            continue;
        ++tekstit;
        // x2 is the right edge of the text. The small allowance absorbs rounding in floating-point
        // positions.
        EXPECT_LE(op.x2, leveys + 1e-6) << qPrintable(op.text) << " " << op.x << ".." << op.x2;
    }
    // Guards against an empty recording, with which the loop above would pass without checking
    // anything.
    EXPECT_GT(tekstit, 30);
    for (const QString& v : viitteet)
        EXPECT_EQ(printer::Printer().recordedText(v).size(), 1u) << qPrintable(v);

    // An optional picture for viewing: made only if the environment variable names a folder and
    // the tool is found. Its outcome doesn't affect the test.
    const QString kuvat = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kuvat.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                           QStringLiteral("-singlefile"), printer::Printer().lastOutputFile(),
                           kuvat + QStringLiteral("/ktlraportti")});
}

// With the ledger setting the report shows the payer's payment date, else
// the bank's booking date.
TEST_F(KTLraporttiTesti, TheSettingChoosesThePaymentDateOrTheBookingDateOfTheReport)
{
    kirjoitaPap(QStringLiteral("0"), QStringLiteral("0"));
    kolvek::KTLrivi rivi = maksu(QStringLiteral("111"), 100, 100, 0);
    // The two dates are set a day apart, so the one printed shows which column it came from.
    rivi[kolvek::ktlMaksupaiva] = vb::Variant::fromDate(vb::DateSerial(2025, 3, 11));
    rivi[kolvek::ktlKirjauspaiva] = vb::Variant::fromDate(vb::DateSerial(2025, 3, 12));
    lisaa(QStringLiteral("KTL"), {rivi});
    // The same table is reported twice with only the setting changed. The text file has to be
    // replaced on the second run, or the first run's date would be found in it.
    for (const auto& [asetus, odotettu, vaara] :
         {std::tuple{"kyllä", "11.3.2025", "12.3.2025"}, std::tuple{"ei", "12.3.2025", "11.3.2025"}}) {
        SCOPED_TRACE(asetus);
        asetaRs(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"), QString::fromUtf8(asetus));
        kolvek::TulostaKTLraportti();
        const QStringList r = raportti();
        ASSERT_GE(r.size(), 6);
        // The heading reads the same under both settings; only the date below it changes.
        const int alku = int(r[3].indexOf(QStringLiteral("Maksupäivä")));
        ASSERT_GT(alku, 0);
        EXPECT_EQ(r[5].mid(alku, 10).trimmed(), QString::fromUtf8(odotettu)) << r[5].toStdString();
        EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QString::fromUtf8(vaara)));
    }
}

// The text list's title line is the column lists' title of its key; the
// windows' captions as the windows give them, no date and no period title.
TEST_F(KTLraporttiTesti, TheTextListTitleIsTheListTitleOfItsKey)
{
    const struct {
        const char* avain;
        const char* otsikko;   // "" for no title line
    } tapaukset[] = {
        {"KTLlöytymättömät", "Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta"},
        {"KTLtuplat", "Reskontraan kirjaamattomat, syy: sama viite esiintyi useammin kuin kerran"},
        {"kaikki", "Reskontratapahtumien luettelo"},
        {"avoimet", "Avoimet laskut"},
        {"avoimet-per-pvm", "Avoimet laskut per pvm"},
        {"erääntyneet", "Erääntyneet laskut"},
        {"suoritukset", "Suoritukset 1.3.-31.3.2025"},
        {"myöhäiset", "Myöhässä maksetut"},
        {"osoitteet", "Osoiteluettelo"},
        {"as.myyntitilasto", "Asiakaskohtainen myyntitilasto"},
        {"tuot.myyntitilasto", "Tuotekohtainen myyntitilasto"},
        {"as.kaikki", ""},
        {"hinnasto", ""},
        {"muu", ""},
    };
    // The hooks stand in for the windows that normally supply these texts. The payments title is
    // used as given, while the date and the period text must not appear in any title.
    kolvek::SuorituksetOtsikko.aseta([] { return QStringLiteral("Suoritukset 1.3.-31.3.2025"); });
    kolvek::LueRsPerustieto.aseta([](const QString&) { return QStringLiteral("31.3.2025"); });
    kolvek::JaksonOtsikko.aseta([] { return QStringLiteral("Jakso"); });
    const QString polku = yritysKansio() + QStringLiteral("lista.txt");
    jet::Database db = jet::OpenDatabase(kolvek::KTLapuDB);
    for (const auto& t : tapaukset) {
        // The table is empty, so the number of lines depends only on whether there is a title.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Viitenumero FROM [Löytymättömät]"), jet::dbOpenSnapshot);
        kolvek::LuetteloLevylle(polku, QString::fromUtf8(t.avain), rs, {QStringLiteral("Viite")}, {20}, {0}, {0}, 1);
        const QStringList r = vb::readLines(polku);
        const QString otsikko = QString::fromUtf8(t.otsikko);
        // A key without a title leaves no blank line in its place: the list is one line shorter
        // and the headings move from index 2 to 1.
        ASSERT_EQ(r.size(), otsikko.isEmpty() ? 5 : 6) << t.avain;
        if (!otsikko.isEmpty()) {
            EXPECT_EQ(r[0], otsikko) << t.avain;
        }
        EXPECT_EQ(r[otsikko.isEmpty() ? 1 : 2].trimmed(), QStringLiteral("Viite")) << t.avain;
    }
}

} // namespace
