/*
 * Gives SQLite the functions and operators of the old query language, computed by the vb runtime.
 * One table lists them; registerFunctions installs each as jet_name, and those that can fail also
 * as jetn_name, the same callback told by its user data to give Null instead of an error. A
 * callback reads its arguments with arg, text or typedArg and sets one result; what the runtime
 * throws is caught by guarded and passed to refuse. An error crosses SQLite as message text,
 * written by encodeError and read back by decodeError. Thread-local memories keep the last date
 * text and Format pattern from row to row.
 */
#include "platform/jet/sql/functions.h"

#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variant.h"

#include <QHash>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <sqlite3.h>

namespace jet::sql {

using vb::Variant;

namespace {

// SQLite is given the addresses of these two, not their values, and strict() reads through them at
// each call, so they must live as long as any connection.
const int strictMode = 1;
const int lenientMode = 0;

// Needs a function registered with a pointer to strictMode or lenientMode as its user data. With a
// null pointer there, the first refused value would crash.
bool strict(sqlite3_context* ctx)
{
    return *static_cast<const int*>(sqlite3_user_data(ctx)) == strictMode;
}

// Follows the storage class of the value at hand, not the declared type of a column: the same
// column can give a number on one row and a text on the next. A blob is read as UTF-8 text.
Variant arg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Variant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(v));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                         sqlite3_value_bytes(v)));
    default:
        return Variant::Null();
    }
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A text is decoded directly, without a Variant between. A number is written out by the Variant,
// so the text functions work on numbers too.
QString text(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    return arg(v).toString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; b is gone right after
    // it.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The Variant's type picks the storage class: whole-number types and Boolean become INTEGER, a
// string TEXT, and the rest, dates and currency among them, REAL. Empty is stored as Null.
void result(sqlite3_context* ctx, const Variant& v)
{
    switch (v.type()) {
    case Variant::vbEmpty:
    case Variant::vbNull:
        sqlite3_result_null(ctx);
        break;
    case Variant::vbBoolean:
    case Variant::vbInteger:
    case Variant::vbLong:
        sqlite3_result_int64(ctx, qint64(v.number()));
        break;
    case Variant::vbString:
        resultText(ctx, v.text());
        break;
    default:
        sqlite3_result_double(ctx, v.number());
        break;
    }
}

void resultDouble(sqlite3_context* ctx, double d)
{
    // SQLite would keep an infinity as a number and carry it into sums and comparisons, so it
    // becomes Null here, as does a NaN.
    if (std::isfinite(d))
        sqlite3_result_double(ctx, d);
    else
        sqlite3_result_null(ctx);
}

// A refused value: the error in strict form, Null in lenient form. Type
// mismatches of the old functions (13) are Jet's 3464 in a query.
void refuse(sqlite3_context* ctx, int number, const QString& description)
{
    // In lenient form the number and the description are both lost; the row just gets Null.
    if (!strict(ctx)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (number == 13)
        number = 3464;
    // The description that came with 13 does not belong to 3464, so the message goes out with an
    // empty text, as "jet:3464:". Other numbers keep theirs.
    const QByteArray b = encodeError(number, number == 3464 ? QString() : description).toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

// Bodies that call the runtime run in here, because an exception must not leave a callback: the
// caller is SQLite's C code, which cannot unwind. A vb::Error keeps its number, and another
// standard exception is reported as 51.
template <typename F>
void guarded(sqlite3_context* ctx, F&& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        refuse(ctx, e.number(), e.description());
    } catch (const std::exception& e) {
        refuse(ctx, 51, QString::fromLocal8Bit(e.what()));
    }
}

// Null in where the old function raised 94.
bool nullRefused(sqlite3_context* ctx, sqlite3_value* v)
{
    // True means the result is already set and the caller must return at once. So jet_cdate(NULL)
    // fails with 94 while jetn_cdate(NULL) is Null.
    if (isNull(v)) {
        refuse(ctx, 94, vb::errorText(94));
        return true;
    }
    return false;
}

// A value whose field type the translator knows: SQLite keeps dates and
// Singles as plain numbers, and the old functions tell them apart.
Variant typedArg(sqlite3_value* v, int fieldType)
{
    // Only stored numbers are given the field's type. A text found in a date field stays a text,
    // and Null stays Null, whatever type is passed.
    const int storage = sqlite3_value_type(v);
    if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT)
        return arg(v);
    switch (fieldType) {
    case dbDate:
        return Variant::fromDate(sqlite3_value_double(v));
    case dbSingle:
        // A Single is kept widened to a Double: 0.1 is stored as 0.10000000149. Narrowing it gives
        // back exactly the Single it was.
        return Variant::fromSingle(float(sqlite3_value_double(v)));
    default:
        return arg(v);
    }
}

// The type the translator passes after the arguments of a typed call.
int typeArg(int n, sqlite3_value** a, int i)
{
    // n is the number of arguments actually passed. Without a type the answer is 0, which typedArg
    // treats as a plain value.
    return n > i ? sqlite3_value_int(a[i]) : 0;
}

// Throws when the value is no date, so it belongs inside guarded.
double dateArg(sqlite3_value* v) { return vb::CDate(arg(v)); }
QString intervalArg(sqlite3_value* v) { return text(v); }

// --- dates -----------------------------------------------------------------

// A short text of plain ASCII read where SQLite keeps it: a period
// condition converts the date text of every row. Such a text that is no
// date is refused here too, without the exception of the full way: a fill
// meets one on every row with an empty due date.
enum class Ascii { Ei, Paiva, EiPaiva };

// Whether the text starts with day, month and year (or year, month and
// day): three numbers of at most four digits with ".", "/" or "-" between.
// A text without its year takes this year from the clock, so it is never
// kept.
bool namesItsYear(const unsigned char* p, int n)
{
    // "1.3.2024" passes with the parts 1, 3 and 2024. "1.3." fails, as no digit follows the second
    // dot, and "12345.1.1" fails on its five digits. What comes after the third number is not
    // looked at, so "1.3.2024 12:30" passes too.
    int i = 0;
    for (int part = 0; part < 3; ++part) {
        const int start = i;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
        if (i == start || i - start > 4)
            return false;
        if (part < 2) {
            // The separator is required after the first two numbers only; the two need not be the
            // same character.
            if (i == n || (p[i] != '.' && p[i] != '/' && p[i] != '-'))
                return false;
            ++i;
        }
    }
    return true;
}

// The longest date text asciiDate reads; a longer one is no date of ours.
constexpr int longestAsciiDate = 64;

// Ei means this way cannot tell: not a text, too long, or not ASCII. Then result has not been
// written and the caller must not read it. Paiva puts the day number in result, and EiPaiva is a
// final no from the parser.
Ascii asciiDate(sqlite3_value* v, double& result)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return Ascii::Ei;
    const unsigned char* p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    char16_t wide[longestAsciiDate];
    // SQLite returns a null pointer for a text when it runs out of memory. The length test keeps
    // both fixed buffers, wide and last.text, from overflowing.
    if (!p || n > longestAsciiDate)
        return Ascii::Ei;

    // The rows of one invoice come one after another with the same date
    // text: the last answer is kept with the regional settings the parse
    // reads (the separators and the two-digit year limit).
    struct Last {
        unsigned char text[longestAsciiDate];
        // No text has the length -1, so the first call cannot match the still unfilled memory.
        int size = -1;
        char16_t dateSeparator = 0;
        char16_t timeSeparator = 0;
        int yearLimit = 0;
        Ascii answer = Ascii::Ei;
        double value = 0;
    };
    // One memory for each thread, so connections used on different threads need no lock and cannot
    // see each other's half-written answer.
    thread_local Last last;
    const vb::Regional& r = vb::regional();
    // The length is compared first, so memcmp reads just the bytes that were stored. The settings
    // must match as well: "1.2.30" can mean 1930 or 2030 depending on the year limit, and a kept
    // answer would be wrong after a change.
    if (n == last.size && std::memcmp(p, last.text, size_t(n)) == 0
        && r.dateSeparator.unicode() == last.dateSeparator && r.timeSeparator.unicode() == last.timeSeparator
        && r.twoDigitYearLimit == last.yearLimit) {
        result = last.value;
        return last.answer;
    }

    for (int i = 0; i < n; ++i) {
        // A byte of 0x80 or more is part of a longer UTF-8 character and cannot be widened alone.
        // Below that, one byte is exactly one UTF-16 unit.
        if (p[i] >= 0x80)
            return Ascii::Ei;
        wide[i] = p[i];
    }
    double d = 0;
    const Ascii answer = vb::parseDate(QStringView(wide, n), d) ? Ascii::Paiva : Ascii::EiPaiva;
    result = d;
    // A refusal is kept as well as a date, provided the text begins with three numbers. An empty
    // text does not, so it is parsed again each time and leaves the kept date in place for the
    // next row.
    if (namesItsYear(p, n)) {
        std::memcpy(last.text, p, size_t(n));
        last.size = n;
        last.dateSeparator = r.dateSeparator.unicode();
        last.timeSeparator = r.timeSeparator.unicode();
        last.yearLimit = r.twoDigitYearLimit;
        last.answer = answer;
        last.value = d;
    }
    return answer;
}

// Tries the short way first and takes both of its answers as final. Numbers, blobs and long or
// non-ASCII texts go on to vb::CDate.
void f_cdate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    double d;
    switch (asciiDate(a[0], d)) {
    case Ascii::Paiva:
        resultDouble(ctx, d);
        return;
    case Ascii::EiPaiva:
        // What vb::CDate raises for a text that is no date.
        refuse(ctx, 13, vb::errorText(13));
        return;
    case Ascii::Ei:
        break;
    }
    // What it cannot read takes the full way, and its error.
    guarded(ctx, [&] { resultDouble(ctx, vb::CDate(arg(a[0]))); });
}

// DateKey (functions.h): never an error, so that an index can hold it for
// every row. A text without its year ("1.3.") would read differently next
// year, so it has no day number of its own.
void f_datekey(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Null keeps a key of its own kind: it stays Null and is not mixed with the values that are no
    // dates.
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        // Beside CDate in a period condition: the same short way and its kept answer.
        double d = 0;
        switch (asciiDate(a[0], d)) {
        case Ascii::Paiva:
            // Accepted by the parser is not enough, because the short way does not tell where the
            // year came from. If the text does not start with three numbers, the longer parse
            // below decides.
            if (namesItsYear(sqlite3_value_text(a[0]), sqlite3_value_bytes(a[0]))) {
                resultDouble(ctx, d);
                return;
            }
            break;
        case Ascii::EiPaiva:
            sqlite3_result_double(ctx, dateKeyNoDate);
            return;
        case Ascii::Ei:
            break;
        }
        // This form of parseDate also reports whether the year was taken from the clock. Reached
        // by texts the short way could not read and by dates it read whose year is not plain from
        // their start.
        bool yearFromClock = false;
        if (vb::parseDate(text(a[0]), d, yearFromClock) && !yearFromClock) {
            resultDouble(ctx, d);
            return;
        }
    }
    // Numbers and blobs end here too, since only a text is parsed, as do texts without a year.
    // They all share the one key dateKeyNoDate.
    sqlite3_result_double(ctx, dateKeyNoDate);
}

void f_datevalue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    guarded(ctx, [&] { resultDouble(ctx, vb::DateValue(arg(a[0]))); });
}

void f_timevalue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    guarded(ctx, [&] { resultDouble(ctx, vb::TimeValue(arg(a[0]))); });
}

// Differs from CDate in its treatment of Null, which passes through instead of raising 94. It
// takes the full conversion for every other value.
void f_cvdate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { resultDouble(ctx, vb::CDate(arg(a[0]))); });
}

// IsDate(x [, type of x])
void f_isdate(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    bool ok = false;
    if (!isNull(a[0])) {
        try {
            // With a type passed, a number from a date field is tested as a date; without one it
            // is tested as the bare number.
            ok = vb::IsDate(typedArg(a[0], typeArg(n, a, 1)));
        } catch (const vb::Error&) {
            // A value that cannot even be read as text is no date.
        }
    }
    // True is -1 in the old language, and f_store writes Booleans the same way.
    sqlite3_result_int(ctx, ok ? -1 : 0);
}

void f_dateserial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // All three parts are needed: a single Null is refused with 94, where DateAdd and DateDiff
    // below give Null.
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) {
        refuse(ctx, 94, vb::errorText(94));
        return;
    }
    guarded(ctx, [&] {
        // The arguments are converted inside guarded, since a text that is no number may throw
        // before DateSerial is even called.
        resultDouble(ctx, vb::DateSerial(arg(a[0]).toInt(), arg(a[1]).toInt(), arg(a[2]).toInt()));
    });
}

void f_timeserial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) {
        refuse(ctx, 94, vb::errorText(94));
        return;
    }
    guarded(ctx, [&] {
        resultDouble(ctx, vb::TimeSerial(arg(a[0]).toInt(), arg(a[1]).toInt(), arg(a[2]).toInt()));
    });
}

void f_dateadd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        resultDouble(ctx, vb::DateAdd(intervalArg(a[0]), arg(a[1]).toDouble(), dateArg(a[2])));
    });
}

// A missing argument and a Null one both mean the default, weeks starting on Sunday; weekArg does
// the same with the week that holds 1 January.
vb::DayOfWeek dayArg(int n, sqlite3_value** a, int i)
{
    return n > i && !isNull(a[i]) ? vb::DayOfWeek(arg(a[i]).toInt()) : vb::vbSunday;
}

vb::FirstWeekOfYear weekArg(int n, sqlite3_value** a, int i)
{
    return n > i && !isNull(a[i]) ? vb::FirstWeekOfYear(arg(a[i]).toInt()) : vb::vbFirstJan1;
}

void f_datediff(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[1]) || isNull(a[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // The two optional arguments stand at 3 and 4 here but at 2 and 3 in f_datepart, which
        // takes one date instead of two.
        sqlite3_result_int64(ctx, vb::DateDiff(intervalArg(a[0]), dateArg(a[1]), dateArg(a[2]),
                                               dayArg(n, a, 3), weekArg(n, a, 4)));
    });
}

void f_datepart(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        sqlite3_result_int(ctx, vb::DatePart(intervalArg(a[0]), dateArg(a[1]), dayArg(n, a, 2),
                                             weekArg(n, a, 3)));
    });
}

// F is a template argument because SQLite wants a plain function pointer, which can carry no
// captured state. Each of vb::Year, vb::Month and the others thus gets a callback of its own.
template <int (*F)(double)>
void f_datepiece(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { sqlite3_result_int(ctx, F(dateArg(a[0]))); });
}

void f_weekday(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::Weekday(dateArg(a[0]), dayArg(n, a, 1))); });
}

// The three clock functions are marked as not deterministic in the table, so SQLite may not treat
// two calls as one. Each call reads the clock, and rows of a long statement can get different
// times.
void f_now(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, vb::Now()); }
void f_date(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, vb::Date()); }
void f_time(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, vb::Time()); }

// A date or Single as text, as the old CStr writes it; Null stays Null.
// typedtext(value, type)
void f_typedtext(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Already a text, so there is nothing to write out: SQLite's own value is returned without
    // decoding it.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        sqlite3_result_value(ctx, a[0]);
        return;
    }
    guarded(ctx, [&] { resultText(ctx, vb::CStr(typedArg(a[0], typeArg(n, a, 1)))); });
}

// The pattern of a Format call: a statement formats every row with the
// same one, so the last one read is kept.
const QString& patternArg(sqlite3_value* v)
{
    // The reference returned points to this thread's memory and holds until the next call on the
    // thread, so f_format copies it at once. The pattern is compared as bytes, and a repeated one
    // is not decoded again.
    thread_local QByteArray lastBytes;
    thread_local QString last;
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        last = text(v);
        lastBytes.clear();
        return last;
    }
    const char* b = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (n != lastBytes.size() || std::memcmp(b, lastBytes.constData(), size_t(n)) != 0 || last.isNull()) {
        lastBytes = QByteArray(b, n);
        last = QString::fromUtf8(lastBytes);
    }
    return last;
}

// Format(value [, pattern]); formattyped(value, pattern, type of value)
void f_format(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // A plain number with a pattern of digit places goes from SQLite's value
    // to UTF-8 without a Variant or QString: a factor pass formats every row.
    const int storage = sqlite3_value_type(a[0]);
    // Format passes no type, so this is 0 for it; formattyped passes the type as its third
    // argument.
    const int fieldType = typeArg(n, a, 2);
    // Dates and Singles are kept out because the same number is written differently for them, and
    // only typedArg below knows how.
    if (n > 1 && (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) && fieldType != dbDate
        && fieldType != dbSingle && sqlite3_value_type(a[1]) == SQLITE_TEXT) {
        const double d = storage == SQLITE_INTEGER ? double(sqlite3_value_int64(a[0])) : sqlite3_value_double(a[0]);
        const std::string_view pattern(reinterpret_cast<const char*>(sqlite3_value_text(a[1])),
                                       size_t(sqlite3_value_bytes(a[1])));
        // Kept from row to row so that its memory is reused; it must be emptied first, or the last
        // row's text could remain in front.
        thread_local std::string out;
        out.clear();
        // False means the number or the pattern is not plain enough. No result has been set then,
        // and the full way below handles the same arguments.
        if (vb::formatPlainNumber(d, pattern, out)) {
            sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    guarded(ctx, [&] {
        // A Null pattern counts as none given, not as a reason for a Null result.
        const QString pattern = n > 1 && !isNull(a[1]) ? patternArg(a[1]) : QString();
        resultText(ctx, vb::Format(typedArg(a[0], typeArg(n, a, 2)), pattern));
    });
}

// --- numbers ---------------------------------------------------------------

void f_val(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // A number is its own Val, returned with its storage class: an INTEGER 5 stays an INTEGER.
        sqlite3_result_value(ctx, a[0]);
        return;
    default:
        guarded(ctx, [&] { resultDouble(ctx, vb::Val(text(a[0]))); });
    }
}

// Val as an index key: Null where Val has no value to give (Null, a number
// beyond a Double), so that an index on it never stops a write.
void f_valkey(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_value(ctx, a[0]);
        return;
    default:
        // No refuse here: ValKey has no strict answer to give, and an error would stop the write
        // that updates the index.
        try {
            resultDouble(ctx, vb::Val(text(a[0])));
        } catch (const vb::Error&) {
            sqlite3_result_null(ctx);
        }
    }
}

// The common way of the conversions: Null is refused with 94, conv may throw, and the type of the
// Variant it returns decides through result how SQLite stores the number.
template <typename Conv>
void convertNumber(sqlite3_context* ctx, sqlite3_value* v, Conv conv)
{
    if (nullRefused(ctx, v))
        return;
    guarded(ctx, [&] { result(ctx, conv(arg(v))); });
}

void f_cdbl(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // A plain number text (as Format writes it) is read from its bytes.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        // d counts only when parsePlainNumber says true. Otherwise the general conversion below
        // reads the value again and decides between a number and an error.
        double d;
        if (vb::parsePlainNumber(reinterpret_cast<const char*>(sqlite3_value_text(a[0])), sqlite3_value_bytes(a[0]),
                                 d)) {
            sqlite3_result_double(ctx, d);
            return;
        }
    }
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(vb::CDbl(v)); });
}
void f_csng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Going through float drops the digits a Single cannot hold: 0.1 comes back as 0.10000000149.
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(double(float(vb::CDbl(v)))); });
}
void f_ccur(sqlite3_context* ctx, int, sqlite3_value** a)
{
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(vb::CCur(vb::CDbl(v))); });
}
void f_cint(sqlite3_context* ctx, int, sqlite3_value** a)
{
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(vb::CInt(v)); });
}
void f_clng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(vb::CLng(v)); });
}
void f_cbyte(sqlite3_context* ctx, int, sqlite3_value** a)
{
    convertNumber(ctx, a[0], [](const Variant& v) {
        const int i = vb::CInt(v);
        // The range is tested after CInt has made the value whole, so 255.2 passes as 255, while
        // 256 and -1 raise 6, overflow.
        if (i < 0 || i > 255)
            vb::raise(6);
        return Variant(i);
    });
}
void f_cbool(sqlite3_context* ctx, int, sqlite3_value** a)
{
    convertNumber(ctx, a[0], [](const Variant& v) { return Variant(vb::CBool(v)); });
}
// CStr(x [, type of x])
void f_cstr(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // Null is refused here; f_typedtext does the same work but lets Null through.
    if (nullRefused(ctx, a[0]))
        return;
    guarded(ctx, [&] { resultText(ctx, vb::CStr(typedArg(a[0], typeArg(n, a, 1)))); });
}

// Returns the argument as it is, Null included. It cannot fail, so the table gives it no lenient
// form.
void f_cvar(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, a[0]); }

template <double (*F)(double)>
void numberFunction(sqlite3_context* ctx, sqlite3_value* v)
{
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const Variant x = arg(v);
        // A text is converted by CDbl, which throws when it is no number; other values give their
        // number directly.
        const double d = F(x.isString() ? vb::CDbl(x) : x.number());
        // An INTEGER stays an INTEGER: Abs(-7) is 7, not 7.0. Below 9e15 a Double still holds
        // every whole number exactly (its limit is 2^53, about 9.007e15); above that the Double is
        // returned as it is.
        if (sqlite3_value_type(v) == SQLITE_INTEGER && std::abs(d) < 9e15)
            sqlite3_result_int64(ctx, qint64(d));
        else
            resultDouble(ctx, d);
    });
}

// Int goes down and Fix goes towards zero: -2.5 becomes -3 with Int and -2 with Fix. These small
// functions exist to give numberFunction the exact signature it takes.
double floorOf(double d) { return vb::Int(d); }
double fixOf(double d) { return vb::Fix(d); }
double absOf(double d) { return std::fabs(d); }

void f_int(sqlite3_context* ctx, int, sqlite3_value** a) { numberFunction<floorOf>(ctx, a[0]); }
void f_fix(sqlite3_context* ctx, int, sqlite3_value** a) { numberFunction<fixOf>(ctx, a[0]); }
void f_abs(sqlite3_context* ctx, int, sqlite3_value** a) { numberFunction<absOf>(ctx, a[0]); }

void f_sgn(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const Variant x = arg(a[0]);
        const double d = x.isString() ? vb::CDbl(x) : x.number();
        sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
    });
}

void f_round(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const Variant x = arg(a[0]);
        // Missing and Null places both mean rounding to a whole number. The result is still a
        // REAL, unlike that of Int or Fix on an INTEGER.
        const int places = n > 1 && !isNull(a[1]) ? arg(a[1]).toInt() : 0;
        resultDouble(ctx, vb::Round(x.isString() ? vb::CDbl(x) : x.number(), places));
    });
}

template <double (*F)(double)>
void f_math(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const Variant x = arg(a[0]);
        const double d = F(x.isString() ? vb::CDbl(x) : x.number());
        // One test covers both kinds of failure: Sqr(-1) gives NaN from sqrtOf, and Exp(1000)
        // overflows to infinity. Either raises 5, an invalid call.
        if (!std::isfinite(d))
            vb::raise(5);
        sqlite3_result_double(ctx, d);
    });
}

double sqrtOf(double d) { return d < 0 ? NAN : std::sqrt(d); }
double expOf(double d) { return std::exp(d); }
// Zero is turned away along with the negative numbers; std::log would give minus infinity for it.
// f_math makes an error of the NaN.
double logOf(double d) { return d <= 0 ? NAN : std::log(d); }

// --- text ------------------------------------------------------------------

int intArg(sqlite3_value* v)
{
    // Throws, so it is called inside guarded. A Null count is therefore an error in strict form
    // and a Null result in lenient form.
    if (isNull(v))
        vb::raise(94);
    return arg(v).toLong();
}

// The two Nulls differ: Left(Null, 3) is Null, while Left('abc', Null) raises 94 through intArg.
// Right and Mid follow the same rule.
void f_left(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { resultText(ctx, vb::Left(text(a[0]), intArg(a[1]))); });
}

void f_right(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { resultText(ctx, vb::Right(text(a[0]), intArg(a[1]))); });
}

void f_mid(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // -1 stands for a length that was not given, and so cannot be confused with a given 0.
        resultText(ctx, vb::Mid(text(a[0]), intArg(a[1]), n > 2 ? intArg(a[2]) : -1));
    });
}

void f_len(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Counts UTF-16 units, not the bytes SQLite keeps: "pää" is 3, although it takes 5 bytes. The
    // length of a number is that of its text.
    guarded(ctx, [&] { sqlite3_result_int(ctx, int(text(a[0]).size())); });
}

void f_instr(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // InStr([start,] s, find [, compare])
    const bool withStart = n >= 3 && sqlite3_value_type(a[0]) != SQLITE_TEXT
                           && sqlite3_value_type(a[1]) == SQLITE_TEXT;
    // The optional start comes first, so it is told by type: the first value is no text but the
    // second is. InStr(2, 'abc', 'c') searches a[1]; InStr('abc', 'c', 0) searches a[0], and its 0
    // is the compare argument.
    const int si = withStart ? 1 : 0;
    if (isNull(a[si]) || isNull(a[si + 1]) || (withStart && isNull(a[0]))) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const int start = withStart ? intArg(a[0]) : 1;
        // The compare argument follows the two texts, at 3 with a start and at 2 without. Just a
        // given 0 asks for binary compare; a missing, Null or other value means text compare.
        const int ci = si + 2;
        // Text compare by default, as Jet's own option.
        const vb::CompareMethod method = n > ci && !isNull(a[ci]) && arg(a[ci]).toInt() == 0
                                             ? vb::vbBinaryCompare
                                             : vb::vbTextCompare;
        sqlite3_result_int(ctx, vb::InStr(start, text(a[si]), text(a[si + 1]), method));
    });
}

void f_instrrev(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // The start comes after the texts here, so no guessing by type is needed. -1 stands for a
        // start that was not given.
        const int start = n > 2 ? intArg(a[2]) : -1;
        // Text compare by default, as InStr.
        const vb::CompareMethod method = n > 3 && !isNull(a[3]) && arg(a[3]).toInt() == 0 ? vb::vbBinaryCompare
                                                                                           : vb::vbTextCompare;
        sqlite3_result_int(ctx, vb::InStrRev(text(a[0]), text(a[1]), start, method));
    });
}

// The same device as f_datepiece, for functions from text to text. F runs inside guarded and is
// not called for Null.
template <QString (*F)(const QString&)>
void f_textfun(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { resultText(ctx, F(text(a[0]))); });
}

void f_space(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { resultText(ctx, vb::Space(intArg(a[0]))); });
}

void f_string(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // The storage class decides the meaning: a text gives the character, a number its code.
        // String(3, 'x') and String(3, 120) are both "xxx".
        if (sqlite3_value_type(a[1]) == SQLITE_TEXT)
            resultText(ctx, vb::String(intArg(a[0]), text(a[1])));
        else
            resultText(ctx, vb::StringOfCode(intArg(a[0]), intArg(a[1])));
    });
}

// Str(x [, type of x])
void f_str(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] { result(ctx, vb::Str(typedArg(a[0], typeArg(n, a, 1)))); });
}

void f_chr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    guarded(ctx, [&] { resultText(ctx, vb::Chr(intArg(a[0]))); });
}

void f_asc(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nullRefused(ctx, a[0]))
        return;
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::Asc(text(a[0]))); });
}

void f_replace(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // Without them the search starts at the first character and the count is -1, no limit. A
        // Null given for either raises 94.
        const int start = n > 3 ? intArg(a[3]) : 1;
        const int count = n > 4 ? intArg(a[4]) : -1;
        // Text compare by default, as InStr.
        const vb::CompareMethod method = n > 5 && !isNull(a[5]) && arg(a[5]).toInt() == 0 ? vb::vbBinaryCompare
                                                                                           : vb::vbTextCompare;
        // Only a Null source makes the result Null. A Null search text or replacement counts as
        // empty, so a Null replacement removes what was found.
        resultText(ctx, vb::Replace(text(a[0]), isNull(a[1]) ? QString() : text(a[1]),
                                    isNull(a[2]) ? QString() : text(a[2]), start, count, method));
    });
}

void f_strcomp(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // As in InStr, a given 0 asks for binary compare, and leaving the argument out means text
        // compare.
        const vb::CompareMethod method = n > 2 && arg(a[2]).toInt() == 0 ? vb::vbBinaryCompare
                                                                          : vb::vbTextCompare;
        sqlite3_result_int(ctx, vb::StrComp(text(a[0]), text(a[1]), method));
    });
}

// These wrappers have the exact signature f_textfun takes as its template argument.
QString ucaseOf(const QString& s) { return vb::UCase(s); }
QString lcaseOf(const QString& s) { return vb::LCase(s); }
QString trimOf(const QString& s) { return vb::Trim(s); }
QString ltrimOf(const QString& s) { return vb::LTrim(s); }
QString rtrimOf(const QString& s) { return vb::RTrim(s); }

// --- operators -------------------------------------------------------------

void f_like(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Gives 1 and 0, SQLite's own truth values, where IsDate gives -1 and 0. Text compare means
    // that case does not matter.
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::Like(text(a[0]), text(a[1]), vb::vbTextCompare) ? 1 : 0); });
}

// "&": text of both sides, Null as "", Null only when both are Null.
// "a & b & ...": Null only when every value is Null.
void f_cat(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    // The first pass finds out whether every value that is not Null is a text, and how many bytes
    // they take together. The total is used only if the loop runs to its end.
    bool texts = true, allNull = true;
    int bytes = 0;
    for (int i = 0; i < n; ++i) {
        if (isNull(a[i]))
            continue;
        // Set before the type test, because the break there must not leave a lone number looking
        // like all Nulls.
        allNull = false;
        if (sqlite3_value_type(a[i]) != SQLITE_TEXT) {
            texts = false;
            break;
        }
        bytes += sqlite3_value_bytes(a[i]);
    }
    if (allNull) {
        sqlite3_result_null(ctx);
        return;
    }
    // Texts are joined as their UTF-8 bytes without decoding, a Null adding nothing: 'ab' & Null &
    // 'c' is 'abc'. The reserve saves growing the buffer for each part.
    if (texts) {
        QByteArray b;
        b.reserve(bytes);
        for (int i = 0; i < n; ++i) {
            if (!isNull(a[i]))
                b.append(reinterpret_cast<const char*>(sqlite3_value_text(a[i])), sqlite3_value_bytes(a[i]));
        }
        sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    guarded(ctx, [&] {
        // Starts from Null rather than from an empty text, so the rule for Null is left to concat
        // at each step. One number among the values sends them all this way.
        Variant v = Variant::Null();
        for (int i = 0; i < n; ++i)
            v = vb::concat(v, arg(a[i]));
        result(ctx, v);
    });
}

// Null on either side gives Null before F runs, so the operator functions below see two real
// values.
template <Variant (*F)(const Variant&, const Variant&)>
void f_arith(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // Division by zero (11) and overflow (6) give Null in strict form too. Any other error
        // goes on to guarded: a type mismatch, 13, ends there as 3464.
        try {
            result(ctx, F(arg(a[0]), arg(a[1])));
        } catch (const vb::Error& e) {
            // A statement that cannot compute a row's value leaves it Null.
            if (e.number() == 11 || e.number() == 6)
                sqlite3_result_null(ctx);
            else
                throw;
        }
    });
}

// Variant's own operators choose the type of the answer, and result turns that type into a storage
// class.
Variant addOf(const Variant& a, const Variant& b) { return a + b; }
Variant subOf(const Variant& a, const Variant& b) { return a - b; }
Variant mulOf(const Variant& a, const Variant& b) { return a * b; }
Variant divOf(const Variant& a, const Variant& b) { return a / b; }

// Throws for a text that is no number; callers run under f_arith or inside the try of f_store.
double numberOf(const Variant& v) { return v.isString() ? vb::CDbl(v) : v.number(); }

Variant idivOf(const Variant& a, const Variant& b)
{
    // Both sides are made whole before dividing, and the quotient drops its fraction towards zero:
    // 7 by 2 is 3, and -7 by 2 is -3.
    const qint64 x = Variant(numberOf(a)).toLongLong();
    const qint64 y = Variant(numberOf(b)).toLongLong();
    // Tested after the conversion, since a divisor of 0.4 is zero only once it is made whole, and
    // a whole-number division by zero would stop the program. f_arith turns this 11 into Null.
    if (y == 0)
        vb::raise(11);
    return Variant(x / y);
}

Variant modOf(const Variant& a, const Variant& b)
{
    const qint64 x = Variant(numberOf(a)).toLongLong();
    const qint64 y = Variant(numberOf(b)).toLongLong();
    if (y == 0)
        vb::raise(11);
    // The remainder takes the sign of the left side: -7 mod 3 is -1, not 2.
    return Variant(x % y);
}

Variant powOf(const Variant& a, const Variant& b)
{
    const double r = std::pow(numberOf(a), numberOf(b));
    // A negative base with a fractional exponent gives NaN, and 10 to the power 400 gives
    // infinity. Both raise 5, which f_arith does not turn into Null, so in strict form the
    // statement fails.
    if (!std::isfinite(r))
        vb::raise(5);
    return Variant(r);
}

// The value an INSERT or UPDATE stores into a column of a Jet type:
// store(value, targetType, sourceType). A value that does not convert
// becomes Null, as Jet does without failure on error.
void f_store(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Has its own try instead of guarded, because a value that does not fit must become Null even
    // in strict form; the table therefore gives it no lenient form.
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int target = sqlite3_value_int(a[1]);
    const int source = sqlite3_value_int(a[2]);
    const int storage = sqlite3_value_type(a[0]);
    try {
        // The source type matters when a number goes into a text column: a date is then written as
        // a date and not as its day number.
        const Variant v = typedArg(a[0], source);
        switch (target) {
        case dbText:
        case dbMemo:
            // A text is stored unchanged, byte for byte. Its length is not tested against the
            // column here.
            if (storage == SQLITE_TEXT)
                sqlite3_result_value(ctx, a[0]);
            else
                resultText(ctx, vb::CStr(v));
            return;
        case dbDate:
            // A text must be read as a date. A number already is the day number and is stored as
            // it stands.
            if (storage == SQLITE_TEXT)
                resultDouble(ctx, vb::CDate(v));
            else
                resultDouble(ctx, v.number());
            return;
        case dbBoolean:
            sqlite3_result_int(ctx, vb::CBool(v) ? -1 : 0);
            return;
        case dbByte:
        case dbInteger:
        case dbLong: {
            const double d = numberOf(v);
            // Rounded before the range is tested: 32767.2 fits an Integer as 32767, while 32768
            // raises 6 and so is stored as Null.
            const double r = vb::Round(d, 0);
            const double lo = target == dbByte ? 0 : target == dbInteger ? -32768 : -2147483648.0;
            const double hi = target == dbByte ? 255 : target == dbInteger ? 32767 : 2147483647.0;
            // Written as "not inside" rather than "outside" so that a NaN, for which every
            // comparison is false, is refused too.
            if (!(r >= lo && r <= hi))
                vb::raise(6);
            sqlite3_result_int64(ctx, qint64(r));
            return;
        }
        case dbSingle:
            resultDouble(ctx, double(float(numberOf(v))));
            return;
        case dbCurrency:
            resultDouble(ctx, vb::CCur(numberOf(v)));
            return;
        // Double and the types without a case of their own are stored as a plain number; a text
        // that is no number becomes Null in the catch below.
        default:
            resultDouble(ctx, numberOf(v));
            return;
        }
    } catch (const vb::Error&) {
        sqlite3_result_null(ctx);
    }
}

// A number column's rule on a computed value copied into a new table: what
// the column's CHECK would refuse, refused with the same error, so the copy
// can run without the table's checks on every other column.
void f_numbercheck(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Looks at the storage class alone: a text is refused even if it reads as a number, such as
    // '12'. Numbers and Null pass through unchanged.
    const int storage = sqlite3_value_type(a[0]);
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        // The error is sent directly, not through refuse, so it does not depend on the mode.
        const QByteArray b = encodeError(3421, QString()).toUtf8();
        sqlite3_result_error(ctx, b.constData(), int(b.size()));
        return;
    }
    sqlite3_result_value(ctx, a[0]);
}

// --- aggregates ------------------------------------------------------------

struct FirstLast {
    // Tells "no row yet" from "the first row held Null", which must not be replaced by a later
    // value. SQLite hands out the aggregate's memory zeroed, so it starts as false.
    bool seen;
    // A copy owned by the aggregate: lastStep frees it when a newer one comes, and firstLastFinal
    // after handing it to SQLite.
    sqlite3_value* value;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Returns the same block for each row of a group, and null if memory runs out, which is why s
    // is tested.
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (s && !s->seen) {
        s->seen = true;
        // The argument belongs to SQLite and is valid during this call only, so it has to be
        // copied. Null is copied like any value: First over Null and 5 is Null.
        s->value = sqlite3_value_dup(a[0]);
    }
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (s) {
        // Frees the previous row's copy; on the first row the pointer is still null, which
        // sqlite3_value_free accepts.
        sqlite3_value_free(s->value);
        s->seen = true;
        s->value = sqlite3_value_dup(a[0]);
    }
}

void firstLastFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the block without creating one. It is null when the group had no rows, and
    // the answer is then Null.
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->value) {
        sqlite3_result_value(ctx, s->value);
        sqlite3_value_free(s->value);
        s->value = nullptr;
    } else {
        sqlite3_result_null(ctx);
    }
}

struct Moments {
    // Counts the values that are not Null, not the rows.
    qint64 n;
    double mean;
    // Sum of the squared distances from the mean, kept up to date row by row.
    double m2;
};

// Updates the mean and the squares in one pass without keeping the values, and without the large
// sums of squares that lose digits. For 2, 4, 6 the mean goes 2, 3, 4 and m2 goes 0, 2, 8. Null is
// skipped.
void momentStep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return;
    auto* s = static_cast<Moments*>(sqlite3_aggregate_context(ctx, sizeof(Moments)));
    if (!s)
        return;
    const double x = sqlite3_value_double(a[0]);
    ++s->n;
    const double d = x - s->mean;
    s->mean += d / double(s->n);
    // Takes the distance from the old mean times the distance from the new one, so it must come
    // after the mean is moved and d before it. For the value 6 above: 3 * 2 = 6 is added to 2.
    s->m2 += d * (x - s->mean);
}

template <bool Sample, bool Root>
void momentFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<Moments*>(sqlite3_aggregate_context(ctx, 0));
    // A sample divides by n - 1, so a single value would mean dividing by zero; it gives Null
    // instead. The whole population needs one value, whose variance is 0.
    const qint64 need = Sample ? 2 : 1;
    if (!s || s->n < need) {
        sqlite3_result_null(ctx);
        return;
    }
    // For 2, 4, 6, where m2 is 8, Var is 8 / 2 = 4 and StDev 2, while VarP is 8 / 3, about 2.67.
    const double var = s->m2 / double(Sample ? s->n - 1 : s->n);
    sqlite3_result_double(ctx, Root ? std::sqrt(var) : var);
}

// --- the table -------------------------------------------------------------

const FunctionSpec specs[] = {
    // name, min, max, type, canFail, deterministic, aggregate, internal, impl, step, final
    {"cdate", 1, 1, dbDate, true, true, false, false, f_cdate, nullptr, nullptr},
    {"cvdate", 1, 1, dbDate, true, true, false, false, f_cvdate, nullptr, nullptr},
    {"datevalue", 1, 1, dbDate, true, true, false, false, f_datevalue, nullptr, nullptr},
    {"timevalue", 1, 1, dbDate, true, true, false, false, f_timevalue, nullptr, nullptr},
    {"isdate", 1, 1, dbBoolean, false, true, false, false, f_isdate, nullptr, nullptr},
    {"dateserial", 3, 3, dbDate, true, true, false, false, f_dateserial, nullptr, nullptr},
    {"timeserial", 3, 3, dbDate, true, true, false, false, f_timeserial, nullptr, nullptr},
    {"dateadd", 3, 3, dbDate, true, true, false, false, f_dateadd, nullptr, nullptr},
    {"datediff", 3, 5, dbLong, true, true, false, false, f_datediff, nullptr, nullptr},
    {"datepart", 2, 4, dbInteger, true, true, false, false, f_datepart, nullptr, nullptr},
    {"year", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Year>, nullptr, nullptr},
    {"month", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Month>, nullptr, nullptr},
    {"day", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Day>, nullptr, nullptr},
    {"hour", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Hour>, nullptr, nullptr},
    {"minute", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Minute>, nullptr, nullptr},
    {"second", 1, 1, dbInteger, true, true, false, false, f_datepiece<vb::Second>, nullptr, nullptr},
    {"weekday", 1, 2, dbInteger, true, true, false, false, f_weekday, nullptr, nullptr},
    {"now", 0, 0, dbDate, false, false, false, false, f_now, nullptr, nullptr},
    {"date", 0, 0, dbDate, false, false, false, false, f_date, nullptr, nullptr},
    {"time", 0, 0, dbDate, false, false, false, false, f_time, nullptr, nullptr},
    {"format", 1, 2, dbText, true, true, false, false, f_format, nullptr, nullptr},
    {"val", 1, 1, dbDouble, true, true, false, false, f_val, nullptr, nullptr},
    {"valkey", 1, 1, dbDouble, false, true, false, false, f_valkey, nullptr, nullptr},
    {"cstr", 1, 1, dbText, true, true, false, false, f_cstr, nullptr, nullptr},
    {"cint", 1, 1, dbInteger, true, true, false, false, f_cint, nullptr, nullptr},
    {"clng", 1, 1, dbLong, true, true, false, false, f_clng, nullptr, nullptr},
    {"cbyte", 1, 1, dbByte, true, true, false, false, f_cbyte, nullptr, nullptr},
    {"cdbl", 1, 1, dbDouble, true, true, false, false, f_cdbl, nullptr, nullptr},
    {"csng", 1, 1, dbSingle, true, true, false, false, f_csng, nullptr, nullptr},
    {"ccur", 1, 1, dbCurrency, true, true, false, false, f_ccur, nullptr, nullptr},
    {"cbool", 1, 1, dbBoolean, true, true, false, false, f_cbool, nullptr, nullptr},
    {"cvar", 1, 1, 0, false, true, false, false, f_cvar, nullptr, nullptr},
    {"int", 1, 1, 0, true, true, false, false, f_int, nullptr, nullptr},
    {"fix", 1, 1, 0, true, true, false, false, f_fix, nullptr, nullptr},
    {"abs", 1, 1, 0, true, true, false, false, f_abs, nullptr, nullptr},
    {"sgn", 1, 1, dbInteger, true, true, false, false, f_sgn, nullptr, nullptr},
    {"round", 1, 2, dbDouble, true, true, false, false, f_round, nullptr, nullptr},
    {"sqr", 1, 1, dbDouble, true, true, false, false, f_math<sqrtOf>, nullptr, nullptr},
    {"exp", 1, 1, dbDouble, true, true, false, false, f_math<expOf>, nullptr, nullptr},
    {"log", 1, 1, dbDouble, true, true, false, false, f_math<logOf>, nullptr, nullptr},
    {"left", 2, 2, dbText, true, true, false, false, f_left, nullptr, nullptr},
    {"right", 2, 2, dbText, true, true, false, false, f_right, nullptr, nullptr},
    {"mid", 2, 3, dbText, true, true, false, false, f_mid, nullptr, nullptr},
    {"len", 1, 1, dbLong, true, true, false, false, f_len, nullptr, nullptr},
    {"instr", 2, 4, dbLong, true, true, false, false, f_instr, nullptr, nullptr},
    {"instrrev", 2, 4, dbLong, true, true, false, false, f_instrrev, nullptr, nullptr},
    {"ucase", 1, 1, dbText, true, true, false, false, f_textfun<ucaseOf>, nullptr, nullptr},
    {"lcase", 1, 1, dbText, true, true, false, false, f_textfun<lcaseOf>, nullptr, nullptr},
    {"trim", 1, 1, dbText, true, true, false, false, f_textfun<trimOf>, nullptr, nullptr},
    {"ltrim", 1, 1, dbText, true, true, false, false, f_textfun<ltrimOf>, nullptr, nullptr},
    {"rtrim", 1, 1, dbText, true, true, false, false, f_textfun<rtrimOf>, nullptr, nullptr},
    {"space", 1, 1, dbText, true, true, false, false, f_space, nullptr, nullptr},
    {"string", 2, 2, dbText, true, true, false, false, f_string, nullptr, nullptr},
    {"str", 1, 1, dbText, true, true, false, false, f_str, nullptr, nullptr},
    {"chr", 1, 1, dbText, true, true, false, false, f_chr, nullptr, nullptr},
    {"asc", 1, 1, dbInteger, true, true, false, false, f_asc, nullptr, nullptr},
    {"replace", 3, 6, dbText, true, true, false, false, f_replace, nullptr, nullptr},
    {"strcomp", 2, 3, dbInteger, true, true, false, false, f_strcomp, nullptr, nullptr},
    // aggregates that SQLite lacks
    {"first", 1, 1, 0, false, false, true, false, nullptr, firstStep, firstLastFinal},
    {"last", 1, 1, 0, false, false, true, false, nullptr, lastStep, firstLastFinal},
    {"stdev", 1, 1, dbDouble, false, true, true, false, nullptr, momentStep, momentFinal<true, true>},
    {"stdevp", 1, 1, dbDouble, false, true, true, false, nullptr, momentStep, momentFinal<false, true>},
    {"var", 1, 1, dbDouble, false, true, true, false, nullptr, momentStep, momentFinal<true, false>},
    {"varp", 1, 1, dbDouble, false, true, true, false, nullptr, momentStep, momentFinal<false, false>},
    // emitted by the translator
    {"like", 2, 2, dbBoolean, true, true, false, true, f_like, nullptr, nullptr},
    {"cat", 1, -1, dbText, true, true, false, true, f_cat, nullptr, nullptr},
    {"add", 2, 2, 0, true, true, false, true, f_arith<addOf>, nullptr, nullptr},
    {"sub", 2, 2, 0, true, true, false, true, f_arith<subOf>, nullptr, nullptr},
    {"mul", 2, 2, 0, true, true, false, true, f_arith<mulOf>, nullptr, nullptr},
    {"div", 2, 2, dbDouble, true, true, false, true, f_arith<divOf>, nullptr, nullptr},
    {"idiv", 2, 2, dbLong, true, true, false, true, f_arith<idivOf>, nullptr, nullptr},
    {"mod", 2, 2, dbLong, true, true, false, true, f_arith<modOf>, nullptr, nullptr},
    {"pow", 2, 2, dbDouble, true, true, false, true, f_arith<powOf>, nullptr, nullptr},
    {"datekey", 1, 1, dbDate, false, true, false, true, f_datekey, nullptr, nullptr},
    {"typedtext", 2, 2, dbText, true, true, false, true, f_typedtext, nullptr, nullptr},
    {"formattyped", 3, 3, dbText, true, true, false, true, f_format, nullptr, nullptr},
    {"store", 3, 3, 0, false, true, false, true, f_store, nullptr, nullptr},
    {"numbercheck", 1, 1, 0, false, true, false, true, f_numbercheck, nullptr, nullptr},
};

// Collation: the runtime's Finnish order on the UTF-8 texts SQLite keeps.
int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    // SQLite does not end these texts with a zero, so the lengths must go along.
    return vb::compareFinnishUtf8(static_cast<const char*>(p1), n1, static_cast<const char*>(p2), n2);
}

} // namespace

const FunctionSpec* findFunction(const QString& name)
{
    // Built once, at the first search. It holds pointers into specs, which lives as long as the
    // program, so callers may keep what they get.
    static const QHash<QString, const FunctionSpec*> byName = [] {
        QHash<QString, const FunctionSpec*> h;
        for (const FunctionSpec& s : specs) {
            // Internal names are left out, so a query that calls "store" or "cat" as a function
            // finds nothing.
            if (!s.internal)
                h.insert(QString::fromLatin1(s.name), &s);
        }
        return h;
    }();
    // Case does not matter, and one "$" at the end is dropped: "Left$" and "LEFT" both find
    // "left". An unknown name gives a null pointer.
    QString key = name.toLower();
    if (key.endsWith(QLatin1Char('$')))
        key.chop(1);
    return byName.value(key);
}

QList<const FunctionSpec*> callableFunctions()
{
    QList<const FunctionSpec*> out;
    for (const FunctionSpec& s : specs) {
        if (!s.internal)
            out.append(&s);
    }
    return out;
}

// The counterpart of findFunction: it sees just the internal rows and wants the name exactly as
// the table writes it. "like" is found, "left" gives a null pointer.
const FunctionSpec* findInternal(const char* name)
{
    for (const FunctionSpec& s : specs) {
        if (s.internal && std::strcmp(s.name, name) == 0)
            return &s;
    }
    return nullptr;
}

// SQLite keeps functions and collations for each connection separately, so this must run on a
// connection before a statement there uses them.
void registerFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, collationName, SQLITE_UTF8, nullptr, collate, nullptr);
    for (const FunctionSpec& s : specs) {
        // An index may hold DateKey or ValKey: a file whose schema SQLite
        // does not trust still uses it.
        const bool avain = std::strcmp(s.name, dateKeyName) == 0 || std::strcmp(s.name, valKeyName) == 0;
        // SQLite takes only deterministic functions into an index, and it may compute a call with
        // constant arguments once instead of for each row. Marking a function that reads the clock
        // so would freeze its answer.
        const int flags = SQLITE_UTF8 | (s.deterministic ? SQLITE_DETERMINISTIC : 0) | (avain ? SQLITE_INNOCUOUS : 0);
        const QByteArray strictName = QByteArray("jet_") + s.name;
        if (s.aggregate) {
            // Aggregates have a step and a final function and no impl. Their code does not ask for
            // the mode, so they get no lenient form.
            sqlite3_create_function_v2(db, strictName.constData(), s.maxArgs, flags,
                                       const_cast<int*>(&strictMode), nullptr, s.step, s.final,
                                       nullptr);
            continue;
        }
        // -1 lets any number of arguments through, because the translator may add a type: CStr has
        // one argument in the table but can arrive with two. The count is thus not tested here,
        // and f_dateserial, for one, reads a[2] without looking at n.
        sqlite3_create_function_v2(db, strictName.constData(), -1, flags,
                                   const_cast<int*>(&strictMode), s.impl, nullptr, nullptr, nullptr);
        if (s.canFail) {
            const QByteArray lenientName = QByteArray("jetn_") + s.name;
            // The same callback again; the pointer to lenientMode is all that differs, and refuse
            // acts on it.
            sqlite3_create_function_v2(db, lenientName.constData(), -1, flags,
                                       const_cast<int*>(&lenientMode), s.impl, nullptr, nullptr,
                                       nullptr);
        }
    }
}

// A message is the mark "jet:", the number, a colon and the text, such as "jet:3464:" with an
// empty text. decodeError must change along with it.
QString encodeError(int number, const QString& text)
{
    return QStringLiteral("jet:") + QString::number(number) + QLatin1Char(':') + text;
}

bool decodeError(const QString& message, int& number, QString& text)
{
    // SQLite's own messages lack the mark: the answer is false, and number and text are left as
    // they were.
    if (!message.startsWith(QLatin1String("jet:")))
        return false;
    // Searched from index 4, past the colon of the mark itself. The first colon after the number
    // ends it, so the text may hold colons: "jet:5:a:b" gives 5 and "a:b".
    const int colon = int(message.indexOf(QLatin1Char(':'), 4));
    if (colon < 0)
        return false;
    bool ok = false;
    // Both outputs are written even when the part between the colons is no number, so they count
    // only when the answer is true.
    number = message.mid(4, colon - 4).toInt(&ok);
    text = message.mid(colon + 1);
    return ok;
}

} // namespace jet::sql
