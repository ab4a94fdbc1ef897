/*
 * Checks the date, week, deadline rule and waiting helpers on worked cases, many of them tables of
 * inputs and expected dates. pvm builds dates as serial numbers and teksti turns them into
 * d.m.yyyy text, so that both sides of a comparison have one form. Helpers that depend on today's
 * date get a clock set just before the call. Where bad input is to be reported, the test counts
 * the entries in raportit and reads the first. The last tests run se_Odota against real timers,
 * then in a separate thread against a dispatcher that records its flags.
 */
#include "shared/values/paivat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "arvotesti.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

using namespace kolvek;

namespace {

class Paivat : public testtuki::ArvoTesti {};

// Year, month, day. The result is a serial number with one unit to a day, so callers add a
// TimeSerial or a fraction such as 0.5 for the time of day.
double pvm(int v, int k, int p)
{
    return vb::DateSerial(v, k, p);
}

// Day and month come out without leading zeros, 5.3.2005 and not 05.03.2005, and the expected
// texts must be written the same way.
QString teksti(double paiva)
{
    return vb::formatDate(paiva, QStringLiteral("d.m.yyyy"));
}

} // namespace

TEST_F(Paivat, TypedDatesAreRecognisedAndInvalidOnesGiveEmpty)
{
    EXPECT_EQ(fe_tunnistapvm(QStringLiteral("5.3.05")), QStringLiteral("5.3.2005"));
    EXPECT_EQ(fe_tunnistapvm(QStringLiteral("05.03.2005")), QStringLiteral("5.3.2005"));
    // 30 is the first two-digit year read as 19xx; the DateSerial cases below have 29 as 2029.
    EXPECT_EQ(fe_tunnistapvm(QStringLiteral("1.1.30")), QStringLiteral("1.1.1930"));
    for (const char* ei : {"", "abc", "31.2.2005", "32.1.2005"})
        EXPECT_EQ(fe_tunnistapvm(QString::fromUtf8(ei)), QString()) << ei;
    EXPECT_EQ(fe_PvmTaiTyhja(QStringLiteral("5.3.2005")), QStringLiteral("5.3.2005"));
    // Month 13 is refused here, while fe_DateSerial rolls it over into the next January.
    EXPECT_EQ(fe_PvmTaiTyhja(QStringLiteral("5.13.2005")), QString());
    // A valid date comes back as the text itself, not as a date value; an invalid one gives Null,
    // where fe_PvmTaiTyhja gives an empty string.
    EXPECT_TRUE(fe_PvmTaiNull(QStringLiteral("5.3.2005")).identical(vb::Variant(QStringLiteral("5.3.2005"))));
    EXPECT_TRUE(fe_PvmTaiNull(QStringLiteral("x")).isNull());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Paivat, TodayAndTheTimeStampFollowTheClock)
{
    vb::setNow(pvm(2005, 3, 5) + vb::TimeSerial(7, 8, 9));
    EXPECT_EQ(fe_Tanaan(), QStringLiteral("5.3.2005"));
    // Each part is zero-padded, so 7:08:09 becomes 070809 and stamps sort as text in time order.
    EXPECT_EQ(fe_AikaTunniste(), QStringLiteral("20050305070809"));
    vb::setNow(pvm(2019, 12, 31) + vb::TimeSerial(23, 59, 59));
    EXPECT_EQ(fe_Tanaan(), QStringLiteral("31.12.2019"));
    EXPECT_EQ(fe_AikaTunniste(), QStringLiteral("20191231235959"));
    vb::resetClock();
    // The time is no longer fixed by the test, so only the length is checked: 8 digits of date and
    // 6 of time.
    EXPECT_EQ(fe_AikaTunniste().size(), 14);
}

TEST_F(Paivat, DateSerialWindowsTwoDigitYears)
{
    // Months and days outside their range roll over: month 13 of 2005 is January 2006, month 0 the
    // December before, day 0 the last day of the previous month. 30.2.2004 becomes 1.3. because
    // that February has 29 days.
    const struct {
        int v, k, p;
        const char* odotettu;
    } tapaukset[] = {
        {99, 12, 31, "31.12.1999"}, // bank records of 1999
        {99, 1, 1, "1.1.1999"},     {0, 1, 1, "1.1.2000"},       {29, 6, 15, "15.6.2029"},
        {30, 1, 1, "1.1.1930"},     {5, 3, 2, "2.3.2005"},       {2005, 13, 1, "1.1.2006"},
        {2005, 3, 0, "28.2.2005"},  {2005, 0, 15, "15.12.2004"}, {2004, 2, 30, "1.3.2004"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(teksti(fe_DateSerial(t.v, t.k, t.p)), QString::fromUtf8(t.odotettu)) << t.v << "-" << t.k << "-" << t.p;
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Paivat, CompactDateFormsDropTheSeparatorsAndAnInvalidDateIsReported)
{
    // Two digits of day, two of month and the last digit of the year: 05, 03, 5.
    EXPECT_EQ(fe_5pvm(QStringLiteral("5.3.2005")), QStringLiteral("05035"));
    EXPECT_EQ(fe_PvmVvkkpp(pvm(2005, 3, 5)), QStringLiteral("050305"));
    EXPECT_EQ(fe_PvmPpkkvv(pvm(2005, 3, 5)), QStringLiteral("050305"));
    // 5.3.2005 reads 050305 in both orders, so it takes 31.12.1999 to tell year-first from
    // day-first.
    EXPECT_EQ(fe_PvmVvkkpp(QStringLiteral("31.12.1999")), QStringLiteral("991231"));
    EXPECT_EQ(fe_PvmPpkkvv(QStringLiteral("31.12.1999")), QStringLiteral("311299"));
    EXPECT_TRUE(raportit.isEmpty());

    EXPECT_EQ(fe_5pvm(QStringLiteral("ei päivä")), QString());
    // An ASSERT, because the lines after it index the first report and must not run on an empty
    // list.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 9309);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("EuroBasYht2"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("fe_5pvm"));
}

TEST_F(Paivat, SecondsAreShownAsClockText)
{
    EXPECT_EQ(fe_SekunnitHHMMSS(3725), QStringLiteral("1:02:05"));
    // 90061 = 25 x 3600 + 61: the hours go on past 24 instead of wrapping into days.
    EXPECT_EQ(fe_SekunnitHHMMSS(90061), QStringLiteral("25:01:01"));
    EXPECT_EQ(fe_SekunnitHHMMSS(0), QStringLiteral("0:00:00"));
    EXPECT_EQ(fe_SekunnitHHMMSS(vb::Variant::Null()), QStringLiteral("0:00:00"));
    // The fraction is cut off; rounding 59.9 would give 0:01:00.
    EXPECT_EQ(fe_SekunnitHHMMSS(59.9), QStringLiteral("0:00:59"));
}

TEST_F(Paivat, PositiveDaysAreAddedToADateAndAnythingElseGivesEmpty)
{
    // February 2005 has 28 days: 8 of the 14 reach 28.2. and the other 6 give 6.3. Both arguments
    // may be text.
    EXPECT_EQ(fe_PvmPlusPaivia(QStringLiteral("14"), QStringLiteral("20.2.2005")), QStringLiteral("6.3.2005"));
    EXPECT_EQ(fe_PvmPlusPaivia(30, vb::Variant::fromDate(pvm(2004, 12, 15))), QStringLiteral("14.1.2005"));
    // Zero days gives an empty result too, not the date unchanged.
    EXPECT_EQ(fe_PvmPlusPaivia(QStringLiteral("0"), QStringLiteral("20.2.2005")), QString());
    EXPECT_EQ(fe_PvmPlusPaivia(QStringLiteral("-3"), QStringLiteral("20.2.2005")), QString());
    EXPECT_EQ(fe_PvmPlusPaivia(QStringLiteral("5"), QStringLiteral("ei")), QString());
    EXPECT_EQ(fe_PvmPlusPaivia(vb::Variant::Null(), QStringLiteral("20.2.2005")), QString());
}

TEST_F(Paivat, WeekNumberGoesUpOnSundays)
{
    // 2007 begins on a Monday, 2005 on a Saturday (first Monday 3.1.).
    const struct {
        double paiva;
        int viikko;
    } tapaukset[] = {
        {pvm(2007, 1, 1), 1}, {pvm(2007, 1, 6), 1},  {pvm(2007, 1, 7), 2},   {pvm(2007, 1, 8), 2},
        {pvm(2005, 1, 3), 1}, {pvm(2005, 1, 8), 1},  {pvm(2005, 1, 9), 2},   {pvm(2005, 3, 2), 9},
        {pvm(2005, 3, 6), 10}, {pvm(2005, 12, 31), 52},
    };
    for (const auto& t : tapaukset) {
        // Noon, so the clock holds a fraction of a day that must not affect the week. In 2005
        // Sunday 9.1. opens week 2, and counting Sundays on from there, 25.12. opens week 52,
        // which still holds on Saturday 31.12.
        vb::setNow(t.paiva + 0.5);
        EXPECT_EQ(fe_ViikkoNumero(), t.viikko) << teksti(t.paiva).toStdString();
    }
}

TEST_F(Paivat, SixDigitBankDatesAreReadWithTheCenturyWindow)
{
    EXPECT_EQ(fe_PpkkvvPvmTekstina(QStringLiteral("311205")), QStringLiteral("31.12.2005"));
    EXPECT_EQ(fe_PpkkvvPvmTekstina(QStringLiteral("311299")), QStringLiteral("31.12.1999"));
    EXPECT_EQ(fe_PpkkvvPvmTekstina(QStringLiteral("010130")), QStringLiteral("1.1.1930"));
    // Only six characters are taken for a bank date; eight digits come back untouched.
    EXPECT_EQ(fe_PpkkvvPvmTekstina(QStringLiteral("31122005")), QStringLiteral("31122005"));
    EXPECT_EQ(fe_PpkkvvPvmTekstina(QString()), QString());
    EXPECT_EQ(fe_PpkkvvPvm(QStringLiteral("010299")), pvm(1999, 2, 1));
    // The variant that returns a date value also reads an ordinary date with separators.
    EXPECT_EQ(fe_PpkkvvPvm(QStringLiteral("1.2.1999")), pvm(1999, 2, 1));
}

namespace {

class frmPaiva : public forms::Form {
public:
    forms::TextBox* txtPvm;
    int muutoksia = 0;

    frmPaiva() : Form(QStringLiteral("frmPaiva"))
    {
        txtPvm = new forms::TextBox(this, QStringLiteral("txtPvm"));
        // Counts each Change, so a test can tell one write to the box from several, or from none.
        txtPvm->Change.connect([this] { ++muutoksia; });
    }
};

} // namespace

TEST_F(Paivat, ASixDigitDateInATextBoxIsWrittenOutWithOneChange)
{
    frmPaiva& f = forms::get<frmPaiva>();
    f.txtPvm->setText(QStringLiteral("311205"));
    // Filling the box may raise a Change of its own; from here on only the conversion is counted.
    f.muutoksia = 0;
    se_PpkkvvPvmKenttaan(*f.txtPvm);
    EXPECT_EQ(f.txtPvm->text(), QStringLiteral("31.12.2005"));
    EXPECT_EQ(f.muutoksia, 1);
    // Any other length is left as it is, without a Change.
    se_PpkkvvPvmKenttaan(*f.txtPvm);
    EXPECT_EQ(f.txtPvm->text(), QStringLiteral("31.12.2005"));
    EXPECT_EQ(f.muutoksia, 1);
}

TEST_F(Paivat, YearsAfter2080AreMovedBackACentury)
{
    EXPECT_EQ(fe_PvmVuosisataKorjattu(QStringLiteral("1.1.2081")).toDate(), pvm(1981, 1, 1));
    // 2080 is the last year kept, and 2081 becomes 1981.
    EXPECT_EQ(fe_PvmVuosisataKorjattu(QStringLiteral("31.12.2080")).toDate(), pvm(2080, 12, 31));
    // A leap day survives the move, as 1984 is a leap year like 2084.
    EXPECT_EQ(fe_PvmVuosisataKorjattu(QStringLiteral("29.2.2084")).toDate(), pvm(1984, 2, 29));
    EXPECT_TRUE(fe_PvmVuosisataKorjattu(QStringLiteral("x")).isNull());
}

TEST_F(Paivat, AWeekdayRuleGivesTheNextSuchDayInAMatchingWeek)
{
    const double keskiviikko = pvm(2005, 3, 2); // ISO week 9
    // A weekday alone means its next occurrence, the given day included. A 1 after it asks for an
    // odd ISO week and a 2 for an even one: from Wednesday of week 9, pe1 is that Friday, 4.3.,
    // and pe2 the Friday of week 10, 11.3. An unknown rule returns the given date.
    const struct {
        const char* saanto;
        double annettu;
        double odotettu;
    } tapaukset[] = {
        {"pe", keskiviikko, pvm(2005, 3, 4)},    {"ke", keskiviikko, keskiviikko},
        {"ma", keskiviikko, pvm(2005, 3, 7)},    {"pe1", keskiviikko, pvm(2005, 3, 4)},
        {"pe2", keskiviikko, pvm(2005, 3, 11)},  {"su", pvm(2005, 3, 6), pvm(2005, 3, 6)},
        {"ma2", pvm(2005, 3, 7), pvm(2005, 3, 7)},   // week 10 is even: that Monday itself
        {"ma2", pvm(2005, 2, 28), pvm(2005, 3, 7)},  // week 9 is odd: a week later
        {"to1", pvm(2004, 12, 31), pvm(2005, 1, 6)}, // week 1 of 2005, across the year
        {"xx", keskiviikko, keskiviikko},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(teksti(fe_MaaraAikaViikkoSaannosta(QString::fromUtf8(t.saanto), t.annettu)), teksti(t.odotettu))
            << t.saanto << " " << teksti(t.annettu).toStdString();
}

TEST_F(Paivat, ADayMonthYearRuleGivesItsDateAndABadRuleIsReported)
{
    // In a rule kk and vv stand for the given month and year, each with an optional offset, and vp
    // is the month's last day. A day past the month's end is cut back to it: 31.kk+1 from March
    // gives 30.4. Months carry into the year: 5.kk-3.vv+2 from February 2005 is month -1 of 2007,
    // so November 2006. Without kk, +1 is simply January.
    const struct {
        const char* saanto;
        const char* kuukausi;
        const char* odotettu;
    } tapaukset[] = {
        {"15.kk.vv", "3", "15.3.2005"},     {"31.kk.vv", "3", "31.3.2005"},  {"31.kk+1.vv", "3", "30.4.2005"},
        {"vp.2.vv", "3", "28.2.2005"},      {"15.12.vv-1", "3", "15.12.2004"}, {"10.kk+10.vv", "3", "10.1.2006"},
        {"31.kk+1.vv", "12", "31.1.2006"},  {"1.+1.vv", "3", "1.1.2005"},    {"5.kk-3.vv+2", "2", "5.11.2006"},
        {"vp.kk.vv", "2", "28.2.2005"},     {"15.kk.vv", "3. kuuta", "15.3.2005"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_MaaraAikaSaannosta(QString::fromUtf8(t.saanto), QString::fromUtf8(t.kuukausi),
                                        QStringLiteral("2005")),
                  QString::fromUtf8(t.odotettu))
            << t.saanto << " / " << t.kuukausi;
    EXPECT_TRUE(raportit.isEmpty());

    // The stray letter makes the day part unreadable: the result is empty and exactly one report
    // is made.
    EXPECT_EQ(fe_MaaraAikaSaannosta(QStringLiteral("15x.kk.vv"), QStringLiteral("3"), QStringLiteral("2005")), QString());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 8102);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("EuroBasYhteinen"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("fe_MaaraAikaSaannosta"));
}

TEST_F(Paivat, ADaysFromADateRuleAddsOrSubtractsTheDays)
{
    const double annettu = pvm(2005, 3, 2);
    // The sign belongs to the rule: mp+14 moves 14 days, but mp14 only 4. Rules that do not start
    // with mp leave the date as it is.
    const struct {
        const char* saanto;
        double odotettu;
    } tapaukset[] = {
        {"mp+14", pvm(2005, 3, 16)}, {"mp-3", pvm(2005, 2, 27)}, {"mp14", pvm(2005, 3, 6)},
        {"pe2", annettu},            {"", annettu},              {"mp+0", annettu},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_MaaraAikaMaarapaivasta(QString::fromUtf8(t.saanto), annettu), t.odotettu) << t.saanto;
}

TEST_F(Paivat, WaitingRunsTimersAndReturns)
{
    bool ajettu = false;
    // A zero timer fires only when events are processed, so even a wait of 0 must process them at
    // least once.
    QTimer::singleShot(0, [&] { ajettu = true; });
    se_Odota(0);
    EXPECT_TRUE(ajettu);

    QElapsedTimer kello;
    kello.start();
    int tikit = 0;
    QTimer ajastin;
    QObject::connect(&ajastin, &QTimer::timeout, [&] { ++tikit; });
    ajastin.start(50);
    se_Odota(1);
    EXPECT_GE(kello.elapsed(), 1000);
    // A 50 ms timer could tick about 20 times in the second; the low bound leaves room for a slow
    // machine.
    EXPECT_GE(tikit, 5);
}

namespace {

// An event dispatcher that records how it was asked to process events.
class KirjaavaValittaja : public QAbstractEventDispatcher {
public:
    explicit KirjaavaValittaja(QList<QEventLoop::ProcessEventsFlags>& kutsut) : m_kutsut(kutsut) {}

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override
    {
        // Only the flags are kept. Returning false says that no event was handled.
        m_kutsut.append(flags);
        return false;
    }
    // The rest are empty overrides the base class requires; no timer ever fires through this
    // dispatcher, so a wait running on it has to end by the clock.
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int, qint64, Qt::TimerType, QObject*) override {}
    bool unregisterTimer(int) override { return true; }
    bool unregisterTimers(QObject*) override { return true; }
    QList<TimerInfo> registeredTimers(QObject*) const override { return {}; }
    int remainingTime(int) override { return -1; }
    void wakeUp() override {}
    void interrupt() override {}

private:
    // Refers to the test's own list, which must outlive the thread that writes to it.
    QList<QEventLoop::ProcessEventsFlags>& m_kutsut;
};

} // namespace

TEST_F(Paivat, WaitingKeepsTheUsersInputAway)
{
    // A click or key handled inside the wait could start the waiting
    // procedure again; the wait must never let user input through.
    // The thread owns its dispatcher and deletes it when it ends.
    QList<QEventLoop::ProcessEventsFlags> kutsut;
    QThread* saie = QThread::create([] { se_Odota(0); });
    // Has to come before start, since Qt does not replace a dispatcher the thread already has.
    saie->setEventDispatcher(new KirjaavaValittaja(kutsut));
    saie->start();
    // The limit turns a wait that never returns into a failure. Joining also puts the thread's
    // writes to the list before the reads below.
    ASSERT_TRUE(saie->wait(10000));
    delete saie;
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(kutsut.isEmpty());
    for (auto liput : kutsut)
        EXPECT_TRUE(liput.testFlag(QEventLoop::ExcludeUserInputEvents));
}
