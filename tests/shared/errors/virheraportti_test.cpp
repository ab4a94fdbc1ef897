// The error reporter: the report and its search terms for the problem window,
// the error log's entries, the fixed message of 3014, the plain error boxes
// and the listener that other subsystems' tests use.

#include "shared/errors/virheraportti.h"
#include "shared/values/paivat.h"
#include "support/virhetesti.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// This dash line closes a log entry. Tests compare it as a whole line, so both its length and its
// character count.
const QString Viiva70 = QString(70, u'-');

class Virheraportointi : public testtuki::VirheTesti {};

TEST_F(Virheraportointi, ReportOfError13ShowsSixLinesAndSearchTerms)
{
    // asetaVirhe only fills vb::Err() and throws nothing. The reporter takes number and
    // description from there, so the error has to be set before each call.
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    // The hourglass is set first so that the vbDefault check below proves that the reporter
    // changed the pointer.
    forms::setMousePointer(forms::vbHourglass);

    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    ASSERT_EQ(nakymat.size(), 1);
    // The whole text is compared, line ends and padding included. The labels are followed by six,
    // three and five spaces, so realigning them in the reporter breaks this test.
    EXPECT_EQ(nakymat[0].pulma, QStringLiteral("Type mismatch\r\n(virhe 13)\r\n\r\nKutsurivi      2008\r\n"
                                               "Moduulista   X\r\nRutiinista     Y"));
    // A plus sign joins the five groups: description, number, call site, module and routine. A
    // semicolon joins the words inside a group, so "Type mismatch" becomes "Type;mismatch".
    EXPECT_EQ(nakymat[0].url, QStringLiteral("terms=Type;mismatch+virhe;13+2008+X+Y"));
    EXPECT_EQ(forms::mousePointer(), int(forms::vbDefault));
    // The caller's handler still has its error.
    EXPECT_EQ(vb::Err().Number, 13);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("Type mismatch"));
}

TEST_F(Virheraportointi, ANegativeCallSiteKeepsItsSignAndTheTermsAreEncoded)
{
    asetaVirhe(3021, QStringLiteral("Tiedostoa ei löydy (ä)"));
    se_RaportoiVirhe(-12, QStringLiteral("euro:se_Print"), QStringLiteral("arvo=1.5,leveys=-2"));

    ASSERT_EQ(nakymat.size(), 1);
    // The minus sign takes one column of the padding: 2008 stands after six spaces, -12 after
    // five.
    EXPECT_TRUE(nakymat[0].pulma.contains(QStringLiteral("\r\nKutsurivi     -12\r\n")));
    // The parts are encoded one by one, so the joining plus signs stay bare while the colon,
    // underscore, equals sign and comma inside the parts turn into %3A, %5F, %3D and %2C. The full
    // stop and the minus sign pass unchanged.
    EXPECT_EQ(nakymat[0].url, QStringLiteral("terms=Tiedostoa;ei;l%F6ydy;%28%E4%29+virhe;3021+-12"
                                             "+euro%3Ase%5FPrint+arvo%3D1.5%2Cleveys%3D-2"));
}

TEST_F(Virheraportointi, SearchTermsArePercentEncodedInTheAnsiCodePage)
{
    // A space becomes a semicolon, and a semicolon already in the text passes as it is, so the two
    // look the same afterwards. ASCII letters, digits, full stop and hyphen also pass. Other
    // characters become % and two upper-case hex digits of their ANSI byte, for example "Ö" as
    // %D6.
    const struct {
        const char* teksti;
        const char* koodattu;
    } tapaukset[] = {
        {"Type mismatch", "Type;mismatch"},
        {"se_Print", "se%5FPrint"},
        {"ä Ö", "%E4;%D6"},
        {"(a.b-c;9)", "%28a.b-c;9%29"},
        {"100%+&=?", "100%25%2B%26%3D%3F"},
        {"€", "%80"},              // in the ANSI page
        {"ő", "%3F"},              // not in it: as "?"
        {"\u212A", "%3F"},         // the Kelvin sign lower-cases to "k"
        {"", ""},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_HakuehtoKoodaus(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.koodattu)) << t.teksti;
}

TEST_F(Virheraportointi, LogEntryIsWrittenInFull)
{
    // The arguments are day, month, year and then the time. The header prints the date without
    // leading zeros, 5.3.2026, but the time with them, 14:07:09.
    asetaKello(5, 3, 2026, 14, 7, 9);
    // Both are global program state that ends up in the header: the version date as such, the
    // company folder as the working directory.
    VersioPaiva = QStringLiteral("7.11.2007");
    YritysKansio = yritysKansio();
    // The comparison below covers the whole file, so it must not hold entries from before.
    ASSERT_FALSE(QFile::exists(fe_VirhelokinPolku()));

    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    const QString otsake = QStringLiteral("Kolvek Laskutus - virheraportti\r\n\r\n6.0-versio: 7.11.2007\r\n")
                         + QStringLiteral("App.Path: ") + ohjelmaKansio() + CrLf
                         + QStringLiteral("App.EXEName: kolvek\r\n")
                         + QStringLiteral("Työhakemisto: ") + yritysKansio() + CrLf
                         + QStringLiteral("Tulostettu: 5.3.2026\r\nKello: 14:07:09\r\n\r\n");
    // The header is built anew here, after the report. It can equal the logged one only because
    // the clock stands still.
    EXPECT_EQ(fe_VirheraportinOtsake(), otsake);
    // The header already ends in an empty line and the entry adds one more line end, so two empty
    // lines come before the problem text. If no window was shown, value(0) gives an empty item and
    // the comparison fails without an index out of range.
    EXPECT_EQ(loki(), otsake + CrLf + nakymat.value(0).pulma + CrLf + Viiva70 + CrLf);
    // ANSI on disk: "ö" is one byte.
    EXPECT_TRUE(lueTiedosto(fe_VirhelokinPolku()).contains("Ty\xF6hakemisto: "));
}

TEST_F(Virheraportointi, TwoReportsGiveTwoEntries)
{
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));
    asetaVirhe(94, QStringLiteral("Invalid use of Null"));
    se_RaportoiVirhe(304, QStringLiteral("KoRsTulosta"), QStringLiteral("TulostaSaraanMahtuen"));

    const QString teksti = loki();
    ASSERT_TRUE(teksti.endsWith(CrLf));
    // Dropping the last line end keeps split from adding an empty string at the end, so the
    // closing dash line is the last item. The check above makes sure there are two characters to
    // drop.
    const QStringList rivit = teksti.chopped(2).split(CrLf);
    // Line indexes where entries begin (the title line) and end (the dash line).
    QList<int> alut, loput;
    for (int i = 0; i < rivit.size(); ++i) {
        if (rivit[i] == QStringLiteral("Kolvek Laskutus - virheraportti"))
            alut << i;
        if (rivit[i] == Viiva70)
            loput << i;
    }
    // Comparing whole lists also proves the count: exactly two title lines, the second directly
    // after the first dash line. These are ASSERTs because the indexing below relies on both lists
    // having their items.
    ASSERT_EQ(alut, (QList<int>{0, loput.value(0) + 1}));
    ASSERT_EQ(loput, (QList<int>{alut[1] - 1, int(rivit.size()) - 1}));
    // Each search is limited to one entry, so a text that landed in the wrong entry does not pass.
    EXPECT_TRUE(rivit.mid(alut[0], loput[0]).contains(QStringLiteral("(virhe 13)")));
    EXPECT_TRUE(rivit.mid(alut[1]).contains(QStringLiteral("Rutiinista     TulostaSaraanMahtuen")));
}

TEST_F(Virheraportointi, Error3014GetsTheFixedMessageOnly)
{
    forms::seams::expectMessage(QStringLiteral("Pulma 3014. Sammuta ohjelma ja käynnistä se uudelleen, niin pääset "
                                               "jatkamaan työskentelyä."));
    // The description appears nowhere in the expected message: number 3014 alone selects the fixed
    // text.
    asetaVirhe(3014, QStringLiteral("Can't open any more tables."));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, int(forms::vbOKOnly));
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Kolvek Laskutus"));
    // The branch for 3014 skips the window as well as the log.
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_FALSE(QFile::exists(fe_VirhelokinPolku()));
}

// The entry must be on disk before the window asks anything of the user:
// ending the program from the window leaves nothing unwritten.
TEST_F(Virheraportointi, EntryIsLoggedBeforeTheWindowIsShown)
{
    // Copy of the log as it stood while the window was up. It stays empty if the hook never runs,
    // and then the checks below fail.
    QString lokiIkkunanAikana;
    pulmanAikana = [&] { lokiIkkunanAikana = loki(); };
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    ASSERT_EQ(nakymat.size(), 1);
    EXPECT_TRUE(lokiIkkunanAikana.contains(QStringLiteral("Kutsurivi      2008")));
    EXPECT_TRUE(lokiIkkunanAikana.endsWith(Viiva70 + CrLf));
    // Nothing is added to the log after the window has closed.
    EXPECT_EQ(loki(), lokiIkkunanAikana);
}

// A program part running without the shell's window still shows the
// report, and logs it.
TEST_F(Virheraportointi, WithoutTheWindowTheReportGoesToAPlainBox)
{
    // With the hooks cleared the reporter has no window to call and must fall back to a message
    // box.
    TyhjennaKoukut();
    forms::setMousePointer(forms::vbHourglass);
    // Same layout as in the window, but the lines end in a bare \n instead of \r\n.
    forms::seams::expectMessage(QStringLiteral("Type mismatch\n(virhe 13)\n\nKutsurivi      2008\n"
                                               "Moduulista   X\nRutiinista     Y"));
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));

    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Pulma"));
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, int(forms::vbExclamation));
    EXPECT_EQ(forms::mousePointer(), int(forms::vbDefault));
    EXPECT_TRUE(loki().contains(QStringLiteral("Rutiinista     Y")));
    EXPECT_EQ(vb::Err().Number, 13);
}

TEST_F(Virheraportointi, AFailingHandlerIsReportedUnderItsCallSite)
{
    // No error is set up here: the text is not a date, so the conversion fails inside fe_5pvm,
    // whose own handler reports it and gives an empty string.
    EXPECT_EQ(fe_5pvm(QStringLiteral("ei päivä")), QString());

    ASSERT_EQ(nakymat.size(), 1);
    EXPECT_TRUE(nakymat[0].pulma.contains(QStringLiteral("Kutsurivi      9309\r\nModuulista   EuroBasYht2\r\n"
                                                         "Rutiinista     fe_5pvm")));
    EXPECT_TRUE(nakymat[0].url.endsWith(QStringLiteral("+9309+EuroBasYht2+fe%5F5pvm")));
    EXPECT_TRUE(loki().contains(QStringLiteral("Rutiinista     fe_5pvm")));
}

TEST_F(Virheraportointi, LogThatCannotBeWrittenStillShowsTheWindow)
{
    // A folder where the log file should be.
    ASSERT_TRUE(QDir().mkpath(fe_VirhelokinPolku()));
    // The log path is now a folder, so opening it for writing fails. That second failure must
    // neither stop the window nor replace error 13 as the current error.
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));
    EXPECT_EQ(nakymat.size(), 1);
    EXPECT_EQ(vb::Err().Number, 13);
}

TEST_F(Virheraportointi, ListenerTakesTheReportInstead)
{
    QList<Virheraportti> kuullut;
    se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) { kuullut.append(r); });
    asetaVirhe(13, QStringLiteral("Type mismatch"));
    se_RaportoiVirhe(2008, QStringLiteral("X"), QStringLiteral("Y"));
    // Even 3014 goes to the listener, so the listener is consulted before the fixed message is
    // chosen.
    asetaVirhe(3014, QStringLiteral("Can't open any more tables."));
    se_RaportoiVirhe(1, QStringLiteral("M"), QStringLiteral("R"));
    // The listener refers to the local list, so it has to be removed before the test returns. An
    // empty function means no listener.
    se_AsetaVirheraportinKuuntelija({});

    ASSERT_EQ(kuullut.size(), 2);
    EXPECT_EQ(kuullut[0].numero, 13);
    EXPECT_EQ(kuullut[0].kuvaus, QStringLiteral("Type mismatch"));
    EXPECT_EQ(kuullut[0].kutsurivi, 2008);
    EXPECT_EQ(kuullut[1].numero, 3014);
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_FALSE(QFile::exists(fe_VirhelokinPolku()));
}

TEST_F(Virheraportointi, PlainErrorBoxesShowTheErrorAndLogNothing)
{
    // Set once for both calls: the second box still finds error 53, so showing the first one
    // leaves the current error in place.
    asetaVirhe(53, QStringLiteral("File not found"));
    forms::seams::expectMessage(QStringLiteral("Virhe:53\nFile not found"));
    se_VirheIlmoitus(QStringLiteral("se_LueSarakeleveydet"));

    forms::setMousePointer(forms::vbHourglass);
    // The same text as the fallback box of se_RaportoiVirhe, but this route writes no log entry.
    forms::seams::expectMessage(QStringLiteral("File not found\n(virhe 53)\n\nKutsurivi      7\n"
                                               "Moduulista   M\nRutiinista     R"));
    se_RaportoiVirheViestina(7, QStringLiteral("M"), QStringLiteral("R"));

    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("se_LueSarakeleveydet"));
    EXPECT_EQ(laatikot[0].buttons, int(forms::vbExclamation));
    EXPECT_EQ(laatikot[1].title, QStringLiteral("Pulma"));
    EXPECT_EQ(laatikot[1].buttons, int(forms::vbExclamation));
    EXPECT_EQ(forms::mousePointer(), int(forms::vbDefault));
    EXPECT_FALSE(QFile::exists(fe_VirhelokinPolku()));
}

} // namespace
