// A wait for another program is shown only past a moment, once, kept alive
// a few times a second, and put back whichever way it ends; a wait met
// while another keeps the windows painted shows nothing of its own.

#include "platform/runtime/waitnotice.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Writes down what a wait asks of the windows.
class Kirjuri : public vb::WaitNoticeHandler {
public:
    void show(const vb::WaitNotice*, const QString& caption) override { loki << QStringLiteral("näytä ") + caption; }
    void keepAlive() override
    {
        loki << QStringLiteral("pidä");
        if (kesken)
            kesken();
    }
    void hide(const vb::WaitNotice*) override { loki << QStringLiteral("piilota"); }

    QStringList loki;
    std::function<void()> kesken;
};

class Odotusilmoitus : public ::testing::Test {
protected:
    void SetUp() override { vb::setWaitNoticeHandler(&kirjuri); }
    void TearDown() override
    {
        vb::setWaitNoticeHandler(nullptr);
        vb::resetWaitNoticeDelay();
    }
    Kirjuri kirjuri;
};

const QString Numerot = QStringLiteral("näytä Odotetaan, että toinen työasema vapauttaa laskunumerot…");

} // namespace

TEST_F(Odotusilmoitus, AWaitIsShownOnlyPastItsMomentAndPutBackWhicheverWayItEnds)
{
    const struct {
        const char* nimi;
        int viive;
        bool lopetetaan;   // end() before the scope ends
        bool naytetaan;
    } tapaukset[] = {
        {"ended before its moment", 3600000, false, false},
        {"past its moment, to the end of its scope", 0, false, true},
        {"past its moment, ended early", 0, true, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjuri.loki.clear();
        vb::setWaitNoticeDelay(t.viive);
        {
            vb::WaitNotice odotus(QStringLiteral("laskunumerot"));
            for (int i = 0; i < 5; ++i)
                odotus.tick();
            EXPECT_EQ(odotus.shown(), t.naytetaan);
            if (t.lopetetaan) {
                odotus.end();
                EXPECT_FALSE(odotus.shown());
                EXPECT_EQ(kirjuri.loki.count(QStringLiteral("piilota")), 1);
            }
        }
        if (!t.naytetaan) {
            EXPECT_EQ(kirjuri.loki, QStringList());
            continue;
        }
        // Shown once and put back once; kept alive at once and then a few
        // times a second, however often it is ticked.
        ASSERT_GE(kirjuri.loki.size(), 3);
        EXPECT_EQ(kirjuri.loki.first(), Numerot);
        EXPECT_EQ(kirjuri.loki.at(1), QStringLiteral("pidä"));
        EXPECT_EQ(kirjuri.loki.last(), QStringLiteral("piilota"));
        EXPECT_EQ(kirjuri.loki.count(Numerot), 1);
        EXPECT_EQ(kirjuri.loki.count(QStringLiteral("piilota")), 1);
    }
}

// A repaint in the middle of a wait that meets a lock of its own (a list
// reading a file another program holds) neither paints again inside the
// painting nor changes the caption; the outer wait shows what it waits for.
TEST_F(Odotusilmoitus, AWaitMetWhileAnotherPaintsShowsNothingOfItsOwn)
{
    vb::setWaitNoticeDelay(0);
    std::optional<vb::WaitNotice> sisempi;
    kirjuri.kesken = [&] {
        kirjuri.kesken = nullptr;
        sisempi.emplace(QStringLiteral("tiedoston asiakas.zoc"));
        sisempi->tick();
        EXPECT_FALSE(sisempi->shown());
        sisempi.reset();
    };
    {
        vb::WaitNotice odotus(QStringLiteral("laskunumerot"));
        odotus.tick();
    }
    EXPECT_EQ(kirjuri.loki, (QStringList{Numerot, "pidä", "piilota"}));
}

TEST_F(Odotusilmoitus, WithoutAHandlerAWaitShowsNothing)
{
    vb::setWaitNoticeHandler(nullptr);
    vb::setWaitNoticeDelay(0);
    vb::WaitNotice odotus(QStringLiteral("laskunumerot"));
    odotus.tick();
    EXPECT_FALSE(odotus.shown());
}
