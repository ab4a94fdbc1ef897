/*
 * Converts between day-number doubles, calendar dates, text and Qt types, and does calendar
 * arithmetic on them. A double is split by decompose into a whole day and seconds, civilFromDays
 * and daysFromCivil translate the day to and from year, month and day, and compose builds the
 * double again. Arithmetic that may cross day 0 goes through a continuous count of seconds,
 * because below zero the double falls as the time of day rises. Text is read by parseDate, on
 * which CDate, IsDate, DateValue and TimeValue rest. Separators, the two-digit year window and the
 * system's first weekday come from regional().
 */
#include "platform/runtime/dates.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/error.h"
#include "platform/runtime/regional.h"

#include <cmath>

namespace vb {

namespace {

constexpr qint64 secondsPerDay = 86400;
// Day numbers of 1.1.100 and 31.12.9999.
constexpr qint64 firstDay = -657434;
constexpr qint64 lastDay = 2958465;

// Days since 30.12.1899 of a proleptic Gregorian date (civil calendar
// arithmetic, valid far beyond the platform's range).
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // The year is counted from March, so that a leap day falls at its end: January and February
    // belong to the year before. 1.3.2000 gives era 5 with yoe and doy 0, hence 5 * 146097 -
    // 719468 + 25569 = 36586.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get the floor; yoe
    // then stays within 0..399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // (153 * n + 2) / 5 gives the days before the n-th month from March: 0, 31, 61 and so on. The
    // day is merely added, without a check against the month's length.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 1.1.1970 is day 25569
}

// The inverse of daysFromCivil, by the same March-based years and 400-year eras of 146097 days.
void civilFromDays(qint64 z, int& y, int& m, int& d)
{
    z += 719468 - 25569;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // The subtracted terms take out the leap days gathered so far, so that dividing by 365 gives
    // the year of the era even on the last day of a leap year.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the previous March year, so they get the year added
    // back.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1..12, as it indexes the table; callers check it or derive it within that
// range first.
int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A day number as whole days and seconds of the day. Negative numbers keep
// their time as a positive fraction: -1.25 is 29.12.1899 06:00.
void decompose(double date, qint64& days, int& seconds)
{
    // The one-day margin lets the times of the outermost days through: -657434.25 is 1.1.100
    // 06:00. NaN needs the isfinite test, since it would pass both comparisons.
    if (!std::isfinite(date) || date < firstDay - 1 || date > lastDay + 1)
        raise(5);
    const double whole = std::trunc(date);
    days = static_cast<qint64>(whole);
    // Rounding to the nearest second hides the binary error of the fraction; truncating could turn
    // 12:00:00 into 11:59:59.
    qint64 s = std::llround(std::fabs(date - whole) * secondsPerDay);
    // Rounding can reach a full day, as 1.999999 does, and callers count on seconds below 86400;
    // that number becomes day 2 at 00:00:00.
    if (s >= secondsPerDay) {
        s = 0;
        days += date < 0 ? -1 : 1;
    }
    seconds = static_cast<int>(s);
}

// Puts back what decompose took apart. Below zero the time is subtracted: day -1 with 21600
// seconds is -1.25, not -0.75.
double compose(qint64 days, qint64 seconds)
{
    const double frac = static_cast<double>(seconds) / secondsPerDay;
    return days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
}

// Seconds on a continuous time line, for arithmetic across the day number's
// sign change.
qint64 timeline(double date)
{
    qint64 days;
    int secs;
    decompose(date, days, secs);
    // Here later moments are always larger: -1.25 (06:00) gives -64800 and -1.75 (18:00) of the
    // same day gives -21600, although the doubles order the other way.
    return days * secondsPerDay + secs;
}

// Turns timeline seconds back into a day number; a result outside the date range raises 5.
double fromTimeline(qint64 t)
{
    qint64 days = t / secondsPerDay;
    qint64 secs = t % secondsPerDay;
    // The remainder of a negative number is negative, so a day is borrowed to get a time of day:
    // -21600 becomes day -1 with 64800 seconds, which compose writes as -1.75.
    if (secs < 0) {
        secs += secondsPerDay;
        --days;
    }
    if (days < firstDay || days > lastDay)
        raise(5);
    return compose(days, secs);
}

qint64 wholeDays(double date)
{
    qint64 days;
    int secs;
    decompose(date, days, secs);
    return days;
}

// Years 0..99 up to the regional limit fall in the 2000s and the rest in the 1900s: with a limit
// of 30, 30 is 2030 and 31 is 1931. Other years pass unchanged.
int windowYear(int y)
{
    if (y >= 0 && y <= 99)
        return y <= regional().twoDigitYearLimit ? 2000 + y : 1900 + y;
    return y;
}

// Sunday = 1 .. Saturday = 7. Day 0 (30.12.1899) was a Saturday.
int sundayWeekday(qint64 days)
{
    // The remainder of a negative day lies in -6..0, so 7 is added before the offset of 6; day 0
    // gives 6 + 1 = 7, Saturday.
    return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

int resolveFirstDay(DayOfWeek firstDayOfWeek)
{
    if (firstDayOfWeek == vbUseSystemDayOfWeek)
        return regional().firstDayOfWeek;
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday)
        raise(5);
    return firstDayOfWeek;
}

// Position of the day in a week that begins on weekFirstDay, 1..7. With Monday (2) as the first
// day a Sunday gives (1 - 2 + 7) % 7 + 1 = 7.
int weekdayFrom(qint64 days, int weekFirstDay)
{
    return (sundayWeekday(days) - weekFirstDay + 7) % 7 + 1;
}

// The last day on or before the given one that falls on weekFirstDay; the week counts compare
// these starts.
qint64 weekStart(qint64 days, int weekFirstDay)
{
    return days - (weekdayFrom(days, weekFirstDay) - 1);
}

// Day number on which week 1 of the year begins. It may lie in the previous December, except under
// the full week rule.
qint64 firstWeekStart(int year, int weekFirstDay, FirstWeekOfYear rule)
{
    const qint64 jan1 = daysFromCivil(year, 1, 1);
    switch (rule) {
    case vbFirstFourDays:
        // A week with at least four days in the new year is the one that holds 4 January,
        // whichever day it starts on.
        return weekStart(jan1 + 3, weekFirstDay);
    case vbFirstFullWeek: {
        const qint64 s = weekStart(jan1, weekFirstDay);
        return s == jan1 ? s : s + 7;
    }
    default:
        return weekStart(jan1, weekFirstDay);
    }
}

int weekOfYear(qint64 days, int weekFirstDay, FirstWeekOfYear rule)
{
    if (rule == vbUseSystem)
        rule = vbFirstFourDays; // the Finnish week numbering
    int y, m, d;
    civilFromDays(days, y, m, d);
    qint64 start = firstWeekStart(y, weekFirstDay, rule);
    // Early January days before week 1 belong to the last week of the previous year. With Monday
    // first and the four-day rule, 1.1.2021 lies before 4.1.2021, so weeks are counted from
    // 30.12.2019: 364 / 7 + 1 = 53.
    if (days < start)
        start = firstWeekStart(y - 1, weekFirstDay, rule);
    return static_cast<int>((weekStart(days, weekFirstDay) - start) / 7) + 1;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Matches the whole text, ignoring case. Note the close pairs: "m" is month and "n" minute, "y" is
// day of the year and "yyyy" year, "w" is weekday and "ww" week.
Interval parseInterval(const QString& s)
{
    const QString k = s.toLower();
    if (k == u"yyyy") return Interval::Year;
    if (k == u"q") return Interval::Quarter;
    if (k == u"m") return Interval::Month;
    if (k == u"y") return Interval::DayOfYear;
    if (k == u"d") return Interval::Day;
    if (k == u"w") return Interval::Weekday;
    if (k == u"ww") return Interval::Week;
    if (k == u"h") return Interval::Hour;
    if (k == u"n") return Interval::Minute;
    if (k == u"s") return Interval::Second;
    raise(5);
}

// --- Text to date ----------------------------------------------------------

struct Scanner {
    // A view, not a copy: the text must outlive the scanner. Copying a Scanner is cheap and lets a
    // reading be tried without moving the original.
    QStringView s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    QChar peek() const { return atEnd() ? QChar() : s[i]; }
    void skipBlanks()
    {
        while (!atEnd() && (s[i] == u' ' || s[i] == u'\t'))
            ++i;
    }
    // Up to 4 digits; digits counted into `count`.
    bool number(int& value, int& count)
    {
        value = 0;
        count = 0;
        while (!atEnd() && s[i] >= u'0' && s[i] <= u'9') {
            // A fifth digit fails the read but leaves the position after the fourth, so a caller
            // that goes on after a failure does not start where the number began.
            if (++count > 4)
                return false;
            value = value * 10 + (s[i].unicode() - u'0');
            ++i;
        }
        return count > 0;
    }
};

bool isDateSeparator(QChar c)
{
    // Each separator is tested alone, so mixed ones such as "5.3/2024" are accepted too.
    return c == u'.' || c == u'/' || c == u'-' || c == regional().dateSeparator;
}

bool isTimeSeparator(QChar c)
{
    return c == u':' || c == regional().timeSeparator;
}

// "h:mm" or "h:mm:ss" from the scanner's position to the end.
bool parseTime(Scanner& sc, int& seconds)
{
    int h, m, s = 0, n;
    // The position moves even when the reading fails, so a caller that wants to try something else
    // passes a copy. `seconds` is written only on success.
    if (!sc.number(h, n) || n > 2 || !isTimeSeparator(sc.peek()))
        return false;
    ++sc.i;
    if (!sc.number(m, n) || n > 2)
        return false;
    if (isTimeSeparator(sc.peek())) {
        ++sc.i;
        if (!sc.number(s, n) || n > 2)
            return false;
    }
    sc.skipBlanks();
    // Anything left after the time fails the whole reading, and so does 24:00, as hours end at 23.
    if (!sc.atEnd() || h > 23 || m > 59 || s > 59)
        return false;
    seconds = h * 3600 + m * 60 + s;
    return true;
}

} // namespace

// --- Clock -----------------------------------------------------------------

double Now()
{
    return currentDayNumber();
}

// Date and Time each read the clock, so a caller that needs a matching pair should take one Now()
// and split it with datePart and timePart.
double Date()
{
    return datePart(Now());
}

double Time()
{
    return timePart(Now());
}

double Timer()
{
    // Timer keeps fractions of a second.
    const double now = Now();
    // Not through decompose, which would round to whole seconds. The test below keeps the result
    // under 86400 should the multiplication round up to it.
    const double exact = std::fabs(now - std::trunc(now)) * secondsPerDay;
    return exact < secondsPerDay ? exact : 0;
}

qint64 tickCount()
{
    return currentTickCount();
}

// --- Building dates ----------------------------------------------------------

double DateSerial(int year, int month, int day)
{
    if (year < 0)
        raise(5);
    // Months are counted from year 0, so that any month number rolls over: year 2024, month 14,
    // day 0 gives 24301 months, which is February 2025, and day 0 steps back to 31.1.2025.
    const qint64 months = static_cast<qint64>(windowYear(year)) * 12 + (month - 1);
    // Floor division, needed when a negative month takes the count below zero; the month then
    // still comes out as 1..12.
    const qint64 y = months >= 0 ? months / 12 : (months - 11) / 12;
    const int m = static_cast<int>(months - y * 12) + 1;
    const qint64 days = daysFromCivil(y, m, 1) + (static_cast<qint64>(day) - 1);
    if (y > 100000 || y < -100000 || days < firstDay || days > lastDay)
        raise(5);
    return static_cast<double>(days);
}

double TimeSerial(int hour, int minute, int second)
{
    const qint64 t = static_cast<qint64>(hour) * 3600 + static_cast<qint64>(minute) * 60 + second;
    // Parts outside their range carry over, also into other days: hour 25 gives day 1 at 01:00 and
    // hour -6 gives -1.75, 18:00 on the day before day 0.
    return fromTimeline(t);
}

bool parseDate(QStringView text, double& result)
{
    bool yearFromClock = false;
    return parseDate(text, result, yearFromClock);
}

bool parseDate(QStringView text, double& result, bool& yearFromClock)
{
    yearFromClock = false;
    Scanner sc{text};
    sc.skipBlanks();
    if (sc.atEnd())
        return false;

    // A time alone.
    {
        // Tried on a copy, because "5.3.2024" also starts with a number and must be read again
        // from its beginning as a date.
        Scanner t = sc;
        int secs;
        if (parseTime(t, secs)) {
            result = compose(0, secs);
            return true;
        }
    }

    int parts[3], digits[3], n = 0;
    // Reads up to three numbers and stops at the first one not followed by a date separator. In
    // "5.3 12:30" the blank ends the date after two parts, and the time is left for parseTime.
    while (n < 3) {
        if (!sc.number(parts[n], digits[n]))
            break;
        ++n;
        if (!isDateSeparator(sc.peek()))
            break;
        ++sc.i;
        sc.skipBlanks();
    }
    if (n < 2)
        return false;

    int y, m, d;
    // Three or four digits at the front mean the year comes first, and then all three parts are
    // required; otherwise the order is day, month, year.
    if (digits[0] >= 3) { // yyyy-mm-dd
        if (n < 3)
            return false;
        y = parts[0];
        m = parts[1];
        d = parts[2];
    } else {
        d = parts[0];
        m = parts[1];
        if (n == 3) {
            // The window applies by the digits written, not by the value: "24" becomes 2024, while
            // "0024" stays 24 and is refused below.
            y = digits[2] <= 2 ? windowYear(parts[2]) : parts[2];
        } else {
            int cy, cm, cd;
            civilFromDays(wholeDays(Now()), cy, cm, cd);
            y = cy;
            yearFromClock = true;
        }
    }
    // Checked here because daysFromCivil would silently turn 31.2. into a day in March. A 29.2
    // without a year thus succeeds or fails by the current year.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;

    int secs = 0;
    // The "T" between date and time is accepted after a year-first date alone.
    if (sc.peek() == u'T' && digits[0] >= 3)
        ++sc.i;
    sc.skipBlanks();
    if (!sc.atEnd() && !parseTime(sc, secs))
        return false;
    result = compose(daysFromCivil(y, m, d), secs);
    return true;
}

double CDate(const QString& text)
{
    double r;
    if (!parseDate(text, r))
        raise(13);
    return r;
}

// Errors tell the cases apart: Null raises 94, text that is no date 13, and a number outside the
// range 6. Numbers in range are returned as they are, fraction and all.
double CDate(const Variant& v)
{
    switch (v.type()) {
    case Variant::vbNull:
        raise(94);
    case Variant::vbString:
        return CDate(v.text());
    default: {
        const double d = v.toDouble();
        if (d < firstDay || d >= lastDay + 1)
            raise(6);
        return d;
    }
    }
}

Variant CVDate(const Variant& v)
{
    if (v.isNull())
        return v;
    return Variant::fromDate(CDate(v));
}

bool IsDate(const QString& text)
{
    double r;
    return parseDate(text, r);
}

// Stricter than CDate: a number is not a date here, although CDate would convert it. Null gives
// false and raises nothing.
bool IsDate(const Variant& v)
{
    if (v.type() == Variant::vbDate)
        return true;
    return v.type() == Variant::vbString && IsDate(v.text());
}

// Text holding a time alone is valid and gives 0, the day number parseDate puts it on.
double DateValue(const QString& text)
{
    return datePart(CDate(text));
}

double DateValue(const Variant& v)
{
    return datePart(CDate(v));
}

double TimeValue(const QString& text)
{
    return timePart(CDate(text));
}

double TimeValue(const Variant& v)
{
    return timePart(CDate(v));
}

// --- Arithmetic ----------------------------------------------------------------

double DateAdd(const QString& interval, double number, double date)
{
    const Interval iv = parseInterval(interval);
    // 2.5 adds 2 and 3.5 adds 4. The limit below keeps the later multiplications by up to 7 *
    // 86400 well inside 64 bits.
    const double rounded = std::nearbyint(number); // half to even
    if (std::fabs(rounded) > 4.0e9)
        raise(5);
    const qint64 n = static_cast<qint64>(rounded);
    qint64 days;
    int secs;
    decompose(date, days, secs);
    switch (iv) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const qint64 months = n * (iv == Interval::Year ? 12 : iv == Interval::Quarter ? 3 : 1);
        int y, m, d;
        civilFromDays(days, y, m, d);
        const qint64 total = static_cast<qint64>(y) * 12 + (m - 1) + months;
        const qint64 ny = total >= 0 ? total / 12 : (total - 11) / 12;
        if (ny < 100 || ny > 9999)
            raise(5);
        const int nm = static_cast<int>(total - ny * 12) + 1;
        // The day is cut to the target month's length: 31.1.2024 plus one month is 29.2.2024, and
        // 29.2.2024 plus one year is 28.2.2025.
        const int nd = std::min(d, daysInMonth(static_cast<int>(ny), nm));
        return fromTimeline(daysFromCivil(ny, nm, nd) * secondsPerDay + secs);
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        // All three intervals add plain days; "w" does not skip weekends.
        return fromTimeline((days + n) * secondsPerDay + secs);
    case Interval::Week:
        return fromTimeline((days + 7 * n) * secondsPerDay + secs);
    case Interval::Hour:
        return fromTimeline(days * secondsPerDay + secs + n * 3600);
    case Interval::Minute:
        return fromTimeline(days * secondsPerDay + secs + n * 60);
    case Interval::Second:
        return fromTimeline(days * secondsPerDay + secs + n);
    }
    raise(5);
}

qint64 DateDiff(const QString& interval, double date1, double date2, DayOfWeek firstDayOfWeek,
                FirstWeekOfYear)
{
    const Interval iv = parseInterval(interval);
    // The doubles cannot be subtracted directly, as their fractions run the other way below zero.
    const qint64 t1 = timeline(date1), t2 = timeline(date2);
    // Rounds down also below zero, where plain division would put one second before day 0 into day
    // 0: (-1 - 86400 + 1) / 86400 = -1.
    auto floorDiv = [](qint64 a, qint64 b) { return a >= 0 ? a / b : (a - b + 1) / b; };
    const qint64 d1 = floorDiv(t1, secondsPerDay), d2 = floorDiv(t2, secondsPerDay);
    int y1, m1, dd1, y2, m2, dd2;
    switch (iv) {
    case Interval::Year:
        civilFromDays(d1, y1, m1, dd1);
        civilFromDays(d2, y2, m2, dd2);
        // Counts year boundaries crossed, not full years: 31.12.2023 to 1.1.2024 is 1. Quarters,
        // months, hours and minutes are counted likewise, so 10:59 to 11:01 is one hour.
        return y2 - y1;
    case Interval::Quarter:
        civilFromDays(d1, y1, m1, dd1);
        civilFromDays(d2, y2, m2, dd2);
        return (y2 * 4 + (m2 - 1) / 3) - (y1 * 4 + (m1 - 1) / 3);
    case Interval::Month:
        civilFromDays(d1, y1, m1, dd1);
        civilFromDays(d2, y2, m2, dd2);
        return (y2 * 12 + m2) - (y1 * 12 + m1);
    case Interval::DayOfYear:
    case Interval::Day:
        return d2 - d1;
    case Interval::Weekday:
        // "w" counts full seven-day spans, cut toward zero: 13 days give 1. "ww" below counts week
        // starts crossed, so Saturday to the next day gives 1 when weeks begin on Sunday.
        return (d2 - d1) / 7;
    case Interval::Week: {
        const int fd = resolveFirstDay(firstDayOfWeek);
        return (weekStart(d2, fd) - weekStart(d1, fd)) / 7;
    }
    case Interval::Hour:
        return floorDiv(t2, 3600) - floorDiv(t1, 3600);
    case Interval::Minute:
        return floorDiv(t2, 60) - floorDiv(t1, 60);
    case Interval::Second:
        return t2 - t1;
    }
    raise(5);
}

int DatePart(const QString& interval, double date, DayOfWeek firstDayOfWeek,
             FirstWeekOfYear firstWeekOfYear)
{
    const Interval iv = parseInterval(interval);
    qint64 days;
    int secs;
    decompose(date, days, secs);
    int y, m, d;
    civilFromDays(days, y, m, d);
    switch (iv) {
    case Interval::Year: return y;
    case Interval::Quarter: return (m - 1) / 3 + 1;
    case Interval::Month: return m;
    case Interval::DayOfYear: return static_cast<int>(days - daysFromCivil(y, 1, 1)) + 1;
    case Interval::Day: return d;
    case Interval::Weekday: return weekdayFrom(days, resolveFirstDay(firstDayOfWeek));
    case Interval::Week:
        return weekOfYear(days, resolveFirstDay(firstDayOfWeek), firstWeekOfYear);
    case Interval::Hour: return secs / 3600;
    case Interval::Minute: return secs / 60 % 60;
    case Interval::Second: return secs % 60;
    }
    raise(5);
}

// --- Parts ---------------------------------------------------------------------

void splitDate(double date, int& year, int& month, int& day)
{
    qint64 days;
    int secs;
    // decompose rounds to the second, so the last half second of a day already shows the next
    // day's date; splitTime rounds the same way, and the two agree.
    decompose(date, days, secs);
    civilFromDays(days, year, month, day);
}

void splitTime(double date, int& hour, int& minute, int& second)
{
    qint64 days;
    int secs;
    decompose(date, days, secs);
    hour = secs / 3600;
    minute = secs / 60 % 60;
    second = secs % 60;
}

int Year(double date)
{
    int y, m, d;
    splitDate(date, y, m, d);
    return y;
}

int Month(double date)
{
    int y, m, d;
    splitDate(date, y, m, d);
    return m;
}

int Day(double date)
{
    int y, m, d;
    splitDate(date, y, m, d);
    return d;
}

int Hour(double date)
{
    int h, n, s;
    splitTime(date, h, n, s);
    return h;
}

int Minute(double date)
{
    int h, n, s;
    splitTime(date, h, n, s);
    return n;
}

int Second(double date)
{
    int h, n, s;
    splitTime(date, h, n, s);
    return s;
}

// The result depends on firstDayOfWeek, so WeekdayName must be given the same first day to name
// the same weekday.
int Weekday(double date, DayOfWeek firstDayOfWeek)
{
    return weekdayFrom(wholeDays(date), resolveFirstDay(firstDayOfWeek));
}

QString WeekdayName(int weekday, bool abbreviate, DayOfWeek firstDayOfWeek)
{
    static const char16_t* const names[7] = {u"sunnuntai", u"maanantai", u"tiistai",
                                             u"keskiviikko", u"torstai", u"perjantai",
                                             u"lauantai"};
    static const char16_t* const shortNames[7] = {u"su", u"ma", u"ti", u"ke", u"to", u"pe", u"la"};
    if (weekday < 1 || weekday > 7)
        raise(5);
    // Turns the position in the caller's week into an index from Sunday: with Monday first, 1
    // gives (0 + 2 - 1) % 7 = 1, "maanantai", and 7 gives 0, "sunnuntai".
    const int sunday0 = (weekday - 1 + resolveFirstDay(firstDayOfWeek) - 1) % 7;
    return QString::fromUtf16(abbreviate ? shortNames[sunday0] : names[sunday0]);
}

QString MonthName(int month, bool abbreviate)
{
    static const char16_t* const names[12] = {
        u"tammikuu", u"helmikuu", u"maaliskuu", u"huhtikuu", u"toukokuu", u"kesäkuu",
        u"heinäkuu", u"elokuu",   u"syyskuu",   u"lokakuu",  u"marraskuu", u"joulukuu"};
    static const char16_t* const shortNames[12] = {u"tammi", u"helmi", u"maalis", u"huhti",
                                                   u"touko", u"kesä",  u"heinä",  u"elo",
                                                   u"syys",  u"loka",  u"marras", u"joulu"};
    if (month < 1 || month > 12)
        raise(5);
    return QString::fromUtf16(abbreviate ? shortNames[month - 1] : names[month - 1]);
}

// --- Qt ------------------------------------------------------------------------

QDate toQDate(double date)
{
    int y, m, d;
    splitDate(date, y, m, d);
    return QDate(y, m, d);
}

QTime toQTime(double date)
{
    int h, n, s;
    splitTime(date, h, n, s);
    return QTime(h, n, s);
}

// Date and time are rounded by the same decompose, so a moment just before midnight moves to the
// next day in both. Fractions of a second are lost.
QDateTime toQDateTime(double date)
{
    return QDateTime(toQDate(date), toQTime(date));
}

double fromQDate(const QDate& date)
{
    if (!date.isValid())
        raise(5);
    return static_cast<double>(daysFromCivil(date.year(), date.month(), date.day()));
}

double fromDateTime(const QDate& date, const QTime& time)
{
    const double d = fromQDate(date);
    // An invalid time is no error: the date is returned at midnight. An invalid date has already
    // raised 5 in fromQDate.
    if (!time.isValid())
        return d;
    // Milliseconds kept, as the system clock's day number has them.
    const double frac = time.msecsSinceStartOfDay() / (1000.0 * secondsPerDay);
    // Below zero the time is subtracted, as compose does; compose itself takes whole seconds and
    // would drop the milliseconds.
    return d < 0 ? d - frac : d + frac;
}

double fromQDateTime(const QDateTime& dateTime)
{
    return fromDateTime(dateTime.date(), dateTime.time());
}

int utcOffsetSeconds(double date)
{
    // The offset is the one in force at the given local time, so it can differ between summer and
    // winter dates.
    return toQDateTime(date).offsetFromUtc();
}

// Both rounded to the second, as the parts above are.
double datePart(double date)
{
    qint64 days;
    int secs;
    decompose(date, days, secs);
    return static_cast<double>(days);
}

double timePart(double date)
{
    qint64 days;
    int secs;
    decompose(date, days, secs);
    // Composed on day 0, so the time is never negative: -1.25 gives 0.25.
    return compose(0, secs);
}

} // namespace vb
