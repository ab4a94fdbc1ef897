/*
 * Turns numbers, dates and text into display text by a pattern: a known name such as "fixed",
 * digit places (0 #), date letters, or text places (@ &). A pattern is split at ";", classified by
 * its first section and kept per thread; the public functions fetch that parsed form, try the
 * named formats first and then branch on the kind. Numbers become a string of decimal digits that
 * is scaled and rounded before the places are filled, while dates are split into fields and
 * written letter by letter. Separators and regional patterns are read from regional() while
 * formatting and are not part of the cached form. formatPlainNumber is a shortcut beside all this
 * for patterns of 0, # and one point, so its text has to agree with the general path.
 */
#include "platform/runtime/format.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace vb {

namespace {

// --- Pattern sections ---------------------------------------------------------------

// Splits at ";" outside quotes and escapes.
QStringList sections(const QString& pattern)
{
    // The list has at least one entry, even for an empty pattern, and callers rely on that when
    // they take first(). Quotes stay in the pieces because each section is parsed again later:
    // 0;"a;b" gives 0 and "a;b", still quoted.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            // Both characters of an escape are copied and stepped over, so \; does not split and
            // \" does not open a quote. A lone backslash at the end is kept as an ordinary
            // character.
            cur.append(c);
            cur.append(pattern[++i]);
            continue;
        } else if (!quoted && c == u';') {
            out.append(cur);
            cur.clear();
            continue;
        }
        cur.append(c);
    }
    // Added even when empty: "0;" gives two sections, the second one empty. formatNumberSections
    // tests for such empty sections.
    out.append(cur);
    return out;
}

// Chosen from the first section and then used for the whole pattern; it decides which formatter
// runs.
enum class Kind { Number, Date, Text };

// What a pattern formats, by its first section: @ & < > ! make it a text
// pattern, 0 # a number pattern, date letters a date pattern.
Kind patternKind(const QString& section)
{
    bool quoted = false;
    // A date letter is only remembered, since a digit or text place further on outranks it: "d0"
    // is a number pattern. Between digit and text places the first one met decides.
    bool date = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // The escaped character is skipped, so \d does not count as a date letter.
        if (c == u'\\') {
            ++i;
            continue;
        }
        // Lowered first because date letters count in either case.
        switch (c.toLower().unicode()) {
        case u'@':
        case u'&':
        case u'<':
        case u'>':
        case u'!':
            return Kind::Text;
        case u'0':
        case u'#':
            return Kind::Number;
        case u'd':
        case u'm':
        case u'y':
        case u'h':
        case u'n':
        case u's':
        case u'w':
        case u'q':
        case u'c':
        case u't':
        case u'/':
        case u':':
            date = true;
            break;
        default:
            break;
        }
    }
    // A section without any telling character, such as quoted text alone or an empty one, counts
    // as a number pattern with no digit places.
    return date ? Kind::Date : Kind::Number;
}

// --- Numbers --------------------------------------------------------------------------

struct NumToken {
    // Zero shows a digit even where the number has none, Hash only where there is one to show.
    // `text` is filled for Literal only.
    enum Type { Zero, Hash, Literal } type;
    QString text;
};

// The result of parseNumberPattern. Literals stay in the token lists in pattern order, and the
// counts below cover digit places only.
struct NumberPattern {
    QList<NumToken> integer;  // up to the decimal point (or the exponent)
    QList<NumToken> fraction; // after the decimal point
    QList<NumToken> after;    // after the exponent's digits
    bool point = false;
    // Set by a comma between two integer places, as in "#,##0".
    bool grouping = false;
    // Commas after the last integer place; each one divides the value by 1000.
    int scaleThousands = 0;
    // Each % multiplies the value by 100; the sign itself also stays in the lists as a literal.
    int percent = 0;
    bool exponent = false;
    // True for E+, which writes a plus before exponents of zero or more; E- writes a sign only
    // when the exponent is negative.
    bool exponentPlus = false;
    QString exponentLetter;
    // The least number of exponent digits; longer exponents are written in full.
    int exponentDigits = 0;
    // Counted from the first 0 onward, so a # to the right of a 0 shows a digit as well: "#0#"
    // needs two.
    int minIntegerDigits = 0;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    bool onlyZeros = false;   // "0", "0.00", "000.0": zero places and a point only
};

// Neighbouring literal characters are merged into one token, so a run of text is one entry in the
// list.
void addLiteral(QList<NumToken>& list, const QString& text)
{
    if (!list.isEmpty() && list.last().type == NumToken::Literal)
        list.last().text += text;
    else
        list.append(NumToken{NumToken::Literal, text});
}

// One pass over the section, with `cur` pointing at the list being filled: integer, then fraction
// after the point, then `after` behind an exponent. The place counts are taken from the finished
// lists. "#,##0.00" gives grouping, 4 integer places, 1 required digit and 2 fraction places.
NumberPattern parseNumberPattern(const QString& s)
{
    NumberPattern p;
    QList<NumToken>* cur = &p.integer;
    bool sawPlaceholder = false;
    // What a comma means depends on what follows: a further integer place makes it grouping, while
    // the point, the exponent or the end makes it scaling. With "0,,.0" two commas are pending at
    // the point, so 1500000 is shown as 1.5.
    int pendingCommas = 0; // commas after the last integer placeholder
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the section.
            const qsizetype stop = end < 0 ? s.size() : end;
            addLiteral(*cur, s.mid(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        if (c == u'\\') {
            // A backslash with nothing after it is dropped.
            if (i + 1 < s.size())
                addLiteral(*cur, QString(s[++i]));
            continue;
        }
        // Behind the exponent digits, places, commas and % lose their meaning and are plain text.
        // This test must come before theirs.
        if (p.exponent && cur == &p.after) {
            addLiteral(*cur, QString(c));
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (cur == &p.integer && pendingCommas > 0) {
                p.grouping = true; // a comma between digit places groups
                pendingCommas = 0;
            }
            cur->append(NumToken{c == u'0' ? NumToken::Zero : NumToken::Hash, {}});
            sawPlaceholder = true;
            continue;
        }
        if (c == u',' && cur == &p.integer) {
            // A comma in front of the first digit place is ignored. Commas in the integer part are
            // never written as text; one after the point does not reach this branch and becomes a
            // literal.
            if (sawPlaceholder)
                ++pendingCommas;
            continue;
        }
        // Only the first point switches to the fraction; a second one falls through and is written
        // as text.
        if (c == u'.' && !p.point && cur == &p.integer) {
            p.point = true;
            p.scaleThousands = pendingCommas;
            pendingCommas = 0;
            cur = &p.fraction;
            continue;
        }
        // An E starts an exponent only with a sign behind it and a digit place before it;
        // otherwise it is a literal.
        if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')
            && sawPlaceholder && !p.exponent) {
            p.exponent = true;
            p.exponentPlus = s[i + 1] == u'+';
            p.exponentLetter = QString(c);
            i += 2;
            while (i < s.size() && (s[i] == u'0' || s[i] == u'#')) {
                ++p.exponentDigits;
                ++i;
            }
            // The inner loop stops on the first character that is not a place; stepping back lets
            // the outer loop's increment land on it.
            --i;
            // If there was a point, the scaling was settled there and the pending count is 0
            // again, so assigning it here would wipe the scaling out.
            if (!p.point)
                p.scaleThousands = pendingCommas;
            pendingCommas = 0;
            cur = &p.after;
            continue;
        }
        // No `continue` here: the sign must also reach the literals to be shown, so "0%" turns
        // 0.25 into 25%.
        if (c == u'%')
            ++p.percent;
        addLiteral(*cur, QString(c));
    }
    if (!p.point && !p.exponent)
        p.scaleThousands = pendingCommas;
    bool zeroSeen = false;
    for (const NumToken& t : p.integer) {
        if (t.type == NumToken::Literal)
            continue;
        ++p.integerPlaces;
        if (t.type == NumToken::Zero)
            zeroSeen = true;
        if (zeroSeen)
            ++p.minIntegerDigits;
    }
    for (const NumToken& t : p.fraction)
        if (t.type != NumToken::Literal)
            ++p.fractionPlaces;
    // True for an empty list too, so "0" and "0." still qualify for onlyZeros. Any literal makes
    // it false, which also rules out percent patterns, because their % is stored as a literal.
    const auto zeros = [](const QList<NumToken>& list) {
        return std::all_of(list.begin(), list.end(), [](const NumToken& t) { return t.type == NumToken::Zero; });
    };
    p.onlyZeros = !p.integer.isEmpty() && zeros(p.integer) && zeros(p.fraction) && !p.grouping
                  && p.scaleThousands == 0 && !p.exponent;
    return p;
}

// Expects digits without a sign. The separator goes before each digit that has a multiple of three
// digits left, itself included: for 1234567 that is before the 2 and the 5.
QString groupDigits(const QString& digits, QChar sep)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(sep);
        out.append(digits[i]);
    }
    return out;
}

// The integer part: digits go into the places from the right, the leftmost
// place takes any extra digits, literals stand where the pattern has them.
// `padding` is the length of what stands before the first digit when that
// is only the literals between unused digit places ("### ##0" of 5 gives
// " 5": 1); a minus goes there, next to the digits. 0 when the pattern has
// a literal of its own in front of its first place.
QString fillInteger(const NumberPattern& p, QString digits, const Regional& r, qsizetype& padding)
{
    padding = 0;
    // A value below 1 arrives here without digits. "0" then still shows a 0, while "#" shows
    // nothing.
    while (digits.size() < p.minIntegerDigits)
        digits.prepend(u'0');
    // With grouping the whole number is written at the first digit place and the other places add
    // nothing, so literals between places end up behind the number. `padding` stays 0 here.
    if (p.grouping) {
        const QString grouped = groupDigits(digits, r.thousandsSeparator);
        QString out;
        bool placed = false;
        for (const NumToken& t : p.integer) {
            if (t.type == NumToken::Literal)
                out += t.text;
            else if (!placed) {
                out += grouped;
                placed = true;
            }
        }
        return out;
    }
    // One slot per token: filling runs from right to left, but joining the slots gives pattern
    // order. "000-0" of 12345 puts 5 in the last place, then 4 and 3, and the first place takes
    // the remaining 12: 1234-5.
    QStringList parts(p.integer.size());
    qsizetype remaining = digits.size();
    int placesLeft = p.integerPlaces;
    for (qsizetype i = p.integer.size() - 1; i >= 0; --i) {
        const NumToken& t = p.integer[i];
        if (t.type == NumToken::Literal) {
            parts[i] = t.text;
            continue;
        }
        --placesLeft;
        // The leftmost place takes everything that is left, so a number longer than its pattern
        // loses no digits.
        if (placesLeft == 0) {
            parts[i] = digits.left(remaining);
            remaining = 0;
        } else if (remaining > 0) {
            parts[i] = digits.mid(remaining - 1, 1);
            --remaining;
        }
    }
    // Unused places are empty strings and add nothing, so only the literals before the first digit
    // are counted. If no place received a digit, this is the length of the whole part.
    if (!p.integer.isEmpty() && p.integer.first().type != NumToken::Literal) {
        for (qsizetype i = 0; i < p.integer.size(); ++i) {
            if (p.integer[i].type != NumToken::Literal && !parts[i].isEmpty())
                break;
            padding += parts[i].size();
        }
    }
    return parts.join(QString());
}

// `digits` holds one character per fraction place, so a place number is also an index into it. The
// caller has written the decimal separator already, and it stays even if no digits follow.
QString fillFraction(const NumberPattern& p, const QString& digits)
{
    // Trailing zeros in optional (#) places are dropped.
    int keep = static_cast<int>(digits.size());
    {
        // Walks from the last place to the left and stops at a 0 place or a digit other than zero.
        // For "0.0##" with digits 500 `keep` goes 3, 2, 1 and stops at the 0 place, leaving a
        // single 5.
        int place = p.fractionPlaces;
        for (qsizetype i = p.fraction.size() - 1; i >= 0 && keep > 0; --i) {
            const NumToken& t = p.fraction[i];
            if (t.type == NumToken::Literal)
                continue;
            --place;
            if (place < keep && t.type == NumToken::Hash && digits[place] == u'0')
                keep = place;
            else if (place < keep)
                break;
        }
    }
    QString out;
    int place = 0;
    for (const NumToken& t : p.fraction) {
        if (t.type == NumToken::Literal) {
            out += t.text;
            continue;
        }
        // Dropped places write nothing, but literals between or after them are still written.
        if (place < keep)
            out += digits[place];
        ++place;
    }
    return out;
}

// Used for the text behind an exponent, such as the " m" in "0E+0 m".
QString literalsOnly(const QList<NumToken>& list)
{
    QString out;
    for (const NumToken& t : list)
        if (t.type == NumToken::Literal)
            out += t.text;
    return out;
}

// Formats the absolute value; the caller handles the sign, which belongs at
// `signAt` (after the blanks of unused digit places).
QString applyNumberPattern(const NumberPattern& p, double value, bool& roundedToZero, qsizetype& signAt)
{
    // Set first because the path for patterns of zeros returns without calling fillInteger, and
    // its sign belongs at the front.
    signAt = 0;
    const Regional& r = regional();
    // Percent and thousands are applied before the digits are taken, so rounding happens at the
    // scale that is shown: 0.12345 with "0.0%" becomes 12.345 and then 12.3.
    double v = std::fabs(value);
    for (int i = 0; i < p.percent; ++i)
        v *= 100;
    for (int i = 0; i < p.scaleThousands; ++i)
        v /= 1000;

    // As read below, the first f.point digits are the integer part: digits 12345 with point 3
    // stand for 123.45. A point below zero stands for zeros right after the decimal separator.
    detail::DecimalForm f = detail::decimalForm(v, 15);
    int exp = 0;
    if (p.exponent && !f.digits.empty()) {
        // The decimal point is moved so that as many digits stand before it as the pattern has
        // integer places, at least one. For 12345 with "0.00E+00" the point goes from 5 to 1, exp
        // is 4, and rounding to two places gives 1.23E+04.
        const int intDigits = std::max(1, p.integerPlaces);
        exp = f.point - intDigits;
        f.point = intDigits;
        detail::roundAt(f, p.fractionPlaces);
        if (f.point > intDigits) { // 9.99 -> 10.0: one more exponent step
            exp += f.point - intDigits;
            f.point = intDigits;
        }
    } else {
        detail::roundAt(f, p.fractionPlaces);
    }
    // Judged after rounding: formatNumberSections uses it to leave out the minus for -0.001 shown
    // as 0.00.
    roundedToZero = f.digits.empty();

    const int n = static_cast<int>(f.digits.size());
    if (p.onlyZeros) {
        // Every place shows a digit: the integer digits padded to the places
        // with zeros in front, the point, each decimal place.
        const int intLen = std::max(f.point, 0);
        const int pad = std::max(p.minIntegerDigits - intLen, 0);
        // The characters start uninitialized, so the loops below must write exactly as many as are
        // counted here. A change to one of them has to be matched in this sum.
        QString out(pad + intLen + (p.point ? 1 : 0) + p.fractionPlaces, Qt::Uninitialized);
        QChar* o = out.data();
        for (int i = 0; i < pad; ++i)
            *o++ = u'0';
        // Digits may end before the point does: 12 with point 4 is 1200, and the last two places
        // get zeros.
        for (int i = 0; i < intLen; ++i)
            *o++ = QLatin1Char(i < n ? f.digits[i] : '0');
        if (p.point)
            *o++ = r.decimalSeparator;
        for (int i = 0; i < p.fractionPlaces; ++i) {
            const int at = f.point + i;
            *o++ = QLatin1Char(at >= 0 && at < n ? f.digits[at] : '0');
        }
        return out;
    }

    // Only real integer digits are collected; leading zeros are left to fillInteger, which knows
    // how many the pattern asks for.
    QString intDigits, fracDigits;
    for (int i = 0; i < f.point && i < n; ++i)
        intDigits += QLatin1Char(f.digits[i]);
    if (f.point > n)
        intDigits += QString(f.point - n, u'0');
    for (int i = 0; i < p.fractionPlaces; ++i) {
        const int at = f.point + i;
        fracDigits += QLatin1Char(at >= 0 && at < n ? f.digits[at] : '0');
    }

    QString out = fillInteger(p, intDigits, r, signAt);
    if (p.point)
        out += r.decimalSeparator;
    out += fillFraction(p, fracDigits);
    if (p.exponent) {
        out += p.exponentLetter;
        // The sign is written apart and the digits come from the absolute value, so zero padding
        // goes between them: -4 with two places gives -04.
        if (exp < 0)
            out += u'-';
        else if (p.exponentPlus)
            out += u'+';
        QString e = QString::number(std::abs(exp));
        while (e.size() < p.exponentDigits)
            e.prepend(u'0');
        out += e;
        out += literalsOnly(p.after);
    }
    return out;
}

// A scoped enum has int as its underlying type, so ParsedPattern can hold one before its values
// are listed further down.
enum class Named;
Named namedFormat(const QString& pattern);

// A pattern as parsed once: Format runs per row inside queries, so each
// thread keeps the patterns it has seen.
struct ParsedPattern {
    // Callers test this before `kind`. For a name the kind is still worked out from its letters
    // and means nothing: the d in "fixed" makes it Date.
    Named named;
    Kind kind = Kind::Number;
    // The sections as text. Date and text patterns are read from here on every call, and number
    // formatting checks here whether a section is empty.
    QStringList raw;
    QList<NumberPattern> sections; // number patterns only
};

// Shared, so that a pattern stays alive while a nested Format clears the cache.
std::shared_ptr<const ParsedPattern> parsedPattern(const QString& pattern)
{
    thread_local QHash<QString, std::shared_ptr<const ParsedPattern>> cache;
    // A query formats every row with the same pattern: the last one is
    // checked before the pattern is hashed.
    thread_local QString lastPattern;
    thread_local std::shared_ptr<const ParsedPattern> lastParsed;
    // The null test matters on a thread's first call, when lastPattern is empty and nothing has
    // been parsed yet.
    if (lastParsed && pattern == lastPattern)
        return lastParsed;
    auto it = cache.constFind(pattern);
    if (it != cache.constEnd()) {
        lastPattern = pattern;
        lastParsed = *it;
        return *it;
    }
    // Programs can build patterns at run time, so the cache is bounded by dropping everything at
    // once. lastParsed and the callers' own pointers keep the entries they use alive.
    if (cache.size() > 512)
        cache.clear();
    auto parsed = std::make_shared<ParsedPattern>();
    parsed->named = namedFormat(pattern);
    parsed->raw = sections(pattern);
    // The first section decides for all of them.
    parsed->kind = patternKind(parsed->raw.first());
    // Parsed sections match `raw` index by index; for the other kinds the list stays empty.
    if (parsed->kind == Kind::Number)
        for (const QString& s : parsed->raw)
            parsed->sections.append(parseNumberPattern(s));
    cache.insert(pattern, parsed);
    lastPattern = pattern;
    lastParsed = parsed;
    return parsed;
}

// Sections are, in order: positive, negative, zero; Format handles a fourth one for Null. Which
// one applies is decided on the value before rounding.
QString formatNumberSections(double value, const ParsedPattern& pn)
{
    const int count = static_cast<int>(pn.sections.size());
    bool zeroRound = false;
    qsizetype signAt = 0;
    // A negative section gets the absolute value and no minus, so it has to show the sign itself:
    // "0;(0)" turns -5 into (5). If that section is empty, the first one is used and the minus is
    // added below.
    if (value < 0 && count >= 2 && !pn.raw[1].isEmpty())
        return applyNumberPattern(pn.sections[1], value, zeroRound, signAt);
    if (value == 0 && count >= 3 && !pn.raw[2].isEmpty())
        return applyNumberPattern(pn.sections[2], value, zeroRound, signAt);
    QString body = applyNumberPattern(pn.sections[0], value, zeroRound, signAt);
    // No minus in front of a value that rounds to zero ("-0,00"); the minus
    // stands next to the digits, after the blanks a padded pattern puts in
    // front of a short number ("  -5,00", not "-  5,00").
    if (value < 0 && !zeroRound)
        body.insert(signAt, u'-');
    return body;
}

// --- Dates ----------------------------------------------------------------------------

QString pad2(int v)
{
    return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
}

QString formatDatePattern(double date, const QString& s);

// The regional patterns are written in Qt's notation.
QString formatQtPattern(double date, const QString& s)
{
    // Letter case matters here, unlike in formatDatePattern: M is the month and m the minute. The
    // length of a run of one letter selects the form.
    int y, mo, d, h, mi, se;
    splitDate(date, y, mo, d);
    splitTime(date, h, mi, se);
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        qsizetype n = 1;
        while (i + n < s.size() && s[i + n] == c)
            ++n;
        switch (c.unicode()) {
        case u'\'': {
            const qsizetype end = s.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            out += s.mid(i + 1, stop - i - 1);
            // Already past the closing quote, so `continue` skips the usual advance by the run
            // length.
            i = stop + 1;
            continue;
        }
        case u'd':
            // Three letters give the short weekday name, four or more the full one. Weekday and
            // WeekdayName must be given the same first day, or the name would be shifted.
            out += n == 1 ? QString::number(d) : n == 2 ? pad2(d)
                 : WeekdayName(Weekday(date, vbMonday), n == 3, vbMonday);
            break;
        case u'M':
            out += n == 1 ? QString::number(mo) : n == 2 ? pad2(mo) : MonthName(mo, n == 3);
            break;
        case u'y':
            out += n <= 2 ? pad2(y % 100) : QString::number(y);
            break;
        case u'H':
        // H and h are treated alike: the hour as split from the date, without a 12-hour form.
        case u'h':
            out += n == 1 ? QString::number(h) : pad2(h);
            break;
        case u'm':
            out += n == 1 ? QString::number(mi) : pad2(mi);
            break;
        case u's':
            out += n == 1 ? QString::number(se) : pad2(se);
            break;
        default:
            // Separators are copied as they stand, since a regional pattern already contains the
            // ones to show.
            out += s.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

QString generalDate(double date)
{
    const Regional& r = regional();
    // Day 0 counts as "no date": 0.5 shows only a time, and 0 itself also shows as a time. A whole
    // day number other than 0 shows only the date, and a value with both parts shows date, blank
    // and time.
    const bool hasTime = timePart(date) != 0;
    const bool hasDate = datePart(date) != 0;
    if (!hasTime && hasDate)
        return formatQtPattern(date, r.shortDate);
    if (!hasDate)
        return formatQtPattern(date, r.longTime);
    return formatQtPattern(date, r.shortDate) + u' ' + formatQtPattern(date, r.longTime);
}

QString formatDatePattern(double date, const QString& s)
{
    // Walks the pattern once, ignoring letter case. Each branch must move `i` past what it has
    // read, either by itself before `continue` or through the run length `n` at the end of the
    // loop.
    const Regional& r = regional();
    int y, mo, d, h, mi, se;
    splitDate(date, y, mo, d);
    splitTime(date, h, mi, se);

    QString out;
    auto at = [&s](qsizetype i, QStringView word) {
        return QStringView(s).mid(i).startsWith(word, Qt::CaseInsensitive);
    };
    // Found in a scan beforehand, because the am/pm mark usually stands behind the hour whose form
    // it changes.
    bool twelveHour = false;
    for (qsizetype i = 0; i < s.size(); ++i)
        if ((s[i] == u'a' || s[i] == u'A') && (at(i, u"am/pm") || at(i, u"a/p") || at(i, u"ampm")))
            twelveHour = true;
    // True from an h until the next date letter that clears it. Separators and literals leave it
    // alone, which is how the m in "h:m" is known to be minutes.
    bool prevHour = false;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            out += s.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < s.size())
                out += s[i + 1];
            i += 2;
            continue;
        }
        const bool a = lc == u'a';
        if (a && at(i, u"am/pm")) {
            // Hour 12 is already PM. The case of the mark's first letter selects the case of the
            // output.
            out += h < 12 ? (s[i].isUpper() ? u"AM" : u"am") : (s[i].isUpper() ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (a && at(i, u"a/p")) {
            out += h < 12 ? (s[i].isUpper() ? u"A" : u"a") : (s[i].isUpper() ? u"P" : u"p");
            i += 3;
            continue;
        }
        if (a && at(i, u"ampm")) {
            // This mark gives fixed texts, whatever its case in the pattern.
            out += h < 12 ? QStringLiteral("ap.") : QStringLiteral("ip.");
            i += 4;
            continue;
        }
        qsizetype n = 1;
        // Only date letters form runs; any other character is handled one at a time with n = 1.
        if (QStringView(u"dmyhnswqct").contains(lc))
            while (i + n < s.size() && s[i + n].toLower() == lc)
                ++n;
        const int cnt = static_cast<int>(n);
        switch (lc.unicode()) {
        case u'd':
            // One or two letters give the day number, three or four the weekday name, five the
            // regional short date, and six or more the long date.
            if (cnt == 1) out += QString::number(d);
            else if (cnt == 2) out += pad2(d);
            else if (cnt == 3) out += WeekdayName(Weekday(date, vbMonday), true, vbMonday);
            else if (cnt == 4) out += WeekdayName(Weekday(date, vbMonday), false, vbMonday);
            else if (cnt == 5) out += formatQtPattern(date, r.shortDate);
            else out += formatQtPattern(date, r.longDate);
            prevHour = false;
            break;
        case u'm': {
            // Minutes after an hour or before seconds, month otherwise.
            bool minute = prevHour && cnt <= 2;
            if (!minute && cnt <= 2) {
                // Looks past separators for the next date letter. In "mm:ss" that is s, so these
                // are minutes; in "d.m.yyyy" it is y, so the m is the month.
                qsizetype j = i + n;
                while (j < s.size() && !QStringView(u"dmyhnswqc").contains(s[j].toLower()))
                    ++j;
                minute = j < s.size() && s[j].toLower() == u's';
            }
            if (minute)
                out += cnt == 1 ? QString::number(mi) : pad2(mi);
            else if (cnt == 1) out += QString::number(mo);
            else if (cnt == 2) out += pad2(mo);
            else out += MonthName(mo, cnt == 3);
            prevHour = false;
            break;
        }
        case u'y':
            // A single y is the day of the year, and three are the two-digit year followed by the
            // day of the year.
            if (cnt == 1) out += QString::number(DatePart(QStringLiteral("y"), date));
            else if (cnt == 2) out += pad2(y % 100);
            else if (cnt == 3) out += pad2(y % 100) + QString::number(DatePart(QStringLiteral("y"), date));
            else out += QString::number(y);
            prevHour = false;
            break;
        case u'h': {
            int hh = h;
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hh = h % 12;
                if (hh == 0)
                    hh = 12;
            }
            out += cnt == 1 ? QString::number(hh) : pad2(hh);
            prevHour = true;
            break;
        }
        case u'n':
            out += cnt == 1 ? QString::number(mi) : pad2(mi);
            prevHour = false;
            break;
        case u's':
            out += cnt == 1 ? QString::number(se) : pad2(se);
            prevHour = false;
            break;
        case u'w':
            // One w is the weekday number, counted from Weekday's default first day and not from
            // the Monday used for names; two or more give the week of the year.
            out += cnt == 1 ? QString::number(Weekday(date))
                            : QString::number(DatePart(QStringLiteral("ww"), date));
            prevHour = false;
            break;
        case u'q':
            out += QString::number((mo - 1) / 3 + 1);
            prevHour = false;
            break;
        case u'c':
            // generalDate uses only the regional patterns and does not come back here, so "c"
            // cannot recurse.
            out += generalDate(date);
            prevHour = false;
            break;
        case u't':
            // Only a run of exactly five is the regional long time; other runs of t are copied as
            // text.
            if (cnt == 5)
                out += formatQtPattern(date, r.longTime);
            else
                out += s.mid(i, n);
            break;
        case u'/':
            // Replaced by the regional separator; a pattern that needs a real slash or colon must
            // escape or quote it.
            out += r.dateSeparator;
            break;
        case u':':
            out += r.timeSeparator;
            break;
        default:
            out += s.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

// --- Text -----------------------------------------------------------------------------

QString formatText(const QString& value, const QString& pattern)
{
    // The pattern is first cut into places and literals, then the case is changed, then the
    // characters are dealt out. Filling runs from the right unless "!" is present: "@@@@" of ab
    // gives two blanks and ab, "!@@@@" gives ab and two blanks.
    bool leftToRight = false;
    // The last < or > in the pattern wins and applies to the whole value, never to literals.
    int caseMode = 0; // 1 lower, 2 upper
    struct Tok {
        bool place;
        QChar kind; // '@' or '&'
        QString text;
    };
    QList<Tok> toks;
    int places = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            toks.append(Tok{false, {}, pattern.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < pattern.size())
                toks.append(Tok{false, {}, QString(pattern[++i])});
        } else if (c == u'@' || c == u'&') {
            toks.append(Tok{true, c, {}});
            ++places;
        } else if (c == u'!') {
            leftToRight = true;
        } else if (c == u'<') {
            caseMode = 1;
        } else if (c == u'>') {
            caseMode = 2;
        } else {
            toks.append(Tok{false, {}, QString(c)});
        }
    }
    QString v = value;
    if (caseMode == 1)
        v = v.toLower();
    else if (caseMode == 2)
        v = v.toUpper();
    // Without places the literals come first and the whole value follows, so ">" alone just gives
    // the value in upper case.
    if (places == 0)
        return [&] {
            QString out;
            for (const Tok& t : toks)
                out += t.text;
            return out + v;
        }();

    QStringList parts(toks.size());
    const qsizetype n = v.size();
    if (leftToRight) {
        qsizetype next = 0;
        int seen = 0;
        for (qsizetype i = 0; i < toks.size(); ++i) {
            const Tok& t = toks[i];
            if (!t.place) {
                parts[i] = t.text;
                continue;
            }
            ++seen;
            // The last place takes the rest of the text, so nothing is cut off: "!@@" of abcdef
            // gives a and then bcdef.
            if (next < n)
                parts[i] = seen == places ? v.mid(next) : QString(v[next]);
            else if (t.kind == u'@')
                parts[i] = QStringLiteral(" ");
            next += seen == places ? n : 1;
        }
    } else {
        qsizetype remaining = n;
        int left = places;
        for (qsizetype i = toks.size() - 1; i >= 0; --i) {
            const Tok& t = toks[i];
            if (!t.place) {
                parts[i] = t.text;
                continue;
            }
            --left;
            // The mirror image: the leftmost place takes what is left over. "@@-@@" of 12345 fills
            // 5, 4 and 3 from the right, then 12, giving 123-45.
            if (remaining > 0) {
                if (left == 0) {
                    parts[i] = v.left(remaining);
                    remaining = 0;
                } else {
                    parts[i] = QString(v[remaining - 1]);
                    --remaining;
                }
            } else if (t.kind == u'@') {
                // An unused @ shows a blank; an unused & leaves its slot empty.
                parts[i] = QStringLiteral(" ");
            }
        }
    }
    return parts.join(QString());
}

// --- Named formats ------------------------------------------------------------------

enum class Named : int {
    // The order matters: isDateNamed treats everything from GeneralDate on as a date format, so
    // new number formats must go before it and date formats after it.
    None, GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff,
    GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime
};

Named namedFormat(const QString& pattern)
{
    // Keys are lower case because the pattern is lowered before the lookup. The table is built
    // once, shared by all threads and only read.
    static const QHash<QString, Named> names = {
        {QStringLiteral("general number"), Named::GeneralNumber},
        {QStringLiteral("currency"), Named::Currency},
        {QStringLiteral("fixed"), Named::Fixed},
        {QStringLiteral("standard"), Named::Standard},
        {QStringLiteral("percent"), Named::Percent},
        {QStringLiteral("scientific"), Named::Scientific},
        {QStringLiteral("yes/no"), Named::YesNo},
        {QStringLiteral("true/false"), Named::TrueFalse},
        {QStringLiteral("on/off"), Named::OnOff},
        {QStringLiteral("general date"), Named::GeneralDate},
        {QStringLiteral("long date"), Named::LongDate},
        {QStringLiteral("medium date"), Named::MediumDate},
        {QStringLiteral("short date"), Named::ShortDate},
        {QStringLiteral("long time"), Named::LongTime},
        {QStringLiteral("medium time"), Named::MediumTime},
        {QStringLiteral("short time"), Named::ShortTime},
    };
    // A cheap test before hashing: the shortest name, "fixed", has 5 characters and the longest,
    // "general number", has 14. A new name outside this range would not be found unless the limits
    // are widened.
    if (pattern.size() < 5 || pattern.size() > 14)
        return Named::None;
    return names.value(pattern.toLower(), Named::None);
}

bool isDateNamed(Named n)
{
    return n >= Named::GeneralDate;
}

// Most cases call formatNumber with a fixed pattern and so enter the pattern cache again. None of
// these patterns is itself a name, so the nesting ends there.
QString formatNamedNumber(double v, Named n)
{
    switch (n) {
    case Named::GeneralNumber: return CStr(v);
    case Named::Currency: {
        // Formatted without its sign, so that the minus can be put in front of the finished text.
        // Comparing with the text of zero keeps -0.001 from being shown with a minus.
        const QString body = formatNumber(std::fabs(v), QStringLiteral("#,##0.00"));
        const QString text = body + u' ' + regional().currencySymbol;
        return v < 0 && body != formatNumber(0, QStringLiteral("#,##0.00")) ? u'-' + text : text;
    }
    case Named::Fixed: return formatNumber(v, QStringLiteral("0.00"));
    case Named::Standard: return formatNumber(v, QStringLiteral("#,##0.00"));
    case Named::Percent: return formatNumber(v, QStringLiteral("0.00%"));
    case Named::Scientific: return formatNumber(v, QStringLiteral("0.00E+00"));
    // Any value other than 0 counts as yes, true or on.
    case Named::YesNo: return v != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    case Named::TrueFalse: return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Named::OnOff: return v != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    default: return CStr(v);
    }
}

QString formatNamedDate(double d, Named n)
{
    const Regional& r = regional();
    switch (n) {
    case Named::GeneralDate: return generalDate(d);
    case Named::LongDate: return formatQtPattern(d, r.longDate);
    case Named::MediumDate: return formatDatePattern(d, QStringLiteral("d-mmm-yy"));
    case Named::ShortDate: return formatQtPattern(d, r.shortDate);
    case Named::LongTime: return formatQtPattern(d, r.longTime);
    // The AMPM mark also switches hh to 12 hours, so 13:05 is written with hour 01.
    case Named::MediumTime: return formatDatePattern(d, QStringLiteral("hh:nn AMPM"));
    case Named::ShortTime: return formatDatePattern(d, QStringLiteral("hh:nn"));
    default: return generalDate(d);
    }
}

QString formatNamed(double v, Named n)
{
    return isDateNamed(n) ? formatNamedDate(v, n) : formatNamedNumber(v, n);
}

// The plain text of a value, as Format without a pattern gives it.
QString plainText(const Variant& v)
{
    // Null and Empty both give empty text here. Dates go through generalDate, which leaves out a
    // zero date or time part.
    switch (v.type()) {
    case Variant::vbNull:
    case Variant::vbEmpty:
        return QString();
    case Variant::vbDate:
        return generalDate(v.number());
    default:
        return v.toString();
    }
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    // The local pointer must live until the function returns: `p` refers into it, and a nested
    // call may clear the cache in between.
    const auto keep = parsedPattern(pattern);
    const ParsedPattern& p = *keep;
    if (p.named != Named::None)
        return formatNamed(value, p.named);
    // The number is taken as a day number, and only the first section is used.
    if (p.kind == Kind::Date)
        return formatDatePattern(value, p.raw.first());
    // Format turns the number into text and fills the places itself, so the call does not come
    // back here.
    if (p.kind == Kind::Text)
        return Format(Variant(value), pattern);
    return formatNumberSections(value, p);
}

QString formatFixed(double value, int decimals)
{
    // The text of the pattern "0.00…": written directly where it can be.
    const std::string pattern = "0." + std::string(size_t(std::max(decimals, 0)), '0');
    std::string out;
    // A refusal leaves `out` untouched; the general path then writes the same pattern.
    if (formatPlainNumber(value, pattern, out))
        return QString::fromLatin1(out.data(), qsizetype(out.size()));
    return formatNumber(value, QString::fromLatin1(pattern.data(), qsizetype(pattern.size())));
}

bool formatPlainNumber(double value, std::string_view pattern, std::string& out)
{
    // The same places as parseNumberPattern reads: zeros from the first 0
    // before the point always show, # places after it drop trailing zeros.
    char fraction[64];
    // Counts the places in one pass. Every return of false comes before the first write, so
    // callers can pass text already begun and fall back without cleaning up.
    int fractionPlaces = 0, integerPlaces = 0, minInteger = 0;
    bool point = false;
    for (const char c : pattern) {
        if (c == '.') {
            if (point)
                return false;
            point = true;
        } else if (c != '0' && c != '#') {
            return false;
        } else if (point) {
            // The buffer sets the limit on fraction places; longer patterns are refused.
            if (fractionPlaces == int(sizeof fraction))
                return false;
            fraction[fractionPlaces++] = c;
        } else {
            ++integerPlaces;
            if (c == '0' || minInteger > 0)
                ++minInteger;
        }
    }
    const char16_t separator = regional().decimalSeparator.unicode();
    // A separator outside ASCII does not fit the single char appended below. Patterns without an
    // integer place and values that are infinite or NaN are refused as well.
    if (integerPlaces == 0 || !std::isfinite(value) || separator >= 0x80)
        return false;

    detail::DecimalForm f = detail::decimalForm(std::fabs(value), 15);
    detail::roundAt(f, fractionPlaces);
    const int n = static_cast<int>(f.digits.size());
    // Positions outside the stored digits read as zero. For 0.05 the digits are 5 with point -1,
    // so the first place reads position -1 and gives 0, and the second gives 5.
    const auto digit = [&f, n](int at) { return at >= 0 && at < n ? f.digits[size_t(at)] : '0'; };
    const int intLen = std::max(f.point, 0);
    // No minus in front of a value that rounds to zero, as formatNumberSections.
    if (value < 0 && n > 0)
        out += '-';
    if (minInteger > intLen)
        out.append(size_t(minInteger - intLen), '0');
    for (int i = 0; i < intLen; ++i)
        out += digit(i);
    if (point) {
        out += char(separator);
        // Trailing zeros are dropped only while the last remaining place is a #. For 2.5 with
        // "0.0#" the second place goes and the 0 place stops the loop, giving 2.5.
        int keep = fractionPlaces;
        while (keep > 0 && fraction[keep - 1] == '#' && digit(f.point + keep - 1) == '0')
            --keep;
        for (int i = 0; i < keep; ++i)
            out += digit(f.point + i);
    }
    return true;
}

QString formatDate(double dayNumber, const QString& pattern)
{
    if (pattern.isEmpty())
        return generalDate(dayNumber);
    const auto keep = parsedPattern(pattern);
    const ParsedPattern& p = *keep;
    if (p.named != Named::None)
        return formatNamed(dayNumber, p.named);
    // The kind is not consulted: any pattern that is not a name is read as date letters, from its
    // first section only.
    return formatDatePattern(dayNumber, p.raw.first());
}

QString Format(const Variant& value, const QString& pattern)
{
    if (pattern.isEmpty())
        return plainText(value);

    // Held for the whole call, since the named formats below can enter the cache again.
    const auto keep = parsedPattern(pattern);
    const ParsedPattern& parsed = *keep;
    const Named named = parsed.named;
    if (named != Named::None) {
        // Null gives empty text; any other blank value is formatted as 0, so "yes/no" shows No.
        if (value.isBlank())
            return value.isNull() ? QString() : formatNamedNumber(0, named);
        double d;
        if (isDateNamed(named)) {
            if (value.isString()) {
                // Text is tried as a date first and then as a day number. Text that is neither
                // comes back unchanged, not as an error.
                if (parseDate(value.text(), d) || parseRegionalNumber(value.text(), d))
                    return formatNamedDate(d, named);
                return value.text();
            }
            return formatNamedDate(value.number(), named);
        }
        if (value.isString()) {
            if (parseRegionalNumber(value.text(), d))
                return formatNamedNumber(d, named);
            return value.text();
        }
        return formatNamedNumber(value.number(), named);
    }

    const QStringList& secs = parsed.raw;
    switch (parsed.kind) {
    case Kind::Text: {
        // Null shows the second section, filled with empty text, or nothing when there is none.
        if (value.isNull())
            return secs.size() > 1 ? formatText(QString(), secs[1]) : QString();
        const QString text = plainText(value);
        // Empty text also uses the second section: @;"none" shows none.
        if (text.isEmpty() && secs.size() > 1)
            return formatText(text, secs[1]);
        return formatText(text, secs.first());
    }
    case Kind::Date: {
        if (value.isNull())
            return QString();
        double d = 0;
        if (value.isString()) {
            // The number is tried only when the text is no date; if both fail, the text is
            // returned as it is.
            if (!parseDate(value.text(), d) && !parseRegionalNumber(value.text(), d))
                return value.text();
        } else {
            d = value.number();
        }
        return formatDatePattern(d, secs.first());
    }
    case Kind::Number:
        break;
    }
    const ParsedPattern& pn = parsed;
    if (value.isNull()) {
        // The fourth section is for Null. It is filled with 0, so the rounding and sign results
        // are of no use and are ignored.
        if (pn.sections.size() >= 4) {
            bool z;
            qsizetype signAt;
            return applyNumberPattern(pn.sections[3], 0, z, signAt);
        }
        return QString();
    }
    double d = 0;
    if (value.isString()) {
        // The reverse of the date branch: the number is tried first, and a date is used only as
        // its day number. Text that is neither is returned unchanged.
        if (!parseRegionalNumber(value.text(), d)) {
            if (!parseDate(value.text(), d))
                return value.text();
        }
    } else {
        d = value.number();
    }
    return formatNumberSections(d, pn);
}

} // namespace vb
