// The developer's timing text and trace file.

#include "platform/runtime/clock.h"
#include "platform/runtime/textfile.h"
#include "support/virhetesti.h"
#include "shared/system/ajanotto.h"

#include <QFile>

using namespace kolvek;

namespace {

class Ajanotto : public testtuki::VirheTesti {};

TEST_F(Ajanotto, ATickCountIsShownAsHoursMinutesSecondsAndMilliseconds)
{
    // Worked through for 18423045: 5 hours take 18000000 ms, 7 minutes 420000 and 3 seconds 3000,
    // which leaves 45, shown as 045. Hours are neither padded nor wrapped at 24, as the row with
    // 100 hours shows.
    const struct {
        qint64 tikit;
        const char* teksti;
    } tapaukset[] = {
        {18423045, "5:07:03:045"},
        {0, "0:00:00:000"},
        {3599999, "0:59:59:999"},
        {360061001, "100:01:01:001"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_AikaTekstina(t.tikit), QString::fromLatin1(t.teksti)) << t.tikit;
    EXPECT_EQ(fe_AikaTekstina(18423045, u'_'), QStringLiteral("5_07_03_045"));

    // With the clock set, the stamp and the expected text are made from the same tick count,
    // though they are read one after the other.
    asetaKello(5, 3, 2026, 12);
    EXPECT_EQ(fe_Ajanotto(), fe_AikaTekstina(vb::currentTickCount()));
    EXPECT_EQ(fe_AjanottoTunnus(), fe_AikaTekstina(vb::currentTickCount(), u'_'));
}

TEST_F(Ajanotto, TimingLogIsWrittenAndOpenedByMode2)
{
    asetaKello(5, 3, 2026, 12);
    const QString tiedosto = asemaKansio() + QStringLiteral("~debug.tmp");

    // Without a mode and a log begun, nothing is kept.
    fe_Ajanotto({}, QStringLiteral("ohi"));
    // Mode 3 begins the log. Each call returns its time text, and the same text starts its log
    // line, so the expected lines are built from the return values.
    const QString alku = fe_Ajanotto(3, QStringLiteral("alku"));
    vb::advanceClock(1.5);
    const QString keski = fe_Ajanotto({}, QStringLiteral("keski"));
    // Mode 2 adds its own line first, then writes the file and opens it in Notepad.
    const QString loppu = fe_Ajanotto(2, QStringLiteral("loppu"));

    // The log's own last line end and the writer's make an empty last line.
    EXPECT_EQ(vb::readLines(tiedosto),
              (QStringList{alku + QStringLiteral(" : paikka = alku"), keski + QStringLiteral(" : paikka = keski"),
                           loppu + QStringLiteral(" : paikka = loppu"), QString()}));
    const auto alut = forms::seams::started();
    ASSERT_EQ(alut.size(), 1);
    EXPECT_EQ(alut[0].kind, QStringLiteral("notepad"));

    // Mode 2 emptied the log: a plain call writes nothing again.
    ASSERT_TRUE(QFile::remove(tiedosto));
    fe_Ajanotto({}, QStringLiteral("taas"));
    EXPECT_FALSE(QFile::exists(tiedosto));
}

TEST_F(Ajanotto, TheTraceIsWrittenOnlyWhenSwitchedOn)
{
    // The trace has the same file name as the timing log but lies in the program folder.
    const QString tiedosto = ohjelmaKansio() + QStringLiteral("~debug.tmp");
    forms::seams::expectMessage(QStringLiteral("aina"));
    se_DebugIlmoitus(QStringLiteral("aina"));

    // Invoice printing's own progress texts do not switch it on.
    TulostuksenVaihe = QStringLiteral("ipv1");
    // TulostuksenVaihe doubles as the switch: "-1" turns the trace on, and with "ipv1" these four
    // calls leave no file and no box.
    se_AvaaDebugLoki();
    se_DebugRivi(QStringLiteral("ei"));
    se_SuljeDebugLoki();
    se_DebugViesti(QStringLiteral("ei"));
    EXPECT_FALSE(QFile::exists(tiedosto));

    // Old content shows that opening the log starts it afresh: only the two new lines may remain.
    kirjoitaTiedosto(tiedosto, "vanha\r\n");
    TulostuksenVaihe = QStringLiteral("-1");
    se_AvaaDebugLoki();
    se_DebugRivi(QStringLiteral("eka"));
    se_DebugRivi(QStringLiteral("toka"));
    se_SuljeDebugLoki();
    forms::seams::expectMessage(QStringLiteral("näkyy"));
    se_DebugViesti(QStringLiteral("näkyy"));

    const QStringList rivit = vb::readLines(tiedosto);
    ASSERT_EQ(rivit.size(), 2);
    // Only the end is compared, as the line has other text before the slash.
    EXPECT_TRUE(rivit[0].endsWith(QStringLiteral(" / eka")));
    EXPECT_TRUE(rivit[1].endsWith(QStringLiteral(" / toka")));

    const auto laatikot = forms::seams::shownBoxes();
    // One box comes from se_DebugIlmoitus, which needs no switch, and one from se_DebugViesti
    // after it was turned on.
    ASSERT_EQ(laatikot.size(), 2);
    EXPECT_EQ(laatikot[0].title, QStringLiteral("Debug-viesti"));
    EXPECT_EQ(laatikot[0].buttons, int(forms::vbExclamation));
    EXPECT_EQ(laatikot[1].buttons, int(forms::vbOKOnly));
}

} // namespace
