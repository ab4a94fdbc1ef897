// The payment reminder from the ledger window's menu and from the batch
// run's call: its rows, the fee and rounding block, the reminder text that
// follows the rounds, and what an accepted reminder records.

#include "reminders/documents/muistutus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "reminders/documents/rstulostetesti.h"
#include "shared/state/ohjelmatila.h"
#include "platform/printer/devices.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "support/pdfapu.h"
#include "support/raportit.h"

#include <QDir>
#include <QImage>
#include <sqlite3.h>

using namespace kolvek;

namespace {

// Kept as UTF-8 bytes because it has letters outside ASCII, so each use goes through
// QString::fromUtf8. A test that expects no question leaves this message unqueued.
const char* const Kysymys = "Hyväksytäänkö maksumuistutus?";
// The selection handed to the printout as an SQL condition. Rows that rivi saves without naming a
// customer match it, which is why most tests pass no customer number.
const QString Suodatin = QStringLiteral("Asiakasnumero = '1001'");

// Fixture for the reminder tests. It adds a known template and ledger rows to the base fixture, so
// that page breaks, sums and recorded rounds can be worked out by hand. The expected figures fit a
// processing date of 15.3.2025 and a yearly interest of 10 % over 365 days.
class Muistutus : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        // Seven row lines give a page seven slots, and kaksiSivua relies on that number for its
        // page breaks. A test that needs another layout calls lom with the same name again.
        lom(QStringLiteral("maksumui.lom"), "Maksumuistutus @ASIAKKAANNIMI\n@MUISTUTUSOTSIKOT\n@MUISTUTUSRIVI\n"
                                            "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                            "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n");
        perintatekstit();
    }
    void kaksiRivia()
    {
        // With 15.3.2025 as the processing date these rows are 30 and 20 days overdue, which gives
        // the interest 8,22 and 1,37 expected in the first test.
        rivi(QStringLiteral("1001"), "13.2.2025", 1000);
        rivi(QStringLiteral("1002"), "23.2.2025", 250);
    }
    // Ends a row's save with an error from the file itself.
    void estaTallennus(const char* laskunnumero)
    {
        // A connection of its own, apart from the program's. The trigger is stored in the database
        // file, so the program's later updates meet it too.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(ReskontraTietokanta).constData(), &h), SQLITE_OK);
        // RAISE(ABORT) undoes the failing UPDATE alone and leaves an open transaction open. Rows
        // updated earlier in the same transaction therefore stay changed until the program itself
        // rolls back.
        const std::string sql = std::string("CREATE TRIGGER esto BEFORE UPDATE ON Reskontra WHEN OLD.Laskunnumero = '")
                                + laskunnumero + "' BEGIN SELECT RAISE(ABORT, 'esto'); END";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // A reminder over three pages: 12 rows on a seven-slot template.
    void kaksiSivua()
    {
        for (int i = 1; i <= 12; ++i)
            rivi(QString::number(3000 + i), "5.3.2025", 100);
    }
};

} // namespace

// Takes the whole path from the menu through the question to the ledger. The amounts are chosen so
// that the total needs rounding: 1250,00 + 9,59 + 5,00 = 1264,59, which goes up to 1264,60.
TEST_F(Muistutus, TwoOverdueRowsPrintWithTheFeeTheRoundingAndTheRoundedSumAndYesRecordsThem)
{
    // Set with a decimal point, printed with a comma as 5,00.
    rs("PERINTÄKULUT", QStringLiteral("5.00"));
    // Rounds the total to the nearest 0,05, so 1264,59 gains 0,01.
    perus("PENNINPYÖRISTYS", QStringLiteral("5"));
    perus("PYÖRISTYSTEKSTI", QStringLiteral("Pyöristys"));
    kaksiRivia();
    // The answer has to be queued before the menu item is chosen, since the question comes up
    // inside choose().
    forms::seams::expectMessage(QString::fromUtf8(Kysymys), forms::vbYes);
    nayta().mnuTulostaMuistutus->choose();

    ASSERT_EQ(tyot(), 1);
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Sivu 1(1)")));
    // Interest is figured per row and rounded there: 1000 x 0,10 x 30 / 365 = 8,219, printed as
    // 8,22.
    EXPECT_EQ(rivilla(QStringLiteral("1001")),
              QStringList({"1.", "1001", "1.2.2025", "13.2.2025", "1000,00", "30", "8,22", "1008,22", "1232"}));
    // 250 x 0,10 x 20 / 365 = 1,3699, printed as 1,37.
    EXPECT_EQ(rivilla(QStringLiteral("1002")),
              QStringList({"1.", "1002", "1.2.2025", "23.2.2025", "250,00", "20", "1,37", "251,37", "1232"}));
    EXPECT_EQ(rivilla(QStringLiteral("Perintäkulut")), QStringList({"Perintäkulut", "5,00"}));
    EXPECT_EQ(rivilla(QStringLiteral("Pyöristys")), QStringList({"Pyöristys", "0,01"}));
    // The sum line has the capital, the interest and the total. The fee and the rounding are in
    // the total alone, so the first two figures do not add up to the third.
    EXPECT_EQ(rivilla(QStringLiteral("1264,60")), QStringList({"1250,00", "9,59", "1264,60"}));
    // The fee, rounding and sum lines follow one another downwards.
    double y[3] = {};
    // Each y keeps its value until its own text turns up. A missing text would leave 0, but the
    // checks above have already shown that the three lines are there.
    for (const auto& op : toimet(printer::RecordedOp::Text)) {
        y[0] = op.text == QStringLiteral("Perintäkulut") ? op.y : y[0];
        y[1] = op.text == QStringLiteral("Pyöristys") ? op.y : y[1];
        y[2] = op.text == QStringLiteral("1264,60") ? op.y : y[2];
    }
    EXPECT_LT(y[0], y[1]);
    EXPECT_LT(y[1], y[2]);
    // The fourth field is the round and the fifth the date of the reminder. The third stays at the
    // invoice's own amount: neither interest nor fee is added to it in the ledger.
    EXPECT_EQ(kirjanpito(), QStringList({"1001|1|1000|1|15.3.2025", "1002|1|250|1|15.3.2025"}));
}

// The second argument decides whether the question is asked: std::nullopt asks, "kaikille" records
// straight away. The same ledger serves both calls, so a trace left by the refused one would show
// in the second result.
TEST_F(Muistutus, NoRecordsNothingAndTheBatchCallRecordsWithoutTheQuestion)
{
    kaksiRivia();
    rivi(QStringLiteral("1003"), "15.3.2025", 70); // due today: not overdue
    rivi(QStringLiteral("1004"), nullptr, 80);     // no due date: not reminded
    const QStringList ennen = kirjanpito();
    // The raw bytes of the file are compared as well as the columns, so that a write which ends in
    // the same values is noticed too.
    const QByteArray tiedosto = lueTiedosto(ReskontraTietokanta);
    forms::seams::expectMessage(QString::fromUtf8(Kysymys), forms::vbNo);
    TulostaMuistutus(Suodatin, std::nullopt);
    EXPECT_EQ(lueTiedosto(ReskontraTietokanta), tiedosto);
    EXPECT_EQ(kirjanpito(), ennen);
    EXPECT_FALSE(tekstit().contains(QStringLiteral("1003")));
    EXPECT_FALSE(tekstit().contains(QStringLiteral("1004")));

    // No answer is queued here, because the batch call is not to ask.
    TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
    EXPECT_EQ(kirjanpito(), QStringList({"1001|1|1000|1|15.3.2025", "1002|1|250|1|15.3.2025", "1003|1|70|Null|Null",
                                         "1004|1|80|Null|Null"}));
    // The refused reminder counts as a job too: it was printed before the question was put.
    EXPECT_EQ(tyot(), 2);
}

// The round printed is the stored one plus one. Invoice 1001 stays on its first round in each
// case, while 1002 sets the text that stands below the rows.
TEST_F(Muistutus, TheRoundSetsTheNumberAndTheReminderTextBelowTheRows)
{
    lom(QStringLiteral("maksumui.lom"),
        "@PERINTÄTEKSTI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
        "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@PERINTÄTEKSTI\n");
    struct Tapaus {
        const char* karhu;
        const char* numero;
        const char* teksti;
    };
    // Stored round, printed number, text below the rows. An empty round counts as 0 and prints 1.
    // The texts end at 8 while the number goes on, so a stored 9 prints 10. with text 8.
    const Tapaus tapaukset[] = {{"", "1.", "Muistutusteksti 1"},
                                {"2", "3.", "Muistutusteksti 3"},
                                {"7", "8.", "Muistutusteksti 8"},
                                {"9", "10.", "Muistutusteksti 8"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.karhu);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The batch call records new rounds, so each case starts from an empty ledger.
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
        kanta.Close();
        rivi(QStringLiteral("1001"), "13.2.2025", 1000);
        rivi(QStringLiteral("1002"), "13.2.2025", 1000, QStringLiteral("1"), QString::fromUtf8(t.karhu));
        // Drops what the previous case printed, as the checks below read the whole recording.
        p().clearRecording();
        TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
        // value(0) gives an empty string when the row was not printed, so a missing row fails the
        // comparison instead of ending the run.
        EXPECT_EQ(rivilla(QStringLiteral("1002")).value(0), QString::fromUtf8(t.numero));
        EXPECT_EQ(rivilla(QStringLiteral("1001")).value(0), QStringLiteral("1."));
        // Above the rows no row has been printed yet.
        const QStringList kaikki = tekstit().filter(QStringLiteral("Muistutusteksti"));
        EXPECT_EQ(kaikki, QStringList({"Muistutusteksti 1", QString::fromUtf8(t.teksti)}));
    }
}

TEST_F(Muistutus, ARowWithoutAnAddressTakesTheCustomerCardsAndARowWithOneKeepsItsOwn)
{
    // Above the rows the first row's customer, below them the printout's.
    lom(QStringLiteral("maksumui.lom"), ("@ASIAKKAANNIMI\n@ASIAKKAANOSOITE\n@ASIAKKAANPAIKKA\n"
                                         + QByteArray("@MUISTUTUSRIVI\n").repeated(7)
                                         + "@ASIAKKAANOSOITE\n@ASIAKKAANPAIKKA\n")
                                            .constData());
    // Customers 1001, 1002 and 1004 share a name but differ in address, so a printed address tells
    // which card it came from. 1003 is left without a card on purpose.
    kortti(QStringLiteral("1001"), QStringLiteral("Aalto Oy"), QString(), QStringLiteral("Kuja 1"),
           QStringLiteral("00100 HELSINKI"), QString());
    kortti(QStringLiteral("1002"), QStringLiteral("Aalto Oy"), QString(), QStringLiteral("Kuja 2"),
           QStringLiteral("00200 HELSINKI"), QString());
    kortti(QStringLiteral("1004"), QStringLiteral("Aalto Oy"), QString(), QStringLiteral("Kuja 4"),
           QStringLiteral("00400 HELSINKI"), QString());
    // Every address text that a case could print, from card or row. Filtering the printout by this
    // list keeps order and repeats, so a wrong card's address would show up in the result.
    const QStringList osoitteet{"Kuja 1", "00100 HELSINKI", "Kuja 2", "00200 HELSINKI", "Kuja 4",
                                "00400 HELSINKI", "Oma tie 2", "20100 TURKU"};
    struct Tapaus {
        const char* asno;
        const char* osoite; // the ledger row's; nullptr: Null
        const char* paikka;
        // Expected address texts in printing order: first those above the rows, then those below.
        QStringList painettu;
    };
    const Tapaus tapaukset[] = {
        // An invoice entered by hand with the name alone.
        {"1001", nullptr, nullptr, {"Kuja 1", "00100 HELSINKI", "Kuja 1", "00100 HELSINKI"}},
        {"1002", "Oma tie 2", "20100 TURKU", {"Oma tie 2", "20100 TURKU", "Oma tie 2", "20100 TURKU"}},
        // No card: the name alone, as before.
        {"1003", "", nullptr, {}},
        // Half an address is the row's own.
        {"1004", nullptr, "20100 TURKU", {"20100 TURKU", "20100 TURKU"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.asno);
        const QString asno = QString::fromLatin1(t.asno);
        // Two invoices for the customer, numbered for example 1001 and 10011. The rows of earlier
        // cases may stay, since each printout selects by its own customer number.
        rivi(asno, "13.2.2025", 1000, QStringLiteral("1"), QString(), asno);
        rivi(asno + QStringLiteral("1"), "13.2.2025", 10, QStringLiteral("1"), QString(), asno);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // Sets the address on both rows at once. A nullptr in the case becomes a real Null, which
        // is not the same value as the empty string of customer 1003.
        kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan osoite] = ?, [Asiakkaan paikka] = ? "
                                     "WHERE Asiakasnumero = ?"),
                      {t.osoite ? vb::Variant(QString::fromUtf8(t.osoite)) : vb::Variant::Null(),
                       t.paikka ? vb::Variant(QString::fromUtf8(t.paikka)) : vb::Variant::Null(), vb::Variant(asno)});
        kanta.Close();
        p().clearRecording();
        TulostaMuistutus(QStringLiteral("Asiakasnumero = '") + asno + u'\'', QStringLiteral("kaikille"));
        const QStringList kaikki = tekstit();
        // The name is the same with or without a card, so customer 1003 shows that it also comes
        // from the row alone.
        EXPECT_EQ(kaikki.value(1), QStringLiteral("Aalto Oy"));
        QStringList painettu;
        for (const QString& teksti : kaikki) {
            if (osoitteet.contains(teksti))
                painettu << teksti;
        }
        EXPECT_EQ(painettu, t.painettu);
    }
    // Nothing of the card is written into the ledger.
    EXPECT_EQ(reskontra({QStringLiteral("Asiakasnumero"), QStringLiteral("Asiakkaan osoite")})
                  .filter(QStringLiteral("1001|")),
              QStringList({"1001|Null", "1001|Null"}));
    EXPECT_TRUE(raportit.isEmpty());
}

// A text of several lines pushes the row lines below it down the page, and those that no longer
// fit must not be counted as slots. Counting them would lose rows at the page breaks, or record
// rows that no letter shows.
TEST_F(Muistutus, RowLinesUnderAnInsertedTextAreNotCountedAndEveryRowPrintsAndIsRecorded)
{
    lom(QStringLiteral("maksumui.lom"), ("@PERINTÄTEKSTI\n" + QByteArray("@MUISTUTUSRIVI\n").repeated(10)).constData());
    struct Tapaus {
        const char* perint1;
        const char* perint3;
        const char* karhu; // of the first row
        // Rows put in the ledger, and the pages they should take.
        int rivit, sivut;
        // Ten days overdue, a row of 100 bears 0,27. Seven rows give 700 + 7 x 0,27 = 701,89 and
        // twenty give 2005,40. Summing unrounded interest would give 701,92 for the seven.
        const char* yhteensa;
    };
    const Tapaus tapaukset[] = {
        // Five lines over ten row lines: six slots a page.
        {"A\nB\nC\nD\nE\n", "C\n", "", 7, 3, "701,89"},
        // The first row's third round brings a five-line text from page 2
        // on: every page keeps room for it.
        {"A\n", "A\nB\nC\nD\nE\n", "2", 20, 6, "2005,40"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.karhu);
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
        kanta.Close();
        lom(QStringLiteral("perint1.lom"), t.perint1);
        lom(QStringLiteral("perint3.lom"), t.perint3);
        QStringList odotettu;
        for (int i = 1; i <= t.rivit; ++i) {
            const QString karhu = i == 1 ? QString::fromUtf8(t.karhu) : QString();
            rivi(QString::number(3000 + i), "5.3.2025", 100, QStringLiteral("1"), karhu);
            // toInt() gives 0 for an empty round, so such a row is expected at round 1, and the
            // first row of the second case at 3.
            odotettu << QStringLiteral("%1|1|100|%2|15.3.2025").arg(3000 + i).arg(karhu.toInt() + 1);
        }
        // The jobs are cleared along with the recording, so that the job count and front() below
        // concern this case alone.
        p().clearJobs();
        p().clearRecording();
        TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
        ASSERT_EQ(tyot(), 1);
        EXPECT_FALSE(p().jobs().front().killed);
        EXPECT_EQ(p().jobs().front().pages, t.sivut);
        // The total number of pages stands already on page 1, so it has to agree with the pages
        // that are really printed afterwards.
        for (int s = 1; s <= t.sivut; ++s)
            EXPECT_TRUE(tekstit(s).contains(QStringLiteral("Sivu %1(%2)").arg(s).arg(t.sivut))) << s;
        // Exactly once: a row neither drops out at a page break nor repeats on the next page.
        for (int i = 1; i <= t.rivit; ++i)
            EXPECT_EQ(tekstit().count(QString::number(3000 + i)), 1) << i;
        // Carried at the foot of page P - 1, brought forward and summed on page P.
        EXPECT_EQ(tekstit().count(QString::fromUtf8(t.yhteensa)), 3);
        EXPECT_EQ(rivilla(QString::fromUtf8(t.yhteensa), t.sivut).size(), 3);
        // Each page break has two such lines, one at the foot and one at the top of the next page:
        // 4 for three pages, 10 for six.
        EXPECT_EQ(tekstit().count(QStringLiteral("Siirtosumma")), 2 * (t.sivut - 1));
        EXPECT_EQ(kirjanpito(), odotettu);
    }
}

TEST_F(Muistutus, ADueDateThatIsNoDateOrNoOverdueRowStopsBeforePrinting)
{
    // A proper overdue row beside the faulty one. It must not be printed either, so the dates are
    // checked before the job begins.
    rivi(QStringLiteral("1000"), "13.2.2025", 10);
    rivi(QStringLiteral("1001"), "heti", 1000);
    const QStringList ennen = kirjanpito();
    forms::seams::expectMessage(QStringLiteral(
        "Laskussa 1001 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen."));
    TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
    EXPECT_EQ(tyot(), 0);
    EXPECT_EQ(kirjanpito(), ennen);

    // The row with the faulty date has to go, or it would stop the second call as well.
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    kanta.Execute(QStringLiteral("DELETE FROM Reskontra"));
    kanta.Close();
    // Due five days after the processing date, so the selection finds a row but nothing overdue.
    rivi(QStringLiteral("1002"), "20.3.2025", 10);
    forms::seams::expectMessage(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"));
    TulostaMuistutus(Suodatin, std::nullopt);
    EXPECT_EQ(tyot(), 0);
}

TEST_F(Muistutus, AFieldCodeFailureOnTheLastPageEndsThePrintoutWithoutQuestionOrRecord)
{
    // Has the name of a picture but holds plain text, so loading it as an image fails.
    const QString kuva = kirjoitaTiedosto(yritysKansio() + QStringLiteral("rikki.png"), "ei kuva");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("logot.oma"),
                     (QStringLiteral("LOGO0 = ") + kuva + QStringLiteral("\r\n")).toLatin1());
    // The picture's line comes after the seven row lines and "Perässä" after the picture. Whether
    // that word is on a page tells if the printing got past the picture there.
    lom(QStringLiteral("maksumui.lom"), "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n"
                                        "@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@MUISTUTUSRIVI\n@000 @LOGO1 @000\nPerässä\n");
    kaksiSivua();
    const QStringList ennen = kirjanpito();
    // Both ways of calling, asked and batch. No answer is queued for the asked one, since the
    // failure comes before the question.
    for (const auto& kaikille : {std::optional<QString>(), std::optional<QString>(QStringLiteral("kaikille"))}) {
        raportit.clear();
        p().clearRecording();
        TulostaMuistutus(Suodatin, kaikille);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].kutsurivi, 300);
        EXPECT_EQ(raportit[0].rutiini, QStringLiteral("TulostaMuistutusMuuttuja"));
        // Page 2 was printed to its end, while page 3 below has its page number but nothing after
        // the picture.
        EXPECT_TRUE(tekstit(2).contains(QStringLiteral("Perässä")));
        EXPECT_TRUE(tekstit(3).contains(QStringLiteral("Sivu 3(3)")));
        EXPECT_FALSE(tekstit(3).contains(QStringLiteral("Perässä")));
        // The job must be closed after the failure too, or the next printout would find it still
        // open.
        EXPECT_FALSE(p().jobOpen());
        EXPECT_EQ(kirjanpito(), ennen);
    }
    raportit.clear();
}

TEST_F(Muistutus, APrinterThatFailsEndsTheReminderWithoutQuestionOrRecord)
{
    kaksiRivia();
    const QStringList ennen = kirjanpito();
    // A copy of the working PDF printer's settings; just the name and the folder are changed.
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Rikki");
    // A plain file in the place of the folder, so no output file can be made under it.
    laite.folder = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("eikansio"), "x");
    printer::addPdfPrinter(laite);
    se_ValitseTulostin(QStringLiteral("Rikki"));
    TulostinValittu = -1;
    TulostaMuistutus(Suodatin, std::nullopt);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    EXPECT_EQ(raportit[0].kutsurivi, 287);
    EXPECT_FALSE(p().jobOpen());
    EXPECT_EQ(kirjanpito(), ennen);
    raportit.clear();
}

TEST_F(Muistutus, APrinterThatFailsWhenTheJobGoesToItEndsTheReminderWithoutQuestionOrRecord)
{
    kaksiSivua();
    const QStringList ennen = kirjanpito();
    // A folder the printer can open a job in, but whose file names are too
    // long to write: the failure comes at the end of the job, after every
    // page has been printed.
    QString kansio = tilapaisKansio();
    // Long names are built in pieces of 200 characters, because common file systems allow 255
    // bytes for one name. The last piece is cut to what is missing, and with its slash the path
    // ends at 4075 or 4076 characters, just under Linux's limit of 4096 bytes for a whole path.
    while (kansio.size() < 4075)
        kansio += QString(std::min<qsizetype>(200, 4075 - kansio.size()), u'k') + u'/';
    ASSERT_TRUE(QDir().mkpath(kansio));
    auto laite = *printer::findDevice(printer::pdfPrinterName());
    laite.name = QStringLiteral("Katkeava");
    laite.folder = kansio;
    printer::addPdfPrinter(laite);
    se_ValitseTulostin(QStringLiteral("Katkeava"));
    TulostinValittu = -1;
    TulostaMuistutus(Suodatin, std::nullopt);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].numero, 482);
    EXPECT_EQ(raportit[0].kutsurivi, 299);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("Paikka = 7: TulostaMuistutus"));
    // The recording has the third page although no finished job is counted below: the pages were
    // done before the failure.
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Sivu 3(3)")));
    EXPECT_EQ(tyot(), 0);
    EXPECT_FALSE(p().jobOpen());
    // The pointer must be back to normal after a failure as well.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_EQ(kirjanpito(), ennen);
    raportit.clear();
    se_ValitseTulostin(QString());
    // Removing the first 200-character folder takes the whole nested chain with it.
    QDir(tilapaisKansio() + QString(200, u'k')).removeRecursively();
}

// The rows of one reminder are recorded together or not at all. Otherwise the ledger would show a
// round for 1001 but none for 1002, though both stood in the same letter.
TEST_F(Muistutus, AFailedSaveOfTheSecondRowLeavesBothRowsAsTheyWere)
{
    kaksiRivia();
    const QStringList ennen = kirjanpito();
    estaTallennus("1002");
    // The batch call goes straight to recording, so the trigger is met without a question in
    // between.
    TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 299);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("Paikka = 36: TulostaMuistutus"));
    EXPECT_EQ(raportit[0].rutiini, Suodatin);
    EXPECT_EQ(kirjanpito(), ennen);
    raportit.clear();
}

TEST_F(Muistutus, AnApostropheInTheProcessingDateCannotWidenTheSelection)
{
    kaksiRivia();
    // Due after the processing date, so it could be printed only if the date condition were
    // widened.
    rivi(QStringLiteral("1003"), "1.4.2025", 70);
    // Pasted into a condition as it stands, the value would close the quote and the bracket and
    // add a comparison that is true for each row.
    rs("KÄSITTELYPÄIVÄ", QStringLiteral("1.1.2000') OR ('1' = '1"));
    TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
    EXPECT_FALSE(tekstit().contains(QStringLiteral("1003")));
    EXPECT_EQ(kirjanpito(), QStringList({"1001|1|1000|Null|Null", "1002|1|250|Null|Null", "1003|1|70|Null|Null"}));
    // The date is taken whole as a date text and fails as one, before any row.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 299);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("Paikka = 4: TulostaMuistutus"));
    EXPECT_EQ(tyot(), 0);
}

// Goes one step beyond the recorded texts: the PDF files are turned into pictures and their dark
// pixels counted, which shows whether something is really drawn on each page.
TEST_F(Muistutus, AStatementAndATwoPageReminderRenderWithInkOnEveryPage)
{
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm is not installed";
    perus("NIMI", QStringLiteral("Kolvek Testi Oy"));
    perus("OSOITE", QStringLiteral("Testikatu 1"));
    perus("PAIKKA", QStringLiteral("00100 HELSINKI"));
    perus("PUH1", QStringLiteral("09 123 4567"));
    rs("PERINTÄKULUT", QStringLiteral("5.00"));
    perus("PENNINPYÖRISTYS", QStringLiteral("5"));
    perus("PYÖRISTYSTEKSTI", QStringLiteral("Pyöristys"));
    // The letterhead shared by the statement and reminder templates.
    const char* alku = "@LASKUTTAJANNIMI\n"
                       "@LASKUTTAJANOSOITE                                    Päivämäärä          #KÄSITTELYPÄIVÄ\n"
                       "@LASKUTTAJANPAIKKA\n\n@ASIAKKAANNIMI\n\n";
    lom(QStringLiteral("tiliote.lom"),
        (QByteArray(alku) + "TILIOTE[otsikko]\n@TILIOTETEKSTI\n---\n@TILIOTEOTSIKOT\n---\n"
         + QByteArray("@TILIOTERIVI\n").repeated(8) + "\n<Viivästyskorko>  @KORKOPROSENTTI\n")
            .constData());
    lom(QStringLiteral("tiliotxt.lom"), "Avoimet laskunne @KÄSITTELYPÄIVÄ, suoritukset @SUORITUSTENPÄIVÄ asti.\n");
    lom(QStringLiteral("maksumui.lom"),
        (QByteArray(alku) + "MAKSUMUISTUTUS[otsikko]\n---\n@MUISTUTUSOTSIKOT\n---\n@000MUISTUTUSRIVI\n\n\n\n\n"
         + "@000MUISTUTUSRIVI\n" + QByteArray("@MUISTUTUSRIVI\n").repeated(8)
         + "\n@PERINTÄTEKSTI\n@000 Kiitos! @000\n")
            .constData());
    lom(QStringLiteral("perint1.lom"), "Pyydämme maksamaan erääntyneet laskut. Tiedustelut @LASKUTTAJANPUH1.\n");
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    rivi(QStringLiteral("1002"), "23.2.2025", 250);
    // A row without a due date is not reminded, so the reminder below has 12 rows: the two above
    // and the ten added later.
    rivi(QStringLiteral("ENSU"), nullptr, -50, QStringLiteral("7"));
    // Printed before the ten further rows are saved, so the statement stays on one page.
    TulostaTiliote(Suodatin);
    for (int i = 0; i < 10; ++i)
        rivi(QString::number(3000 + i), "5.3.2025", 100 + i);
    TulostaMuistutus(Suodatin, QStringLiteral("kaikille"));
    ASSERT_EQ(tyot(), 2);
    EXPECT_EQ(p().jobs()[0].pages, 1);
    EXPECT_EQ(p().jobs()[1].pages, 2);
    // Runs on over both jobs, so that the pictures become sivu1.png to sivu3.png and none
    // overwrites another.
    int n = 0;
    for (const auto& tyo : p().jobs()) {
        for (int s = 1; s <= tyo.pages; ++s) {
            const QString png = tilapaisKansio() + QStringLiteral("sivu%1.png").arg(++n);
            const QImage kuva = pdfapu::renderoi(tyo.file, s, 100, png);
            ASSERT_FALSE(kuva.isNull());
            // Pixels darker than the middle of the grey scale. A blank page would give 0, far
            // below the limit of 500.
            int musta = 0;
            for (int y = 0; y < kuva.height(); ++y)
                for (int x = 0; x < kuva.width(); ++x)
                    musta += qGray(kuva.pixel(x, y)) < 128 ? 1 : 0;
            EXPECT_GT(musta, 500) << png.toStdString();
        }
    }
}
