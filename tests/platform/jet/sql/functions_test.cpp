// One table of cases for the functions a statement offers: each case runs
// through the runtime routine and through "SELECT <expression> AS x FROM T"
// on a record set, and both must give the value the table expects, so the
// two can never drift apart. Where a statement deliberately differs (a
// division by zero leaves the cell empty), the case says so in a column of
// its own.

#include "platform/jet/database.h"
#include "platform/jet/sql/functions.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variant.h"
#include "support/kansiot.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vb::Variant;
using Arvot = QList<Variant>;

// An argument: the value the runtime routine gets, and how the statement
// writes it (from the value when empty).
struct Arg {
    // Left implicit so that a case can list plain values: {"m", 1, "31.1.2004"} becomes three
    // Args. The sql text stays empty, which tells lauseke to write the literal from arvo with
    // sqlArvo.
    template <typename T>
    Arg(T v) : arvo(v)
    {
    }
    // With a non-empty s the statement uses that text as it stands and arvo goes to the runtime
    // side alone, so nothing here checks that the two mean the same. An empty s falls back to the
    // literal made from v, which is how pvm and sng use it.
    Arg(Variant v, QString s, QString c = {}) : arvo(std::move(v)), sql(std::move(s)), sarake(std::move(c)) {}

    // Read by ajonaikainen only when sarake is empty, and by lauseke only when sql is empty.
    Variant arvo;
    // Pasted into the SELECT unquoted, so it can be a column name, a literal or a whole expression
    // such as Now().
    QString sql;
    QString sarake;   // a column of T: the runtime gets the value the record set reads
};

// Written out as Null in the statement; the Variant carries the Null type, which is what nullPitaa
// and onNull look for.
const Arg nul(Variant::Null(), QStringLiteral("Null"));

// Year, month, day, then an optional time. Day count and day fraction are added into one date
// value: pvm(2003, 1, 2) reaches the statement as #1/2/2003 0:00:00#.
Arg pvm(int v, int k, int p, int h = 0, int n = 0, int s = 0)
{
    return Arg(Variant::fromDate(vb::DateSerial(v, k, p) + vb::TimeSerial(h, n, s)), QString());
}
// The cast to float is the point: 0.3 becomes the nearest Single, which reads 0,3 as a Single but
// 0,300000011920929 once widened to a Double. The cases depend on that difference.
Arg sng(double d)
{
    return Arg(Variant::fromSingle(float(d)), QString());
}
// An expression whose runtime value the case gives.
Arg lause(const char* sql, const Variant& arvo)
{
    // Used where the spelling in the statement is itself under test, such as #1:37:00 PM#. Whoever
    // adds a case must work out arvo independently, because it is the only input the runtime side
    // sees.
    return Arg(arvo, QString::fromUtf8(sql));
}
// The name serves twice: as the text in the statement and as the key into sarakkeet. The empty
// Variant is never used, since a filled sarake makes ajonaikainen look the value up instead. The
// name must be among those SetUp reads.
Arg sar(const char* nimi)
{
    return Arg(Variant(), QString::fromUtf8(nimi), QString::fromUtf8(nimi));
}

// One case yields two checks: ajonaikainen computes the runtime value from args, and lauseke turns
// the same args into the expression the statement evaluates. Fields are filled by position, so a
// new field belongs at the end with a default.
struct Tapaus {
    // Must equal a key of rutiinit() exactly, lower case included, because the lookup is
    // case-sensitive.
    const char* funktio;    // as the function table names it, or an operator
    QList<Arg> args;
    // The value as CStr writes it, "Null", or "#<error number>".
    const char* odotettu;
    // Where a statement deliberately differs from the runtime: its value.
    const char* lauseessa = nullptr;
};

// The runtime routine behind each function. A statement compares text as
// the database does (text compare), so that is the default compare here.
using Rutiini = std::function<Variant(const Arvot&)>;

Variant paiva(double d)
{
    return Variant::fromDate(d);
}
// Positions past the end of the list are skipped, so an optional argument that was left out does
// not count as Null.
bool onNull(const Arvot& a, std::initializer_list<int> kohdat)
{
    for (int i : kohdat)
        if (i < a.size() && a[i].isNull())
            return true;
    return false;
}
// The index is where the optional compare argument would stand. A given 0 makes the comparison
// case-sensitive: InStr finds "C" in "abcabc" at 3 by default, but returns 0 with that argument.
vb::CompareMethod vertailu(const Arvot& a, int i)
{
    return a.size() > i ? vb::CompareMethod(a[i].toInt()) : vb::vbTextCompare;
}
// The default decides the numbering: 5.2.2007 is a Monday, so Weekday gives 2 when weeks start on
// Sunday and 1 when the case passes 2 for a Monday start.
vb::DayOfWeek viikonpaiva(const Arvot& a, int i)
{
    return a.size() > i ? vb::DayOfWeek(a[i].toInt()) : vb::vbSunday;
}
vb::FirstWeekOfYear ekaViikko(const Arvot& a, int i)
{
    return a.size() > i ? vb::FirstWeekOfYear(a[i].toInt()) : vb::vbFirstJan1;
}
// The old Variant forms of the date parts and text functions keep Null.
template <typename F>
Rutiini nullPitaa(std::initializer_list<int> kohdat, F f)
{
    // The positions are copied into a QList because the array behind an initializer_list dies with
    // the call, while the returned routine lives on in the static table.
    return [kohdat = QList<int>(kohdat), f](const Arvot& a) -> Variant {
        // Only the listed positions are looked at. A Null anywhere else reaches f and gets
        // whatever the conversion there does with it.
        for (int i : kohdat)
            if (i < a.size() && a[i].isNull())
                return Variant::Null();
        // Reached only when no listed argument is Null, so the conversions in f never meet one at
        // those positions. Without this, CStr and its like would raise error 94 where the old
        // forms answer Null.
        return f(a);
    };
}
template <int (*F)(double)>
Rutiini paivanOsa()
{
    // CDate runs first, so a text works like a date and "heti" raises error 13 instead of giving
    // Null. A time alone counts as day zero, 30 December 1899, which is why Month of 7:00 is 12.
    return nullPitaa({0}, [](const Arvot& a) { return Variant(F(vb::CDate(a[0]))); });
}
template <QString (*F)(const QString&)>
Rutiini tekstista()
{
    // The argument is turned into text before F sees it, so F needs no handling of other types or
    // of Null.
    return nullPitaa({0}, [](const Arvot& a) { return Variant(F(a[0].toString())); });
}
template <double (*F)(double)>
Rutiini laskusta()
{
    // F reports a value outside its domain by returning NAN, and the check below turns that into
    // error 5. An infinite result, as from a very large exponent, ends the same way.
    return nullPitaa({0}, [](const Arvot& a) {
        const double d = F(a[0].toDouble());
        if (!std::isfinite(d))
            vb::raise(5);
        return Variant(d);
    });
}
// Takes part in the NAN convention of laskusta: Sqr(-1) comes out as error 5.
double neliojuuri(double d)
{
    return d < 0 ? NAN : std::sqrt(d);
}
double eksponentti(double d)
{
    return std::exp(d);
}
double logaritmi(double d)
{
    // Zero is refused together with the negative values, so Log(0) gives error 5 and not minus
    // infinity.
    return d <= 0 ? NAN : std::log(d);
}
qint64 kokonaisluku(const Variant& v)
{
    return v.toLongLong();
}

// Maps a case's funktio to the routine that computes its runtime value. A routine wrapped in
// nullPitaa answers Null for Null at the listed positions; the others pass Null on and may raise,
// as CDate does with error 94. Optional arguments are detected by a.size(), so an entry must test
// the size before it reads one.
const QHash<QString, Rutiini>& rutiinit()
{
    static const QHash<QString, Rutiini> r = {
        {"cdate", [](const Arvot& a) { return paiva(vb::CDate(a[0])); }},
        {"cvdate", [](const Arvot& a) { return vb::CVDate(a[0]); }},
        {"datevalue", [](const Arvot& a) { return paiva(vb::DateValue(a[0])); }},
        {"timevalue", [](const Arvot& a) { return paiva(vb::TimeValue(a[0])); }},
        {"isdate", [](const Arvot& a) { return Variant(vb::IsDate(a[0])); }},
        {"dateserial",
         [](const Arvot& a) { return paiva(vb::DateSerial(a[0].toInt(), a[1].toInt(), a[2].toInt())); }},
        {"timeserial",
         [](const Arvot& a) { return paiva(vb::TimeSerial(a[0].toInt(), a[1].toInt(), a[2].toInt())); }},
        {"dateadd", nullPitaa({1, 2}, [](const Arvot& a) {
             // Null is kept for the number and the date but not for the interval. Adding one month
             // to 31.1.2004 gives 29.2.2004, since the day is held within the shorter month.
             return paiva(vb::DateAdd(a[0].toString(), a[1].toDouble(), vb::CDate(a[2])));
         })},
        {"datediff", nullPitaa({1, 2}, [](const Arvot& a) {
             // With "ww" the count is of week starts crossed, not of full weeks. From Monday
             // 1.1.2007 to 1.3.2007 with weeks starting on Monday, the Mondays from 8 January to
             // 26 February make 8.
             return Variant(vb::DateDiff(a[0].toString(), vb::CDate(a[1]), vb::CDate(a[2]), viikonpaiva(a, 3),
                                         ekaViikko(a, 4)));
         })},
        {"datepart", nullPitaa({1}, [](const Arvot& a) {
             // The optional arguments sit one place earlier than in DateDiff, because there is a
             // single date: index 2 is the first weekday and index 3 the first week of the year.
             return Variant(vb::DatePart(a[0].toString(), vb::CDate(a[1]), viikonpaiva(a, 2), ekaViikko(a, 3)));
         })},
        {"year", paivanOsa<vb::Year>()},
        {"month", paivanOsa<vb::Month>()},
        {"day", paivanOsa<vb::Day>()},
        {"hour", paivanOsa<vb::Hour>()},
        {"minute", paivanOsa<vb::Minute>()},
        {"second", paivanOsa<vb::Second>()},
        {"weekday", nullPitaa({0}, [](const Arvot& a) {
             return Variant(vb::Weekday(vb::CDate(a[0]), viikonpaiva(a, 1)));
         })},
        {"now", [](const Arvot&) { return paiva(vb::Now()); }},
        {"date", [](const Arvot&) { return paiva(vb::Date()); }},
        {"time", [](const Arvot&) { return paiva(vb::Time()); }},
        {"format", [](const Arvot& a) { return Variant(vb::Format(a[0], a.size() > 1 ? a[1].toString() : QString())); }},
        {"val", [](const Arvot& a) { return Variant(vb::Val(a[0])); }},
        // Val where it gives a value, Null where it raises.
        {"valkey", [](const Arvot& a) {
             // Null is answered before Val is tried, so the catch below is left for texts that Val
             // refuses.
             if (a[0].isNull())
                 return Variant::Null();
             // The error is swallowed here on purpose: "1e400" is too large for Val and becomes
             // Null, while "12K" still gives 12. Only vb::Error is caught; another kind of
             // exception passes through.
             try {
                 return Variant(vb::Val(a[0]));
             } catch (const vb::Error&) {
                 return Variant::Null();
             }
         }},
        {"cstr", [](const Arvot& a) { return Variant(vb::CStr(a[0])); }},
        {"cint", [](const Arvot& a) { return Variant::fromInteger(vb::CInt(a[0])); }},
        {"clng", [](const Arvot& a) { return Variant::fromLong(vb::CLng(a[0])); }},
        {"cbyte", [](const Arvot& a) {
             // CInt rounds and raises its own errors first, so the range test below sees a whole
             // number. 40000 already fails in CInt with error 6, the same number that 256 gets
             // from the test.
             const int i = vb::CInt(a[0]);
             if (i < 0 || i > 255)
                 vb::raise(6);
             // Carried as an Integer; the comparison is made on text, where 255 reads the same.
             return Variant::fromInteger(i);
         }},
        {"cdbl", [](const Arvot& a) { return Variant(vb::CDbl(a[0])); }},
        {"csng", [](const Arvot& a) { return Variant::fromSingle(float(vb::CDbl(a[0]))); }},
        {"ccur", [](const Arvot& a) { return Variant::fromCurrency(vb::CCur(vb::CDbl(a[0]))); }},
        {"cbool", [](const Arvot& a) { return Variant(vb::CBool(a[0])); }},
        {"cvar", [](const Arvot& a) { return a[0]; }},
        {"int", [](const Arvot& a) { return vb::Int(a[0].isString() ? Variant(vb::CDbl(a[0])) : a[0]); }},
        {"fix", [](const Arvot& a) { return vb::Fix(a[0].isString() ? Variant(vb::CDbl(a[0])) : a[0]); }},
        {"abs", nullPitaa({0}, [](const Arvot& a) {
             // Abs keeps a Single a Single.
             const double d = vb::Abs(a[0].toDouble());
             // The work is done on a Double, so the Single type has to be put back. Otherwise Abs
             // of the Single -0.3 would read 0,300000011920929 and not 0,3. Other number types
             // come back as Double, which does not show in the text of whole values.
             return a[0].type() == Variant::vbSingle ? Variant::fromSingle(float(d)) : Variant(d);
         })},
        {"sgn", [](const Arvot& a) { return vb::Sgn(a[0]); }},
        {"round", nullPitaa({0}, [](const Arvot& a) {
             // Halves go to the even neighbour: 2.5 gives 2, and -2.5 gives -2. Round(1.005, 2)
             // gives 1 because the nearest Double lies just below 1.005.
             return Variant(vb::Round(a[0].toDouble(), a.size() > 1 ? a[1].toInt() : 0));
         })},
        {"sqr", laskusta<neliojuuri>()},
        {"exp", laskusta<eksponentti>()},
        {"log", laskusta<logaritmi>()},
        {"left", nullPitaa({0}, [](const Arvot& a) { return Variant(vb::Left(a[0].toString(), a[1].toLong())); })},
        {"right", nullPitaa({0}, [](const Arvot& a) { return Variant(vb::Right(a[0].toString(), a[1].toLong())); })},
        {"mid", nullPitaa({0}, [](const Arvot& a) {
             // The -1 stands for a length that was left out and takes the rest of the text.
             return Variant(vb::Mid(a[0].toString(), a[1].toLong(), a.size() > 2 ? a[2].toLong() : -1));
         })},
        {"len", nullPitaa({0}, [](const Arvot& a) { return Variant(vb::Len(a[0].toString())); })},
        {"instr", [](const Arvot& a) {
             // InStr([start,] text, find [, compare])
             const bool alku = a.size() >= 3 && !a[0].isString() && a[1].isString();
             // Index of the searched text; the text to find follows it and the compare argument
             // comes after that. For (4, "abcabc", "C") it is 1 and the answer is 6. For (date,
             // "2003") the size test keeps it at 0, so the date is searched as text and not taken
             // for a start.
             const int i = alku ? 1 : 0;
             // Without a start argument the positions are 0, 0 and 1, and the repeated one does no
             // harm. With one, a Null start gives Null as well.
             if (onNull(a, {0, i, i + 1}))
                 return Variant::Null();
             return Variant(vb::InStr(alku ? a[0].toLong() : 1, a[i].toString(), a[i + 1].toString(),
                                      vertailu(a, i + 2)));
         }},
        {"instrrev", nullPitaa({0, 1}, [](const Arvot& a) {
             // The -1 starts the search at the end of the text. A given start limits it from the
             // right: "B" in "abcabc" from position 4 is found at 2, because the one at 5 lies
             // beyond the start.
             return Variant(vb::InStrRev(a[0].toString(), a[1].toString(), a.size() > 2 ? a[2].toLong() : -1,
                                         vertailu(a, 3)));
         })},
        {"ucase", tekstista<vb::UCase>()},
        {"lcase", tekstista<vb::LCase>()},
        {"trim", tekstista<vb::Trim>()},
        {"ltrim", tekstista<vb::LTrim>()},
        {"rtrim", tekstista<vb::RTrim>()},
        {"space", nullPitaa({0}, [](const Arvot& a) { return Variant(vb::Space(a[0].toLong())); })},
        {"string", nullPitaa({0, 1}, [](const Arvot& a) {
             // A text argument supplies its first character, a number is a character code: (3,
             // "xy") gives xxx and (2, 65) gives AA. An empty text has no first character and ends
             // in error 5.
             return Variant(a[1].isString() ? vb::String(a[0].toLong(), a[1].text())
                                            : vb::StringOfCode(a[0].toLong(), a[1].toLong()));
         })},
        {"str", [](const Arvot& a) { return vb::Str(a[0]); }},
        {"chr", [](const Arvot& a) { return Variant(vb::Chr(a[0].toLong())); }},
        {"asc", [](const Arvot& a) { return Variant::fromInteger(vb::Asc(a[0].toString())); }},
        {"replace", nullPitaa({0}, [](const Arvot& a) {
             // Only a Null source text gives Null here. The result begins at the start position,
             // not at the beginning of the source: "abcabc" with "B" replaced by "x" from 3 gives
             // caxc. The count of -1 means no limit.
             return Variant(vb::Replace(a[0].toString(), a[1].toStringOr(), a[2].toStringOr(),
                                        a.size() > 3 ? a[3].toLong() : 1, a.size() > 4 ? a[4].toLong() : -1,
                                        vertailu(a, 5)));
         })},
        {"strcomp", [](const Arvot& a) { return vb::StrComp(a[0], a[1], vertailu(a, 2)); }},
        // The functions a statement reads itself.
        {"iif", [](const Arvot& a) { return !a[0].isNull() && a[0].toBool() ? a[1] : a[2]; }},
        {"nz", [](const Arvot& a) { return vb::Nz(a[0], a.size() > 1 ? a[1] : Variant()); }},
        {"isnull", [](const Arvot& a) { return Variant(vb::IsNull(a[0])); }},
        // Operators.
        {"+", [](const Arvot& a) { return a[0] + a[1]; }},
        {"-", [](const Arvot& a) { return a[0] - a[1]; }},
        {"*", [](const Arvot& a) { return a[0] * a[1]; }},
        {"/", [](const Arvot& a) { return a[0] / a[1]; }},
        {"\\", nullPitaa({0, 1}, [](const Arvot& a) {
             // The divisor is converted and tested before the dividend is touched. The test is
             // needed because whole-number division by zero is undefined in C++ and would not
             // raise anything by itself.
             const qint64 y = kokonaisluku(a[1]);
             if (y == 0)
                 vb::raise(11);
             return Variant(kokonaisluku(a[0]) / y);
         })},
        {"mod", nullPitaa({0, 1}, [](const Arvot& a) {
             // Same guard as for \, since % has the same undefined case at zero. Error 11 is the
             // runtime's answer; the cases give Null as the statement's.
             const qint64 y = kokonaisluku(a[1]);
             if (y == 0)
                 vb::raise(11);
             // The remainder takes the sign of the dividend, as C++ defines it.
             return Variant(kokonaisluku(a[0]) % y);
         })},
        {"&", [](const Arvot& a) { return a[0] & a[1]; }},
    };
    return r;
}

// Tells symbols from names by the first character. Mod starts with a letter and so counts as a
// name here; lauseke treats it separately.
bool operaattori(const QString& f)
{
    return !f.isEmpty() && !f[0].isLetter();
}

// Dates as Jet's #m/d/yyyy h:mm:ss# literal; a time of day alone as #h:mm:ss#.
QString paivaLiteraali(double d)
{
    // The parts are filled by the two split calls below: year, month, day, then hour, minute,
    // second.
    int v, k, p, h, n, s;
    vb::splitDate(d, v, k, p);
    vb::splitTime(d, h, n, s);
    // Minutes and seconds are padded to two digits, the hour is not: five past midnight is
    // 0:05:00.
    const QString aika = QStringLiteral("%1:%2:%3").arg(h).arg(n, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    // A value with no whole days is a time of day. Writing it with a date would put day zero into
    // the literal, while the time form leaves it out.
    if (vb::datePart(d) == 0)
        return QLatin1Char('#') + aika + QLatin1Char('#');
    // Month comes before day whatever the regional settings say: 1.2.2003 12:30 is written
    // #2/1/2003 12:30:00#.
    return QStringLiteral("#%1/%2/%3 %4#").arg(k).arg(p).arg(v).arg(aika);
}

// The literal has to carry the type as well as the value, because the engine's result depends on
// both. Each branch therefore picks a spelling that the statement reads back as the same kind of
// value.
QString sqlArvo(const Variant& v)
{
    switch (v.type()) {
    case Variant::vbEmpty:
    case Variant::vbNull:
        // Empty has no literal of its own and is written like Null.
        return QStringLiteral("Null");
    case Variant::vbBoolean:
        return v.number() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::vbInteger:
    case Variant::vbLong:
        // Without a decimal point, so that the literal stays a whole number; Doubles take the
        // default branch.
        return QString::number(qint64(v.number()));
    case Variant::vbSingle:
        // There is no bare literal for a Single, so the value is wrapped in a conversion. As a
        // plain number it would be a Double and lose its seven-digit text form.
        return QStringLiteral("CSng(%1)").arg(vb::numberForSql(v.number()));
    case Variant::vbCurrency:
        return QStringLiteral("CCur(%1)").arg(vb::numberForSql(v.number()));
    case Variant::vbDate:
        return paivaLiteraali(v.number());
    case Variant::vbString: {
        // Works on a copy of the text. A quote inside it is doubled, or it would end the literal
        // early.
        QString t = v.text();
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    default: {
        // A whole Double needs a mark that it is one: 2147483648 becomes 2147483648.0. Text that
        // already has a point or an exponent is left alone, since adding .0 after an exponent
        // would spoil the number.
        QString t = vb::numberForSql(v.number());
        if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('E')) && !t.contains(QLatin1Char('e')))
            t += QStringLiteral(".0");
        return t;
    }
    }
}

// Builds the expression only; Funktiot::lauseessa puts SELECT and FROM around it. The case's
// expected values play no part here.
QString lauseke(const Tapaus& t)
{
    QStringList a;
    for (const Arg& x : t.args)
        a << (x.sql.isEmpty() ? sqlArvo(x.arvo) : x.sql);
    const QString f = QString::fromUtf8(t.funktio);
    // An operator goes between its arguments, and the parentheses keep the expression whole: {"5",
    // 3} with + becomes ('5' + 3).
    if (operaattori(f))
        return QLatin1Char('(') + a.join(QLatin1Char(' ') + f + QLatin1Char(' ')) + QLatin1Char(')');
    // Mod is an operator spelled as a word; the call form below would give mod(7, 3).
    if (f == QLatin1String("mod"))
        return QLatin1Char('(') + a.join(QStringLiteral(" Mod ")) + QLatin1Char(')');
    // With no arguments the parentheses remain, so Now is written now().
    return f + QLatin1Char('(') + a.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Null is handled first because CStr raises error 94 for it. Both sides of a comparison go through
// here, so a real Null and the four-letter text "Null" look alike in the result.
QString teksti(const Variant& v)
{
    return v.isNull() ? QStringLiteral("Null") : vb::CStr(v);
}

// T has one row: a Single, a date and time, an empty text, a Null text, a
// currency amount and a text that is a date.
const char* const taulu = "CREATE TABLE T (S SINGLE, P DATETIME, X TEXT (20), N TEXT (20), C CURRENCY, Y TEXT (20))";
// The values follow the column order of taulu. The date literal is month first, so P is 1 February
// 2003, a Saturday. The cases that use sar() rely on these exact values, and changing one means
// going through them all.
const char* const rivi = "INSERT INTO T VALUES (0.3, #2/1/2003 12:30:00#, '', Null, 1234.5, '1.2.2003')";

// Expected texts use day.month.year dates and a decimal comma, except where Str writes a point.
// They are written for the runtime; the loop that runs the cases translates error 13 and truth
// values for the statement, so lauseessa is needed only for other differences.
const QList<Tapaus>& tapaukset()
{
    // Built at the first call, which comes from inside a test body and so after SetUp. That
    // matters for the cases that call vb::CDate and vb::DateValue while the list is being made.
    static const QList<Tapaus> t = {
        // --- dates ---------------------------------------------------------------
        {"cdate", {"1.2.2003"}, "1.2.2003"},
        {"cdate", {"1.2.2003 12:30"}, "1.2.2003 12:30:00"},
        {"cdate", {"heti"}, "#13"},
        {"cdate", {nul}, "#94"},
        {"cdate", {"2003-02-01"}, "1.2.2003"},
        {"cdate", {" 1.2.2003 "}, "1.2.2003"},
        {"cdate", {"1/2/03"}, "1.2.2003"},
        {"cdate", {"31.2.2005"}, "#13"},
        {"cdate", {"12:30"}, "12:30:00"},
        {"cdate", {"1.2.2003 25:00"}, "#13"},
        {"cdate", {""}, "#13"},
        {"cdate", {"1.2.2003                                                                    "}, "1.2.2003"},
        {"cdate", {"1.2.2003\u00a0"}, "#13"},
        {"cdate", {sar("Y")}, "1.2.2003"},
        {"cdate", {37660}, "8.2.2003"},
        {"cdate", {sar("P")}, "1.2.2003 12:30:00"},
        {"cvdate", {"1.2.2003"}, "1.2.2003"},
        {"cvdate", {nul}, "Null"},
        {"datevalue", {"1.2.2003 12:30"}, "1.2.2003"},
        {"datevalue", {sar("P")}, "1.2.2003"},
        {"datevalue", {"31.2.2004"}, "#13"},
        {"timevalue", {"1.2.2003 12:30"}, "12:30:00"},
        {"timevalue", {sar("P")}, "12:30:00"},
        {"isdate", {"29.2.2004"}, "True"},
        {"isdate", {"31.2.2004"}, "False"},
        {"isdate", {""}, "False"},
        {"isdate", {nul}, "False"},
        {"isdate", {12}, "False"},
        {"isdate", {pvm(2003, 1, 2)}, "True"},
        {"isdate", {lause("CDate('1.1.2003')", Variant::fromDate(vb::CDate(QStringLiteral("1.1.2003"))))}, "True"},
        {"isdate", {lause("DateValue('1.1.2003')", Variant::fromDate(vb::DateValue(QStringLiteral("1.1.2003"))))}, "True"},
        {"isdate", {sar("P")}, "True"},
        {"isdate", {sar("Y")}, "True"},
        {"dateserial", {2007, 2, 29}, "1.3.2007"},
        {"dateserial", {99, 12, 31}, "31.12.1999"},
        {"timeserial", {13, 37, 0}, "13:37:00"},
        {"dateadd", {"m", 1, "31.1.2004"}, "29.2.2004"},
        {"dateadd", {"d", -1, pvm(2003, 3, 1)}, "28.2.2003"},
        {"dateadd", {"d", 1, nul}, "Null"},
        {"datediff", {"d", "1.1.2007", "1.3.2007"}, "59"},
        {"datediff", {"ww", "1.1.2007", "1.3.2007", 2}, "8"},
        {"datepart", {"m", "5.2.2007"}, "2"},
        {"datepart", {"ww", "1.1.2005", 2, 2}, "53"},
        {"year", {"1.3.2007"}, "2007"},
        {"year", {nul}, "Null"},
        {"year", {"heti"}, "#13"},
        {"month", {sar("P")}, "2"},
        {"day", {"31.12.2007"}, "31"},
        {"hour", {sar("P")}, "12"},
        {"minute", {sar("P")}, "30"},
        {"second", {"1.1.2007 10:11:12"}, "12"},
        {"weekday", {"5.2.2007"}, "2"},
        {"weekday", {"5.2.2007", 2}, "1"},
        {"now", {}, "5.2.2007 10:11:12"},
        {"date", {}, "5.2.2007"},
        {"time", {}, "10:11:12"},
        // Date literals, with and without a date, AM and PM.
        {"cstr", {lause("#7:00:00 AM#", Variant::fromDate(vb::TimeSerial(7, 0, 0)))}, "7:00:00"},
        {"cstr", {lause("#1:37:00 PM#", Variant::fromDate(vb::TimeSerial(13, 37, 0)))}, "13:37:00"},
        {"cstr", {lause("#12:05:00 AM#", Variant::fromDate(vb::TimeSerial(0, 5, 0)))}, "0:05:00"},
        {"cstr", {lause("#13:10:00#", Variant::fromDate(vb::TimeSerial(13, 10, 0)))}, "13:10:00"},
        {"cstr", {lause("#1/2/2003 1:37:00 PM#", Variant::fromDate(vb::DateSerial(2003, 1, 2) + vb::TimeSerial(13, 37, 0)))},
         "2.1.2003 13:37:00"},
        {"hour", {lause("#1:37 PM#", Variant::fromDate(vb::TimeSerial(13, 37, 0)))}, "13"},
        // Date arithmetic: a date and a number, even one written as text, is a date.
        {"+", {pvm(2003, 1, 2), "37"}, "8.2.2003"},
        {"+", {"37", pvm(2003, 1, 2)}, "8.2.2003"},
        {"+", {pvm(2003, 1, 2), 37}, "8.2.2003"},
        {"+", {pvm(2003, 1, 2), "0,5"}, "2.1.2003 12:00:00"},
        {"-", {pvm(2003, 1, 2), "1"}, "1.1.2003"},
        {"-", {pvm(2003, 1, 15), pvm(2003, 1, 1)}, "14"},
        {"+", {sar("P"), "1"}, "2.2.2003 12:30:00"},
        {"+", {pvm(2003, 1, 2), "heti"}, "#13"},
        {"cstr", {lause("#01/02/2003# + '37'", Variant::fromDate(vb::DateSerial(2003, 2, 8)))}, "8.2.2003"},
        {"format", {lause("#01/02/2003# + '37'", Variant::fromDate(vb::DateSerial(2003, 2, 8))), "yyyymmdd"}, "20030208"},
        {"format", {pvm(2007, 2, 5), "yyyymmdd"}, "20070205"},
        {"format", {"5.2.2007", "d.m.yy"}, "5.2.07"},
        {"format", {sar("P"), "Short Time"}, "12:30"},
        {"format", {sar("P")}, "1.2.2003 12:30:00"},
        {"format", {sar("P"), "dddd d. mmmm"}, "lauantai 1. helmikuu"},
        {"format", {nul}, ""},
        {"format", {1234567.891, "Standard"}, "1 234 567,89"},
        {"format", {0.5, "Percent"}, "50,00%"},
        {"format", {"1,5", "0.00"}, "1,50"},
        {"format", {"abc", "0.00"}, "abc"},
        {"cstr", {sar("P")}, "1.2.2003 12:30:00"},
        {"left", {sar("P"), 4}, "1.2."},
        {"len", {sar("P")}, "17"},
        {"&", {sar("P"), ""}, "1.2.2003 12:30:00"},
        {"str", {sar("P")}, " 37653.5208333333"},
        {"instr", {sar("P"), "2003"}, "5"},
        {"isdate", {sar("S")}, "False"},
        {"isdate", {"1.2."}, "True"},
        {"isdate", {"13:10"}, "True"},
        {"datevalue", {"heti"}, "#13"},
        {"timevalue", {"25:00"}, "#13"},
        {"dateserial", {2007, 13, 1}, "1.1.2008"},
        {"datediff", {"m", "31.1.2007", "1.2.2007"}, "1"},
        {"datediff", {"d", nul, "1.2.2007"}, "Null"},
        {"datepart", {"q", "5.8.2007"}, "3"},
        {"weekday", {nul}, "Null"},
        {"weekday", {sar("P")}, "7"},
        {"month", {lause("#7:00:00 AM#", Variant::fromDate(vb::TimeSerial(7, 0, 0)))}, "12"},
        {"+", {lause("Now()", Variant::fromDate(vb::DateSerial(2007, 2, 5) + vb::TimeSerial(10, 11, 12))), 1}, "6.2.2007 10:11:12"},
        {"-", {lause("Date()", Variant::fromDate(vb::DateSerial(2007, 2, 5))), 1}, "4.2.2007"},
        {"-", {"5", 3}, "2"},
        {"+", {sng(0.3), sng(0.1)}, "0,4"},
        {"*", {sng(0.3), sng(2)}, "0,6"},
        {"-", {sng(0.3), sng(0.1)}, "0,2"},
        {"iif", {true, sng(0.3), 0}, "0,3"},
        {"iif", {true, sng(0.3), sng(0.1)}, "0,3"},
        {"iif", {false, sar("N"), sar("P")}, "1.2.2003 12:30:00"},
        {"iif", {false, sng(0.3), 123456789}, "123456789"},
        // A statement's column has one type: a Single or a date with a number
        // of another kind reads back as a Double.
        {"iif", {true, sng(0.3), 0.5}, "0,3", "0,300000011920929"},
        {"iif", {true, sar("P"), 0}, "1.2.2003 12:30:00", "37653,5208333333"},
        {"nz", {sar("N"), sar("P")}, "1.2.2003 12:30:00"},
        {"nz", {sar("N"), sng(0.3)}, "0,3"},
        {"nz", {nul, sar("P")}, "1.2.2003 12:30:00"},
        {"int", {sng(2.7)}, "2"},
        {"fix", {sng(-2.7)}, "-2"},
        {"abs", {sng(-0.3)}, "0,3"},
        {"int", {sar("S")}, "0"},
        {"abs", {sar("S")}, "0,3"},
        {"cdbl", {sar("S")}, "0,300000011920929"},
        {"ccur", {sar("S")}, "0,3"},
        {"clng", {2147483648.0}, "#6"},
        {"cint", {"x"}, "#13"},
        {"val", {"1e3"}, "1000"},
        {"val", {"&O17"}, "15"},
        {"sgn", {nul}, "Null"},
        {"space", {-1}, "#5"},
        {"string", {3, ""}, "#5"},
        {"chr", {-1}, "#5"},
        {"left", {"abc", 10}, "abc"},
        {"ucase", {nul}, "Null"},
        {"replace", {"abc", "b", "x", 1, 0}, "abc"},
        {"strcomp", {"b", "a", nul}, "#94"},
        {"round", {sng(2.5)}, "2"},
        {"round", {-2.5}, "-2"},
        {"round", {nul}, "Null"},
        // --- numbers and their text ---------------------------------------------
        {"val", {"12A"}, "12"},
        {"val", {" 1 2.5x"}, "12,5"},
        {"val", {"&H1F"}, "31"},
        {"val", {""}, "0"},
        {"val", {nul}, "#94"},
        {"val", {sar("P")}, "37653,5208333333"},
        {"val", {sar("S")}, "0,300000011920929"},
        // Val's order without its errors, for the indexes of identifiers.
        {"valkey", {"12K"}, "12"},
        {"valkey", {"10"}, "10"},
        {"valkey", {" 1 2.5x"}, "12,5"},
        {"valkey", {"1e3"}, "1000"},
        {"valkey", {"&H1F"}, "31"},
        {"valkey", {""}, "0"},
        {"valkey", {nul}, "Null"},
        {"valkey", {"1e400"}, "Null"},
        {"valkey", {sar("S")}, "0,300000011920929"},
        {"val", {12.5}, "12,5"},
        {"cstr", {12.5}, "12,5"},
        // True is the number -1 in a statement.
        {"cstr", {true}, "True", "-1"},
        {"cstr", {nul}, "#94"},
        {"cstr", {1e-5}, "1E-05"},
        // A Single keeps its seven-digit text form everywhere.
        {"cstr", {sar("S")}, "0,3"},
        {"cstr", {sng(0.3)}, "0,3"},
        {"cstr", {sng(1.0 / 3)}, "0,3333333"},
        {"&", {sar("S"), ""}, "0,3"},
        {"&", {"x", sng(2.1)}, "x2,1"},
        {"left", {sar("S"), 3}, "0,3"},
        {"len", {sng(0.3)}, "3"},
        {"format", {sng(0.3)}, "0,3"},
        {"str", {sng(0.3)}, " 0.3"},
        {"csng", {"0,3"}, "0,3"},
        {"csng", {0.1}, "0,1"},
        {"+", {sar("S"), 0}, "0,300000011920929"},
        {"cint", {2.5}, "2"},
        {"cint", {3.5}, "4"},
        {"cint", {"12,5"}, "12"},
        {"cint", {40000}, "#6"},
        {"clng", {-2.5}, "-2"},
        {"cbyte", {255}, "255"},
        {"cbyte", {256}, "#6"},
        {"cdbl", {"1 234,5"}, "1234,5"},
        {"cdbl", {"x"}, "#13"},
        {"ccur", {"1,23456"}, "1,2346"},
        {"ccur", {sar("C")}, "1234,5"},
        {"cbool", {"True"}, "True"},
        {"cbool", {0}, "False"},
        {"cvar", {"12"}, "12"},
        {"cvar", {nul}, "Null"},
        {"int", {-1.5}, "-2"},
        {"int", {"2,7"}, "2"},
        {"int", {nul}, "Null"},
        {"fix", {-1.5}, "-1"},
        {"abs", {-2}, "2"},
        {"abs", {nul}, "Null"},
        {"sgn", {-0.5}, "-1"},
        {"sgn", {0}, "0"},
        {"round", {2.5}, "2"},
        {"round", {1.005, 2}, "1"},
        {"round", {1.2345, 3}, "1,234"},
        {"sqr", {16}, "4"},
        {"sqr", {-1}, "#5"},
        {"exp", {0}, "1"},
        {"log", {1}, "0"},
        {"log", {0}, "#5"},
        {"str", {12.5}, " 12.5"},
        {"str", {-3}, "-3"},
        {"str", {nul}, "Null"},
        // --- operators -------------------------------------------------------------
        {"+", {"5", 3}, "8"},
        {"+", {"a", "b"}, "ab"},
        {"+", {nul, 1}, "Null"},
        {"-", {7, 2.5}, "4,5"},
        {"*", {"2", 3}, "6"},
        {"/", {7, 2}, "3,5"},
        {"/", {1, 0}, "#11", "Null"},
        {"/", {0, 0}, "#6", "Null"},
        {"\\", {7, 2}, "3"},
        {"\\", {7, 0}, "#11", "Null"},
        {"mod", {7, 3}, "1"},
        {"mod", {7, 0}, "#11", "Null"},
        {"&", {12.5, ""}, "12,5"},
        {"&", {"a", nul}, "a"},
        {"&", {nul, nul}, "Null"},
        {"&", {pvm(2003, 1, 2), ""}, "2.1.2003"},
        // --- text --------------------------------------------------------------------
        {"left", {"blah", 0}, ""},
        {"left", {"abc", 2}, "ab"},
        {"left", {nul, 2}, "Null"},
        {"left", {"abc", -1}, "#5"},
        {"right", {"abc", 1}, "c"},
        {"right", {"abc", 0}, ""},
        {"mid", {"abcdef", 2, 3}, "bcd"},
        {"mid", {"abcdef", 7}, ""},
        {"mid", {"abc", 0}, "#5"},
        {"len", {"äö"}, "2"},
        {"len", {""}, "0"},
        {"len", {nul}, "Null"},
        {"instr", {"abcabc", "C"}, "3"},
        {"instr", {4, "abcabc", "C"}, "6"},
        {"instr", {1, "abcabc", "C", 0}, "0"},
        {"instr", {"abc", ""}, "1"},
        {"instr", {nul, "a"}, "Null"},
        {"instrrev", {"AFOOBAR", "foo"}, "2"},
        {"instrrev", {"AFOOBAR", "foo", -1, 0}, "0"},
        {"instrrev", {"AFOOBAR", "FOO", -1, 0}, "2"},
        {"instrrev", {"abcabc", "B", 4, 1}, "2"},
        {"ucase", {"äö"}, "ÄÖ"},
        {"ucase", {""}, ""},
        {"lcase", {"ÅB"}, "åb"},
        {"trim", {"  x  "}, "x"},
        {"trim", {"   "}, ""},
        {"ltrim", {"  x "}, "x "},
        {"rtrim", {" x  "}, " x"},
        {"space", {3}, "   "},
        {"space", {0}, ""},
        {"string", {3, "xy"}, "xxx"},
        {"string", {2, 65}, "AA"},
        {"string", {0, "x"}, ""},
        {"chr", {65}, "A"},
        {"chr", {228}, "ä"},
        {"chr", {256}, "#5"},
        {"asc", {"foo"}, "102"},
        {"asc", {"A"}, "65"},
        {"asc", {"ä"}, "228"},
        {"asc", {""}, "#5"},
        {"asc", {nul}, "#94"},
        {"replace", {"fOo", "o", "a"}, "faa"},
        {"replace", {"fOo", "o", "a", 1, -1, 0}, "fOa"},
        {"replace", {"fOo", "o", "a", 1, -1, 1}, "faa"},
        {"replace", {"abcabc", "B", "x", 3}, "caxc"},
        {"replace", {"aaa", "a", "b", 1, 2}, "bba"},
        {"replace", {"abc", "", "x"}, "abc"},
        {"replace", {"abc", "abc", ""}, ""},
        {"replace", {nul, "a", "b"}, "Null"},
        {"strcomp", {"abc", "ABC"}, "0"},
        {"strcomp", {"abc", "ABC", 0}, "1"},
        {"strcomp", {"ä", "z"}, "1"},
        {"strcomp", {nul, "a"}, "Null"},
        // --- Null and choices --------------------------------------------------------
        {"nz", {nul}, ""},
        {"nz", {nul, 5}, "5"},
        {"nz", {"a", 5}, "a"},
        {"nz", {sar("N"), "tyhjä"}, "tyhjä"},
        {"iif", {true, "a", "b"}, "a"},
        {"iif", {nul, 1, 2}, "2"},
        {"iif", {0, 1, 2}, "2"},
        {"isnull", {nul}, "True"},
        {"isnull", {sar("X")}, "False"},
        // Empty texts read back as empty texts.
        {"format", {"", "@"}, " "},
        {"format", {0, "#"}, ""},
        {"format", {sar("X"), "@"}, " "},
        {"format", {sar("X"), "&"}, ""},
        {"format", {"", ""}, ""},
        {"format", {nul, "@"}, ""},
        {"format", {1234.5, "0.00"}, "1234,50"},
        {"format", {0.5, "0%"}, "50%"},
        {"format", {"abc", ">"}, "ABC"},
        {"cstr", {sar("X")}, ""},
        {"&", {sar("X"), sar("N")}, ""},
    };
    return t;
}

// Each test gets a freshly created database with the one-row table T. ajonaikainen and lauseessa
// give their answers in the same notation, so a value, a Null or an error number can be compared
// as plain text.
class Funktiot : public testtuki::KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        // The clock is fixed at Monday 5.2.2007 10:11:12. The cases for Now, Date and Time expect
        // exactly this moment, as does any date text without a year.
        asetaKello(5, 2, 2007, 10, 11, 12);
        db = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("funktiot.tmp"),
                                 QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        db.Execute(QString::fromUtf8(taulu));
        db.Execute(QString::fromUtf8(rivi));
        // The column values are read back through a record set and not written down again, so the
        // runtime routines get the types and the precision that the engine really hands out.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("T"));
        // A column that cases name with sar() must be listed here. QHash::value returns a default
        // Variant for an unknown key, so a forgotten name would feed Empty to the runtime side
        // without any error.
        for (const char* s : {"S", "P", "X", "N", "C", "Y"})
            sarakkeet.insert(QString::fromLatin1(s), rs(QString::fromLatin1(s)).Value());
    }
    void TearDown() override
    {
        // The databases are closed before the base class does its own tear-down, as the database
        // file was created in the temporary folder.
        jet::CloseAllDatabases();
        KansioTesti::TearDown();
    }

    // The runtime's value as the table writes it; `totuus` tells a truth value.
    QString ajonaikainen(const Tapaus& t, bool* totuus = nullptr)
    {
        // Arguments in case order, with column references replaced by the values read in SetUp.
        Arvot a;
        for (const Arg& x : t.args)
            a << (x.sarake.isEmpty() ? x.arvo : sarakkeet.value(x.sarake));
        try {
            // An unknown name would give an empty std::function, and calling that throws something
            // the catch below does not handle. The caller checks the name first.
            const Variant v = rutiinit().value(QString::fromUtf8(t.funktio))(a);
            // Set only when the routine returns. After an error the flag keeps the caller's value,
            // so it has to be initialised there.
            if (totuus)
                *totuus = v.type() == Variant::vbBoolean;
            return teksti(v);
        } catch (const vb::Error& e) {
            // Runtime errors become part of the answer, so a case can expect "#13" just as it
            // expects a value.
            return QLatin1Char('#') + QString::number(e.number());
        }
    }
    // Takes any expression, not only those from the table. T has exactly one row, so the record
    // set's first row holds the whole answer. Opening and reading are both inside the try, and an
    // error from either is reported by number.
    QString lauseessa(const QString& lauseke)
    {
        try {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + lauseke + QStringLiteral(" AS x FROM T"));
            return teksti(rs(QStringLiteral("x")).Value());
        } catch (const vb::Error& e) {
            return QLatin1Char('#') + QString::number(e.number());
        }
    }

    jet::Database db;
    // Keyed by the column name in the same spelling that sar() uses.
    QHash<QString, Variant> sarakkeet;
};

TEST_F(Funktiot, EveryCaseGivesTheSameValueThroughTheRuntimeAndAStatement)
{
    for (const Tapaus& t : tapaukset()) {
        // Stops the whole test, unlike the EXPECT lines below, because ajonaikainen cannot call a
        // routine that is not there.
        ASSERT_TRUE(rutiinit().contains(QString::fromUtf8(t.funktio))) << t.funktio;
        // The :: is required: the new variable hides the function of the same name from the moment
        // it is declared.
        const QString lauseke = ::lauseke(t);
        const QString odotettu = QString::fromUtf8(t.odotettu);
        bool totuus = false;
        // Must come before the statement check, since this call fills totuus.
        EXPECT_EQ(ajonaikainen(t, &totuus), odotettu) << "runtime: " << lauseke.toStdString();
        // In a statement a value that does not convert is Jet's 3464, and a
        // computed truth value is Jet's number -1 or 0.
        QString lauseen = t.lauseessa ? QString::fromUtf8(t.lauseessa) : odotettu;
        // The translation applies to the case's own statement value too. IsDate('31.2.2004') shows
        // the other branch: the runtime gives False, totuus is set and the statement is expected
        // to give 0. CStr(True) returns a text, so totuus stays false and the case has to name -1
        // itself.
        if (lauseen == QLatin1String("#13"))
            lauseen = QStringLiteral("#3464");
        else if (totuus && !t.lauseessa)
            lauseen = odotettu == QLatin1String("True") ? QStringLiteral("-1") : QStringLiteral("0");
        EXPECT_EQ(lauseessa(lauseke), lauseen) << "statement: " << lauseke.toStdString();
    }
}

TEST_F(Funktiot, TheTableCoversEveryFunctionAStatementOffers)
{
    // Collects the names used by at least one case; one case is enough to count as covered.
    QSet<QString> katetut;
    for (const Tapaus& t : tapaukset())
        katetut.insert(QString::fromUtf8(t.funktio));
    // Asks the engine for its list, so a function added there fails here until the table has a
    // case for it.
    for (const jet::sql::FunctionSpec* f : jet::sql::callableFunctions()) {
        // Aggregates work on many rows; the dialect tests cover them.
        if (f->aggregate)
            continue;
        EXPECT_TRUE(katetut.contains(QString::fromLatin1(f->name))) << f->name;
    }
    // Asserted by name, independently of what callableFunctions() returns.
    for (const char* luettu : {"iif", "nz", "isnull"})
        EXPECT_TRUE(katetut.contains(QString::fromLatin1(luettu))) << luettu;
}

TEST_F(Funktiot, ANameFollowedByAParenthesisIsAFunctionCall)
{
    // Brackets normally mark a column name, but the parenthesis after them makes this a call.
    EXPECT_EQ(lauseessa(QStringLiteral("[Asc]('A')")), QStringLiteral("65"));
    // A space before the parenthesis makes no difference. The code of b is 98, and adding 1 to the
    // call's result gives 99.
    EXPECT_EQ(lauseessa(QStringLiteral("ASC ('b') + 1")), QStringLiteral("99"));
    EXPECT_EQ(lauseessa(QStringLiteral("[Left]('abc', 1)")), QStringLiteral("a"));
    // An unknown name in call form is error 3085, an undefined function, and not a missing column.
    EXPECT_EQ(lauseessa(QStringLiteral("[Tuntematon]('a')")), QStringLiteral("#3085"));
    // A word of the language that names no function is still no call.
    EXPECT_EQ(lauseessa(QStringLiteral("Desc('a')")), QStringLiteral("#3075"));
    // Still the sort word after an ORDER BY key.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Asc(Y) AS x FROM T ORDER BY Asc(Y) ASC, Y Asc"));
    // Asc is used here both as a function and as the sort word. Y begins with the character 1,
    // whose code is 49.
    EXPECT_EQ(teksti(rs(QStringLiteral("x")).Value()), QStringLiteral("49"));
}

TEST_F(Funktiot, ASingleStoredIntoTextKeepsItsSevenDigitForm)
{
    db.Execute(QStringLiteral("CREATE TABLE Kohde (Teksti TEXT (30), Muistio MEMO)"));
    // Covers two ways into text: a Single column stored directly, and one already joined to a text
    // by &.
    db.Execute(QStringLiteral("INSERT INTO Kohde SELECT S AS Teksti, S & '' AS Muistio FROM T"));
    // A third way, a computed Single given in VALUES. Muistio is not named, so only Teksti is
    // checked for this row.
    db.Execute(QStringLiteral("INSERT INTO Kohde (Teksti) VALUES (CSng(0.3))"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Kohde"));
    EXPECT_EQ(teksti(rs(QStringLiteral("Teksti")).Value()), QStringLiteral("0,3"));
    EXPECT_EQ(teksti(rs(QStringLiteral("Muistio")).Value()), QStringLiteral("0,3"));
    rs.MoveNext();
    // A widened value would show here as 0,300000011920929, which still fits the 30 characters and
    // so would not be caught by the column size.
    EXPECT_EQ(teksti(rs(QStringLiteral("Teksti")).Value()), QStringLiteral("0,3"));
}

// A factor pass rewrites amounts row by row with CDbl(Format(x * k, '0.00')):
// every stored value, and every text Format gives for a column of any number
// type, must be what the runtime gives for the same value.
TEST_F(Funktiot, AFactorPassStoresWhatTheRuntimeFormatsAndReadsBack)
{
    db.Execute(QStringLiteral("CREATE TABLE Rivit (Id LONG, Summa DOUBLE, Kerroin DOUBLE, Kpl LONG, Hinta SINGLE, "
                              "Pvm DATETIME)"));
    // Hand-picked edges: both signs of zero, amounts at or near half a cent, amounts that round
    // away to nothing, and sizes at and beyond the digits a Double can hold exactly.
    QList<double> summat = {0,     -0.0,  1.125, -1.125, 0.005, -0.005, 0.004,  -0.004, 2.675, -2.675,
                            1.005, 99.995, 1e15, -1e15,  1e16,  1e20,   -72.585, 1e-7,  123456789012.345};
    // The picked amounts get the factor 1, so they reach Format unchanged. The list is sized from
    // summat, and the loop below must keep the two equally long.
    QList<double> kertoimet(summat.size(), 1.0);
    // A fixed seed: a failure can be repeated with the same numbers.
    quint64 x = 31415;
    auto next = [&x] {
        // Unsigned arithmetic wraps around by definition, so the overflow is intended and well
        // defined.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping 11 of 64 bits leaves 53, which a Double holds exactly.
        return x >> 11;
    };
    for (int i = 0; i < 400; ++i) {
        // Two amounts per round. The first is a cent amount from -10000 to 10000. The second
        // spreads a 53-bit number over a hundred powers of two, from -70 to 29, with its sign
        // changing each round.
        summat << double(next() % 2000001) / 100 - 10000
               << std::ldexp(double(next()), int(next() % 100) - 70) * (i % 2 ? 1 : -1);
        // Two factors to match the two amounts: one from 0 to a little over 1, and then 0.9 or, in
        // every third round, 1/3.
        kertoimet << double(next() % 1000) / 997 << (i % 3 ? 0.9 : 1.0 / 3);
    }
    {
        // All rows go in under one transaction, and the block closes it before anything is read
        // back.
        jet::Transaction t(db);
        // The loop index becomes Id. Later queries sort by it, which ties row i to summat[i] and
        // kertoimet[i].
        for (int i = 0; i < summat.size(); ++i)
            db.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?, ?, ?, ?)"),
                       {i, summat[i], kertoimet[i], qint64(next()) * (i % 2 ? 1 : -1) / (i % 5 + 1),
                        Variant::fromSingle(float(summat[i])), Variant::fromDate(double(next() % 80000) / 7)});
        t.Commit();
    }

    // The position in this list is the number in the column names a0 to a6 of the query below, so
    // a pattern must be added or moved in both places.
    const char* const kaavat[] = {"0.00", "0", "#0.0#", "#.##", "000.000", "0.00;(0.00)", "#,##0.00"};
    // Each number is selected both raw and formatted, so one row holds the engine's text and the
    // very value to give to vb::Format.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral(
        "SELECT Summa, Kpl, Hinta, Pvm, Format(Summa, '0.00') AS a0, Format(Summa, '0') AS a1, "
        "Format(Summa, '#0.0#') AS a2, Format(Summa, '#.##') AS a3, Format(Summa, '000.000') AS a4, "
        "Format(Summa, '0.00;(0.00)') AS a5, Format(Summa, '#,##0.00') AS a6, Format(Kpl, '0.00') AS b0, "
        "Format(Kpl, '#.##') AS b1, Format(Hinta, '0.00') AS c0, Format(Pvm, '0.00') AS d0 FROM Rivit ORDER BY Id"));
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        // The reference is formatted from the Summa read in this row, not from summat, so this
        // checks Format alone and not how the amount was stored.
        for (int k = 0; k < int(std::size(kaavat)); ++k)
            ASSERT_EQ(rs(QStringLiteral("a%1").arg(k)).Value().text(),
                      vb::Format(rs(QStringLiteral("Summa")).Value(), QString::fromUtf8(kaavat[k])))
                << n << " " << kaavat[k];
        ASSERT_EQ(rs(QStringLiteral("b0")).Value().text(), vb::Format(rs(QStringLiteral("Kpl")).Value(), "0.00"));
        ASSERT_EQ(rs(QStringLiteral("b1")).Value().text(), vb::Format(rs(QStringLiteral("Kpl")).Value(), "#.##"));
        ASSERT_EQ(rs(QStringLiteral("c0")).Value().text(), vb::Format(rs(QStringLiteral("Hinta")).Value(), "0.00"));
        // A date under a number pattern is formatted as its day number.
        ASSERT_EQ(rs(QStringLiteral("d0")).Value().text(), vb::Format(rs(QStringLiteral("Pvm")).Value(), "0.00"));
    }
    // Without this count an empty record set would skip the loop and pass.
    ASSERT_EQ(n, summat.size());
    rs.Close();

    // Goes through text in the regional notation and back within the engine. An amount of 1e-7
    // with the factor 1 becomes "0,00" and is stored as 0.
    db.Execute(QStringLiteral("UPDATE Rivit SET Summa = CDbl(Format(Summa * Kerroin, '0.00'))"));
    rs = db.OpenRecordset(QStringLiteral("SELECT Summa FROM Rivit ORDER BY Id"));
    for (int i = 0; i < summat.size(); ++i, rs.MoveNext()) {
        // The product is computed here in Doubles from the original lists, then formatted and read
        // back by the runtime in the same order of steps as the UPDATE.
        const double odotettu = vb::CDbl(vb::Format(Variant(summat[i] * kertoimet[i]), QStringLiteral("0.00")));
        // Exact equality is meant: both sides parse a text with two decimals, so no tolerance is
        // needed.
        ASSERT_EQ(rs(0).Value().number(), odotettu) << summat[i] << " * " << kertoimet[i];
    }
    EXPECT_TRUE(rs.Eof());
}

// A period condition converts the date text of every row, and the rows of
// one invoice repeat the same text: a repeated text must still follow the
// regional settings and, without its year, the clock.
TEST_F(Funktiot, CDateOfARepeatedTextFollowsTheSettingsAndTheClock)
{
    db.Execute(QStringLiteral("CREATE TABLE Paivat (Id LONG, Pvm TEXT (30))"));
    // Equal texts stand next to each other and also return after others, as 1.2.2005 and 12.30.45
    // do. This exercises repeats both directly after the same text and after a different one.
    const char* const tekstit[] = {"1.2.2005", "1.2.2005",    "1.2.2005", "3.4.30",         "3.4.30",
                                   "5.6.",     "5.6.",        "5.6",      "5.6",            "7-8-2005",
                                   "7/8/05",   "2005-08-07",  "2005-8-7", "1.2.2005 12:30", "1.2.2005 12:30",
                                   "12.30.45", "1.2.2005",    "12.30.45"};
    for (int i = 0; i < int(std::size(tekstit)); ++i)
        db.Execute(QStringLiteral("INSERT INTO Paivat VALUES (?, ?)"), {i, QString::fromUtf8(tekstit[i])});

    // Runs the same query after each change of settings. The step name goes into the trace,
    // because the failing line is the same for every step.
    const auto tarkista = [&](const char* vaihe) {
        SCOPED_TRACE(vaihe);
        // IsDate guards CDate, so a row whose text is no date under the current settings gives
        // Null and does not stop the query.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral(
            "SELECT Pvm, IIf(IsDate(Pvm), CDate(Pvm), Null) AS x FROM Paivat ORDER BY Id"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString teksti = rs(QStringLiteral("Pvm")).Value().text();
            double d = 0;
            // The expected value is worked out by vb::parseDate at this moment, so it follows the
            // settings in force and needs no table per step.
            const Variant odotettu = vb::parseDate(teksti, d) ? Variant::fromDate(d) : Variant::Null();
            // The :: reaches the formatting function, which the local text of the same name hides.
            EXPECT_EQ(::teksti(rs(QStringLiteral("x")).Value()), ::teksti(odotettu)) << teksti.toStdString();
        }
        // A text that is no date is refused each time, also right after itself.
        EXPECT_EQ(lauseessa(QStringLiteral("CDate('31.2.2005')")), QStringLiteral("#3464"));
        EXPECT_EQ(lauseessa(QStringLiteral("CDate('31.2.2005')")), QStringLiteral("#3464"));
    };
    // Each change comes between two conversions of the same text.
    const auto vuosi = [&](const char* teksti) {
        // Puts the text in as a literal, so the conversion runs on a constant and not on a column.
        return lauseessa(QStringLiteral("Year(CDate('%1'))").arg(QString::fromUtf8(teksti)));
    };
    tarkista("as set");
    EXPECT_EQ(vuosi("3.4.30"), QStringLiteral("1930"));
    // The limit is the last two-digit year read as 20xx. With 30 the text 3.4.30 moves from 1930
    // to 2030, and a result kept from the line before would show at once.
    vb::regional().twoDigitYearLimit = 30;
    EXPECT_EQ(vuosi("3.4.30"), QStringLiteral("2030"));
    tarkista("two-digit years to 30");

    // Under the first settings this cannot be a time, and as a date it would need a month 30. The
    // refusal must not outlive the change of separator below.
    EXPECT_EQ(lauseessa(QStringLiteral("CDate('12.30.45')")), QStringLiteral("#3464"));
    vb::regional().timeSeparator = QLatin1Char('.');
    EXPECT_EQ(lauseessa(QStringLiteral("CDate('12.30.45')")), QStringLiteral("12:30:45"));
    tarkista("time separator");

    // No single value is spelled out for this step; tarkista compares every row with vb::parseDate
    // under the new separator.
    vb::regional().dateSeparator = QLatin1Char(':');
    tarkista("date separator");

    // A text without a year takes it from the clock, which SetUp left in 2007.
    EXPECT_EQ(vuosi("5.6."), QStringLiteral("2007"));
    // Only the clock changes here, not the regional settings, so a remembered conversion has to
    // depend on both.
    asetaKello(5, 2, 2010);
    EXPECT_EQ(vuosi("5.6."), QStringLiteral("2010"));
    tarkista("another year");
}

} // namespace
