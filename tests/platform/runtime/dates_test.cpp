/*
 * Checks date arithmetic on day numbers, where the whole part counts days from 30.12.1899 and the
 * fraction is the time of day. Dates are built from parts, read from Finnish text, shifted,
 * compared and named. Most expected values are themselves made with DateSerial and TimeSerial, so
 * the first test, which pins DateSerial to plain numbers, is the ground the others stand on.
 */
#include "platform/runtime/dates.h"
#include "platform/runtime/regional.h"
#include "support/kansiot.h"
#include "virheodotus.h"

#include <cmath>

using namespace vb;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

class Paivat : public testtuki::KansioTesti {};

} // namespace

TEST_F(Paivat, DayNumbersMatchTheOldPlatform)
{
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(DateSerial(2024, 3, 5), 45356);
    EXPECT_EQ(DateSerial(100, 1, 1), -657434);
    EXPECT_EQ(DateSerial(9999, 12, 31), 2958465);
    // Negative day numbers keep their time as a positive fraction.
    EXPECT_EQ(Year(-1.25), 1899);
    // The whole part -1 is 29.12.1899 and the fraction .25 is read forward from its midnight,
    // giving 6:00; adding 18 hours then reaches 0, not -0.5.
    EXPECT_EQ(Day(-1.25), 29);
    EXPECT_EQ(Hour(-1.25), 6);
    EXPECT_EQ(DateAdd(u("h"), 18, -1.25), 0);
    EXPECT_EQ(Second(45356.5 + 1.0 / 86400 - 1e-9), 1); // rounded to the second
    EXPECT_EQ(toQDateTime(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    EXPECT_EQ(fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), 45356.75);
}

TEST_F(Paivat, DateSerialRollsOverAndWindowsTwoDigitYears)
{
    // Each row holds year, month and day as given, then as expected. Day 0 is the last day of the
    // month before. The two-digit year is widened before the month rolls over: 99 with month 13
    // becomes 1999, then January 2000.
    const struct {
        int y, m, d;
        int ey, em, ed;
    } cases[] = {
        {2024, 13, 1, 2025, 1, 1},  {2024, 0, 1, 2023, 12, 1},  {2024, -1, 1, 2023, 11, 1},
        {2024, 3, 0, 2024, 2, 29},  {2023, 3, 0, 2023, 2, 28},  {2024, 1, 32, 2024, 2, 1},
        {2024, 1, -30, 2023, 12, 1}, {24, 1, 1, 2024, 1, 1},    {29, 12, 31, 2029, 12, 31},
        {30, 1, 1, 1930, 1, 1},     {99, 1, 1, 1999, 1, 1},     {0, 1, 1, 2000, 1, 1},
        {99, 13, 1, 2000, 1, 1},    {2024, 25, 1, 2026, 1, 1},
    };
    for (const auto& c : cases) {
        const double d = DateSerial(c.y, c.m, c.d);
        EXPECT_EQ(Year(d), c.ey) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Month(d), c.em) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Day(d), c.ed) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_VB_ERROR(DateSerial(10000, 1, 1), 5);
    // Each part is acceptable alone, but the rolled-over result would pass 31.12.9999, the last
    // day allowed.
    EXPECT_VB_ERROR(DateSerial(9999, 12, 32), 5);
    EXPECT_VB_ERROR(DateSerial(-1, 1, 1), 5);
}

TEST_F(Paivat, FinnishDateTextIsReadLeniently)
{
    // The clock is stopped in 2023 because text without a year, such as "5.3.", takes the current
    // one.
    asetaKello(15, 6, 2023, 12);
    const double t1407 = TimeSerial(14, 7, 0);
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"5.3.2024", DateSerial(2024, 3, 5)},
        {"05.03.2024", DateSerial(2024, 3, 5)},
        {" 5.3.2024 ", DateSerial(2024, 3, 5)},
        {"5.3.24", DateSerial(2024, 3, 5)},
        {"5.3.29", DateSerial(2029, 3, 5)},
        {"5.3.30", DateSerial(1930, 3, 5)},
        {"5.3.99", DateSerial(1999, 3, 5)},
        {"5.3.00", DateSerial(2000, 3, 5)},
        {"5.3.", DateSerial(2023, 3, 5)},
        {"5.3", DateSerial(2023, 3, 5)},
        {"5. 3. 2024", DateSerial(2024, 3, 5)},
        {"5/3/2024", DateSerial(2024, 3, 5)},
        {"5-3-2024", DateSerial(2024, 3, 5)},
        {"2024-03-05", DateSerial(2024, 3, 5)},
        {"29.2.2024", DateSerial(2024, 2, 29)},
        {"5.3.2024 14:07", DateSerial(2024, 3, 5) + t1407},
        {"5.3.2024 14:07:09", DateSerial(2024, 3, 5) + TimeSerial(14, 7, 9)},
        {"2024-03-05T14:07:00", DateSerial(2024, 3, 5) + t1407},
        {"14:07", t1407},
        {"0:00", 0},
    };
    for (const auto& c : good) {
        EXPECT_TRUE(IsDate(u(c.text))) << c.text;
        EXPECT_DOUBLE_EQ(CDate(u(c.text)), c.value) << c.text;
    }
    // Text does not roll over as DateSerial does: "31.2.2024" is refused, not read as 2 March.
    const char* bad[] = {"", "   ", "abc", "5", "2024", "31.2.2024", "29.2.2023", "13.13.2024",
                         "32.1.2024", "0.1.2024", "5.0.2024", "5.3.2024x", "5.3.2024 25:00",
                         "5.3.2024 14:60", "5.3.12345", "1.13.2024", "5..2024", "5,3,2024"};
    for (const char* b : bad) {
        EXPECT_FALSE(IsDate(u(b))) << b;
        EXPECT_VB_ERROR(CDate(u(b)), 13);
    }
    EXPECT_EQ(DateValue(u("5.3.2024 14:07")), DateSerial(2024, 3, 5));
    EXPECT_DOUBLE_EQ(TimeValue(u("5.3.2024 14:07")), t1407);
    EXPECT_TRUE(IsDate(Variant::fromDate(45000)));
    // A plain number is not a date to IsDate, yet CDate below converts the same number.
    EXPECT_FALSE(IsDate(Variant(45000)));
    EXPECT_FALSE(IsDate(Variant::Null()));
    EXPECT_VB_ERROR(CDate(Variant::Null()), 94);
    // CVDate passes Null through where CDate raises 94.
    EXPECT_TRUE(CVDate(Variant::Null()).isNull());
    EXPECT_EQ(CDate(Variant(45000)), 45000);
}

TEST_F(Paivat, YearWindowFollowsTheRegionalSetting)
{
    // The limit is the last year put in the 2000s: with 49, 45 becomes 2045 and 50 becomes 1950.
    regional().twoDigitYearLimit = 49;
    EXPECT_EQ(Year(CDate(u("1.1.45"))), 2045);
    EXPECT_EQ(Year(DateSerial(50, 1, 1)), 1950);
}

TEST_F(Paivat, DateAddClampsToTheMonthEndAndDateDiffCountsBoundariesCrossed)
{
    const double jan31 = DateSerial(2024, 1, 31);
    EXPECT_EQ(DateAdd(u("m"), 1, jan31), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateAdd(u("m"), -2, jan31), DateSerial(2023, 11, 30));
    EXPECT_EQ(DateAdd(u("yyyy"), 1, DateSerial(2024, 2, 29)), DateSerial(2025, 2, 28));
    // Three months on is February 2025, which has no 30th, so the day is cut to 28.
    EXPECT_EQ(DateAdd(u("q"), 1, DateSerial(2024, 11, 30)), DateSerial(2025, 2, 28));
    EXPECT_EQ(DateAdd(u("d"), -1, DateSerial(2024, 3, 1)), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateAdd(u("ww"), 2, jan31), DateSerial(2024, 2, 14));
    EXPECT_DOUBLE_EQ(DateAdd(u("n"), 90, jan31), jan31 + TimeSerial(1, 30, 0));
    EXPECT_DOUBLE_EQ(DateAdd(u("s"), -1, jan31), jan31 - 1 + TimeSerial(23, 59, 59));
    EXPECT_VB_ERROR(DateAdd(u("x"), 1, jan31), 5);
    // 2024 + 9000 = 11024, past the last year allowed.
    EXPECT_VB_ERROR(DateAdd(u("yyyy"), 9000, jan31), 5);

    // 31 days of January and 29 of February make 60.
    EXPECT_EQ(DateDiff(u("d"), DateSerial(2024, 1, 1), DateSerial(2024, 3, 1)), 60);
    EXPECT_EQ(DateDiff(u("d"), DateSerial(2024, 3, 1), DateSerial(2024, 1, 1)), -60);
    EXPECT_EQ(DateDiff(u("m"), jan31, DateSerial(2024, 2, 1)), 1);
    EXPECT_EQ(DateDiff(u("yyyy"), DateSerial(2023, 12, 31), DateSerial(2024, 1, 1)), 1);
    // Two quarter starts are crossed, 1 January and 1 April.
    EXPECT_EQ(DateDiff(u("q"), DateSerial(2023, 12, 31), DateSerial(2024, 4, 1)), 2);
    // Saturday 2.3.2024 to Sunday 3.3.2024 crosses a Sunday-started week.
    EXPECT_EQ(DateDiff(u("ww"), DateSerial(2024, 3, 2), DateSerial(2024, 3, 3)), 1);
    EXPECT_EQ(DateDiff(u("ww"), DateSerial(2024, 3, 2), DateSerial(2024, 3, 3), vbMonday), 0);
    // "w" counts whole weeks from the first date, unlike "ww" above: 13 days hold one.
    EXPECT_EQ(DateDiff(u("w"), DateSerial(2024, 3, 1), DateSerial(2024, 3, 14)), 1);
    EXPECT_EQ(DateDiff(u("h"), jan31 + TimeSerial(10, 59, 0), jan31 + TimeSerial(11, 0, 0)), 1);
    EXPECT_EQ(DateDiff(u("s"), jan31, jan31 + TimeSerial(0, 1, 1)), 61);
}

TEST_F(Paivat, WeekdaysAndWeekNumbersFollowTheFirstDayAndNamesAreFinnish)
{
    const double tuesday = DateSerial(2024, 3, 5);
    EXPECT_EQ(Weekday(tuesday), 3);
    EXPECT_EQ(Weekday(tuesday, vbMonday), 2);
    EXPECT_EQ(Weekday(DateSerial(2024, 3, 3), vbMonday), 7);
    EXPECT_EQ(Weekday(0), 7); // 30.12.1899 was a Saturday
    EXPECT_EQ(DatePart(u("w"), tuesday, vbMonday), 2);
    // 31 + 29 + 5 = 65 in a leap year.
    EXPECT_EQ(DatePart(u("y"), tuesday), 65);
    EXPECT_EQ(DatePart(u("q"), tuesday), 1);
    // 1.1.2021 was a Friday, so its Monday-started week has only three days in 2021 and counts as
    // week 53 of the year before.
    EXPECT_EQ(DatePart(u("ww"), DateSerial(2021, 1, 1), vbMonday, vbFirstFourDays), 53);
    EXPECT_EQ(DatePart(u("ww"), DateSerial(2021, 1, 4), vbMonday, vbFirstFourDays), 1);
    // By default weeks start on Sunday and the one holding 1 January is week 1, so Sunday 3.1.
    // already opens week 2.
    EXPECT_EQ(DatePart(u("ww"), DateSerial(2021, 1, 1)), 1);
    EXPECT_EQ(DatePart(u("ww"), DateSerial(2021, 1, 3)), 2);

    EXPECT_EQ(WeekdayName(1), u("maanantai"));
    EXPECT_EQ(WeekdayName(7), u("sunnuntai"));
    EXPECT_EQ(WeekdayName(1, false, vbSunday), u("sunnuntai"));
    EXPECT_EQ(WeekdayName(3, true), u("ke"));
    // WeekdayName counts from Monday unless told otherwise, while Weekday counts from Sunday.
    // Passing vbSunday makes the two agree: 3 is then Tuesday, but would be Wednesday without it.
    EXPECT_EQ(WeekdayName(Weekday(tuesday), false, vbSunday), u("tiistai"));
    EXPECT_EQ(MonthName(7), u("heinäkuu"));
    EXPECT_EQ(MonthName(12, true), u("joulu"));
    EXPECT_VB_ERROR(MonthName(13), 5);
    EXPECT_VB_ERROR(WeekdayName(0), 5);
}
