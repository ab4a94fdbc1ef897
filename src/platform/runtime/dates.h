#pragma once
// Dates as the old platform kept them: a double counting days since
// 30.12.1899, the time of day as the fraction (negative values count back,
// the fraction still forward). Range 1.1.100 .. 31.12.9999.

#include "platform/runtime/variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vb {

enum DayOfWeek {
    vbUseSystemDayOfWeek = 0,
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7,
};

enum FirstWeekOfYear {
    vbUseSystem = 0,
    vbFirstJan1 = 1,
    vbFirstFourDays = 2,
    vbFirstFullWeek = 3,
};

// The clock (see clock.h to stop it in tests).
double Now();
double Date();  // today, no time
double Time();  // the time of day as a fraction, day 0
double Timer(); // seconds since midnight
qint64 tickCount();

// Day number from parts. Years 0..99 go through the two-digit window (30);
// months and days outside their range roll over into the next or previous
// year and month; the result outside 1.1.100 .. 31.12.9999 raises 5.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);

// Text to a date with the old leniency for Finnish input: "d.m.yyyy",
// "d.m.yy" (window 30), "d.m." and "d.m" (this year), "yyyy-mm-dd", each
// optionally followed by a time "h:mm", "h:mm:ss"; or a time alone (day 0).
// Separators ".", "/", "-"; leading and trailing blanks ignored.
bool parseDate(QStringView text, double& result);
// The same, telling whether the year came from the clock ("d.m"): such a
// reading changes with the year, so it must never be kept in an index.
bool parseDate(QStringView text, double& result, bool& yearFromClock);

// CDate: Date values as they are, numbers as day numbers, text parsed as
// above; anything else raises 13, Null raises 94.
double CDate(const QString& text);
double CDate(const Variant& v);
Variant CVDate(const Variant& v); // Null stays Null
bool IsDate(const QString& text);
bool IsDate(const Variant& v);
// The date part only (the time in the text is dropped).
double DateValue(const QString& text);
double DateValue(const Variant& v);
// The time part only.
double TimeValue(const QString& text);
double TimeValue(const Variant& v);

// Interval: "yyyy" "q" "m" "y" "d" "w" "ww" "h" "n" "s" (case-insensitive);
// anything else raises 5. Adding months keeps the day where the month has
// it and otherwise takes the month's last day.
double DateAdd(const QString& interval, double number, double date);
qint64 DateDiff(const QString& interval, double date1, double date2,
                DayOfWeek firstDayOfWeek = vbSunday,
                FirstWeekOfYear firstWeekOfYear = vbFirstJan1);
int DatePart(const QString& interval, double date, DayOfWeek firstDayOfWeek = vbSunday,
             FirstWeekOfYear firstWeekOfYear = vbFirstJan1);

int Year(double date);
int Month(double date);
int Day(double date);
int Hour(double date);
int Minute(double date);
int Second(double date);
// 1..7 counted from firstDayOfWeek: the default counts Sunday = 1; callers
// that want Monday = 1 pass vbMonday.
int Weekday(double date, DayOfWeek firstDayOfWeek = vbSunday);

// Finnish names. WeekdayName counts from the system's first day, Monday.
QString WeekdayName(int weekday, bool abbreviate = false,
                    DayOfWeek firstDayOfWeek = vbUseSystemDayOfWeek);
QString MonthName(int month, bool abbreviate = false);

// Conversions to and from Qt (local time, no time zone arithmetic).
QDate toQDate(double date);
QTime toQTime(double date);
QDateTime toQDateTime(double date);
double fromQDate(const QDate& date);
double fromQDateTime(const QDateTime& dateTime);
double fromDateTime(const QDate& date, const QTime& time);

// The local time's offset from UTC at that moment, in seconds (east is
// positive), for texts that carry the offset.
int utcOffsetSeconds(double date);

// The day number of a date without its time, and its time alone, with the
// old platform's handling of negative day numbers.
double datePart(double date);
double timePart(double date);

// Parts of a day number without validation, for hot paths.
void splitDate(double date, int& year, int& month, int& day);
void splitTime(double date, int& hour, int& minute, int& second);

} // namespace vb
