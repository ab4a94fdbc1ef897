#include "platform/runtime/numbers.h"

#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/regional.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vb {

namespace detail {

// Splits a value into its significant digits and the place of the point, counted from the first
// digit: 123.45 gives "12345" with point 3, and 0.05 gives "5" with point -1. Zero and values that
// are not finite leave the digits empty, which the text functions write as "0".
DecimalForm decimalForm(double value, int significant)
{
    DecimalForm f;
    if (value == 0 || !std::isfinite(value))
        return f;
    f.negative = value < 0;
    char buf[64];
    // The precision counts the digits after the first one, hence one less than `significant`. The
    // callers here ask for 7 or 15 digits, at most 21 characters with the exponent, so the buffer
    // has room to spare.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, significant - 1);
    // "d.ddddde±xx"
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', r.ptr - buf));
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            f.digits.push_back(*p);
    int exp = 0;
    // from_chars takes a minus sign but no plus, so a "+" is stepped over and a "-" is left for it
    // to read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp);
    f.point = exp + 1;
    // Trailing zeros go, so that a whole number shows no decimals: 1200 becomes "12" with point 4,
    // and fixedText puts the zeros back.
    while (!f.digits.empty() && f.digits.back() == '0')
        f.digits.pop_back();
    return f;
}

// Rounds the decimal digits in place, halves away from zero, unlike Round, which works on the
// binary value and ties to even. 123.45 to one decimal keeps four digits, sees the 5 after them
// and becomes 123.5.
void roundAt(DecimalForm& f, int decimals)
{
    const int keep = f.point + decimals; // digits that stay
    if (keep >= static_cast<int>(f.digits.size()))
        return;
    // The first digit lies at least one place beyond the rounding place, so the value is below a
    // tenth of the last unit kept: 0.04 to no decimals is zero.
    if (keep < 0) {
        f.digits.clear();
        f.point = 0;
        return;
    }
    const bool up = f.digits[keep] >= '5';
    f.digits.resize(keep);
    if (up) {
        // The carry runs left through the nines. When it leaves the front, a new 1 is put there
        // and the point moves: 9.96 to one decimal goes from "99" to "100" with point 2, which is
        // 10. With no digit kept, 0.5 to no decimals becomes 1 the same way.
        int i = keep - 1;
        while (i >= 0 && f.digits[i] == '9') {
            f.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            f.digits.insert(f.digits.begin(), '1');
            ++f.point;
        } else {
            ++f.digits[i];
        }
    }
    while (!f.digits.empty() && f.digits.back() == '0')
        f.digits.pop_back();
    if (f.digits.empty())
        f.point = 0;
}

// Writes up to `significant` digits, plain where the exponent allows it and otherwise as "1.5E+20"
// with at least two exponent digits.
std::string generalText(double value, int significant, char decimal)
{
    const DecimalForm f = decimalForm(value, significant);
    if (f.digits.empty())
        return "0";
    std::string out;
    if (f.negative)
        out.push_back('-');
    const int exp = f.point - 1;
    const int n = static_cast<int>(f.digits.size());
    // The exponent is the one after rounding. With 15 digits, 1E+15 is the first value written
    // with an exponent, and 0.0001 is still plain while 0.00001 becomes "1E-05".
    if (exp >= significant || exp < -4) {
        out.push_back(f.digits[0]);
        if (n > 1) {
            out.push_back(decimal);
            out.append(f.digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(exp < 0 ? '-' : '+');
        const int a = std::abs(exp);
        if (a < 10)
            out.push_back('0');
        out.append(std::to_string(a));
        return out;
    }
    // fixedText writes the minus sign itself, and `out` already has one, so its first character is
    // cut off for a negative value.
    return out + fixedText(f, decimal).substr(f.negative ? 1 : 0);
}

std::string fixedText(const DecimalForm& f, char decimal)
{
    if (f.digits.empty())
        return "0";
    std::string out;
    if (f.negative)
        out.push_back('-');
    const int n = static_cast<int>(f.digits.size());
    // Three places for the point: before all digits ("5", point -1: "0.05"), after them all ("12",
    // point 4: "1200", no separator), or among them ("12345", point 3: "123.45").
    if (f.point <= 0) {
        out.push_back('0');
        out.push_back(decimal);
        out.append(-f.point, '0');
        out.append(f.digits);
    } else if (f.point >= n) {
        out.append(f.digits);
        out.append(f.point - n, '0');
    } else {
        out.append(f.digits, 0, f.point);
        out.push_back(decimal);
        out.append(f.digits, f.point, std::string::npos);
    }
    return out;
}

} // namespace detail

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads text the callers have already checked and put in ASCII form; the exponent letter must be a
// small "e", for the underflow test below looks for that one only.
double toDoubleChecked(const char* first, const char* last)
{
    double d = 0;
    const auto r = std::from_chars(first, last, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is the old error 6.
        const char* e = std::find_if(first, last, [](char c) { return c == 'e'; });
        // from_chars reports both ends of the range with the same code, so the sign of the
        // exponent tells them apart: 1e-400 is zero, 1e400 is error 6.
        if (e != last && e + 1 != last && e[1] == '-')
            return 0;
        raise(6);
    }
    return d;
}

// &H / &O numbers: up to four hex digits are an Integer, more a Long.
double radixNumber(QStringView s, int radix)
{
    quint64 v = 0;
    int n = 0;
    for (QChar c : s) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (radix == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
            d = c.toLower().unicode() - u'a' + 10;
        else
            break;
        // An 8 or 9 ends an octal number just as a letter outside the digits does; what was read
        // so far counts.
        if (d >= radix)
            break;
        v = v * radix + d;
        if (++n > 22)
            raise(6);
    }
    // The bits are taken as a signed 16-bit number, so &HFFFF is -1. For hex the count of digits
    // decides too, leading zeros included: &H0FFFF has five and is 65535.
    if (v <= 0xFFFF && (radix == 16 ? n <= 4 : v <= 0177777))
        return static_cast<qint16>(static_cast<quint16>(v));
    // The same wrap at 32 bits: &HFFFFFFFF is -1.
    if (v <= 0xFFFFFFFFull)
        return static_cast<qint32>(static_cast<quint32>(v));
    raise(6);
}

double roundHalfEven(double d)
{
    return std::nearbyint(d); // the default rounding mode ties to even
}

QString fromStd(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The whole number nearest to `d` (halves to even); overflow (6) outside
// [lowest, highest].
int roundedWithin(double d, double lowest, double highest)
{
    const double r = roundHalfEven(d);
    // The test is on the rounded value, so 32767.4 fits an Integer while 32767.5 rounds to 32768
    // and overflows. Written as a negation, it also refuses NaN, which fails every comparison.
    if (!(r >= lowest && r <= highest))
        raise(6);
    return static_cast<int>(r);
}

} // namespace

// Reads the number a text begins with and ignores what follows, with "." as the point whatever the
// regional settings are. Blanks may stand between the digits: " 1 234.5 km" is 1234.5. A text with
// no number at its start is 0, not an error.
double Val(const QString& s)
{
    // Collect the number's characters, skipping blanks, tabs and line feeds,
    // then read the collected ASCII text.
    char buf[400];
    int n = 0;
    const qsizetype len = s.size();
    qsizetype i = 0;
    auto skip = [&] {
        while (i < len && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
            ++i;
    };
    auto put = [&](char c) {
        if (n < static_cast<int>(sizeof buf) - 1)
            buf[n++] = c;
    };
    skip();
    if (i + 1 < len && s[i] == u'&') {
        const QChar r = s[i + 1].toLower();
        if (r == u'h' || r == u'o') {
            // Blanks are taken out first because radixNumber stops at the first character that is
            // no digit: "&H1 F" is 31.
            QString digits;
            for (qsizetype j = i + 2; j < len; ++j)
                if (s[j] != u' ' && s[j] != u'\t' && s[j] != u'\n' && s[j] != u'\r')
                    digits.append(s[j]);
            return radixNumber(digits, r == u'h' ? 16 : 8);
        }
    }
    bool negative = false;
    if (i < len && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
        skip();
    }
    int mantissaDigits = 0;
    int integerDigits = 0; // significant ones, leading zeros not kept
    while (i < len) {
        if (isDigit(s[i])) {
            // Leading zeros are not stored but do count as mantissa digits, so that "000" is known
            // to be a number.
            if (integerDigits > 0 || s[i] != u'0') {
                if (++integerDigits > 330)
                    raise(6); // beyond any double
                put(static_cast<char>(s[i].unicode()));
            }
            ++mantissaDigits;
            ++i;
        } else if (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r') {
            ++i;
        } else {
            break;
        }
    }
    // Gives the point a digit to stand after: ".5" is stored as "0.5", and "0" itself as "0".
    if (integerDigits == 0)
        put('0');
    if (i < len && s[i] == u'.') {
        put('.');
        ++i;
        while (i < len) {
            if (isDigit(s[i])) {
                put(static_cast<char>(s[i].unicode()));
                ++mantissaDigits;
                ++i;
            } else if (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r') {
                ++i;
            } else {
                break;
            }
        }
    }
    // No digit before or after the point, as in "", "-" or "abc". Returning here also keeps a bare
    // "e5" from being read as an exponent.
    if (mantissaDigits == 0)
        return 0;
    // Exponent: only when a digit follows the letter (and its sign).
    if (i < len) {
        const QChar e = s[i].toLower();
        if (e == u'e' || e == u'd') {
            // Looks ahead with an index of its own, so nothing is stored until a digit is found:
            // "12e" and "12 eggs" are both 12, and "1d3" is 1000.
            qsizetype j = i + 1;
            auto skipAt = [&] {
                while (j < len && (s[j] == u' ' || s[j] == u'\t' || s[j] == u'\n' || s[j] == u'\r'))
                    ++j;
            };
            skipAt();
            char sign = '+';
            if (j < len && (s[j] == u'-' || s[j] == u'+')) {
                sign = static_cast<char>(s[j].unicode());
                ++j;
                skipAt();
            }
            if (j < len && isDigit(s[j])) {
                put('e');
                put(sign);
                // The zero keeps the exponent readable when all its digits are zeros, which are
                // skipped below: "1e0" is stored as "1e+0".
                put('0');
                int expDigits = 0;
                while (j < len) {
                    if (isDigit(s[j])) {
                        // Leading zeros of the exponent carry nothing.
                        if ((expDigits > 0 || s[j] != u'0') && expDigits < 6) {
                            put(static_cast<char>(s[j].unicode()));
                            ++expDigits;
                        }
                        ++j;
                    } else if (s[j] == u' ' || s[j] == u'\t' || s[j] == u'\n' || s[j] == u'\r') {
                        ++j;
                    } else {
                        break;
                    }
                }
            }
        }
    }
    const double d = toDoubleChecked(buf, buf + n);
    // The sign is kept out of the buffer and applied last.
    return negative ? -d : d;
}

double Val(const Variant& v)
{
    if (v.isNull())
        raise(94);
    if (v.isString())
        return Val(v.text());
    // A number goes through its text and so comes back with at most 15 significant digits.
    return Val(Str(v.toDouble()));
}

// Rounds down, Fix towards zero: -2.5 gives -3 here and -2 there. Their Variant forms pass Null
// through.
double Int(double d)
{
    return std::floor(d);
}

double Fix(double d)
{
    return std::trunc(d);
}

Variant Int(const Variant& v)
{
    if (v.isNull())
        return v;
    return Variant(Int(v.toDouble()));
}

Variant Fix(const Variant& v)
{
    if (v.isNull())
        return v;
    return Variant(Fix(v.toDouble()));
}

int CInt(double d)
{
    return roundedWithin(d, -32768, 32767);
}

// Text is read in the regional form: error 13 when it is no number, 6 when the rounded value does
// not fit.
int CInt(const QString& s)
{
    return CInt(CDbl(s));
}

int CInt(const Variant& v)
{
    return v.toInt();
}

int CLng(double d)
{
    return roundedWithin(d, -2147483648.0, 2147483647.0);
}

int CLng(const QString& s)
{
    return CLng(CDbl(s));
}

int CLng(const Variant& v)
{
    return v.toLong();
}

// Halves go to the even neighbour after scaling: 2.5 to no decimals is 2, and 0.125 to two is
// 0.12.
double Round(double d, int decimals)
{
    if (decimals < 0)
        raise(5);
    // 10^22 is the largest power of ten a double holds exactly; with more decimals the value is
    // returned as it is, as it is below when scaling overflows.
    if (!std::isfinite(d) || decimals > 22)
        return d;
    const double scale = std::pow(10.0, decimals);
    const double x = d * scale;
    if (!std::isfinite(x))
        return d;
    return roundHalfEven(x) / scale;
}

// Reads a text that must be a number from end to end, blanks around it aside. False means it is
// not one, and `result` is then left alone; a number too large raises error 6 instead, so callers
// have to expect both.
bool parseRegionalNumber(QStringView s, double& result)
{
    const Regional& r = regional();
    const QChar dec = r.decimalSeparator;
    const QChar group = r.thousandsSeparator;
    const bool groupIsBlank = group == u' ' || group == QChar(0x00A0);

    qsizetype i = 0, len = s.size();
    auto blank = [&](QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x00A0); };
    while (i < len && blank(s[i]))
        ++i;
    while (len > i && blank(s[len - 1]))
        --len;
    if (i >= len)
        return false;

    if (len - i > 2 && s[i] == u'&') {
        const QChar k = s[i + 1].toLower();
        if (k != u'h' && k != u'o')
            return false;
        const QStringView digits = s.mid(i + 2, len - i - 2);
        // Every digit is checked beforehand, for radixNumber would quietly stop at a wrong one and
        // accept the text.
        for (QChar c : digits) {
            const bool ok = k == u'h' ? (isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'))
                                      : (c >= u'0' && c <= u'7');
            if (!ok)
                return false;
        }
        result = radixNumber(digits, k == u'h' ? 16 : 8);
        return true;
    }

    // A "." serves as the decimal point when the text has no regional one.
    bool dotDecimal = false;
    // With a decimal comma and a blank as group separator, "1.5" is read as 1.5, but "1.234,5" has
    // its comma and is refused at the dot.
    if (dec != u'.' && group != u'.' && !s.mid(i, len - i).contains(dec))
        dotDecimal = true;

    char buf[400];
    int n = 0;
    auto put = [&](char c) {
        if (n >= static_cast<int>(sizeof buf) - 1)
            return false;
        buf[n++] = c;
        return true;
    };
    if (s[i] == u'-' || s[i] == u'+') {
        // A plus sign is dropped, since from_chars does not accept one in front of a number.
        if (s[i] == u'-')
            put('-');
        ++i;
        while (i < len && blank(s[i]))
            ++i;
    }
    int digits = 0;
    bool seenPoint = false;
    for (; i < len; ++i) {
        const QChar c = s[i];
        if (isDigit(c)) {
            if (!put(static_cast<char>(c.unicode())))
                return false;
            ++digits;
        } else if (!seenPoint && (c == dec || (dotDecimal && c == u'.'))) {
            put('.');
            // From here on a second point or a group separator ends the number, and the check for
            // leftover text then refuses it.
            seenPoint = true;
        } else if (!seenPoint && digits > 0
                   && (c == group || (groupIsBlank && blank(c)))) {
            // A group separator must stand between digits.
            if (i + 1 >= len || !isDigit(s[i + 1]))
                return false;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < len && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        ++i;
        // A "d" exponent is stored as "e", the only letter from_chars and the underflow test know.
        put('e');
        if (i < len && (s[i] == u'-' || s[i] == u'+')) {
            put(static_cast<char>(s[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        for (; i < len && isDigit(s[i]); ++i, ++expDigits)
            if (!put(static_cast<char>(s[i].unicode())))
                return false;
        if (expDigits == 0)
            return false;
    }
    if (i != len)
        return false;
    result = toDoubleChecked(buf, buf + n);
    return true;
}

// A quick way for the common plain text, an optional minus and digits with at most one decimal
// separator between them. False only means that this way does not apply; the caller must then ask
// parseRegionalNumber, which also raises the overflow error. Nothing is raised here.
bool parsePlainNumber(const char* utf8, qsizetype size, double& result)
{
    // parseRegionalNumber builds the same "-ddd.ddd" of such a text.
    const char16_t dec = regional().decimalSeparator.unicode();
    char buf[400];
    // The separator is compared byte by byte with UTF-8 text, so it must be ASCII.
    if (dec >= 0x80 || size <= 0 || size >= qsizetype(sizeof buf) - 1)
        return false;
    qsizetype i = utf8[0] == '-' ? 1 : 0;
    qsizetype point = -1;
    for (qsizetype k = i; k < size; ++k) {
        const char c = utf8[k];
        if (c >= '0' && c <= '9') {
            // Each character keeps its index, so the buffer ends up exactly as long as the text.
            buf[k] = c;
        } else if (c == char(dec) && point < 0 && k > i && k + 1 < size) {
            buf[k] = '.';
            point = k;
        } else {
            return false;
        }
    }
    // A lone minus sign.
    if (i == size)
        return false;
    if (i == 1)
        buf[0] = '-';
    double d = 0;
    const auto r = std::from_chars(buf, buf + size, d);
    if (r.ec != std::errc() || r.ptr != buf + size)
        return false;   // out of range: the long way says what it is
    result = d;
    return true;
}

double CDbl(const QString& s)
{
    double d;
    if (!parseRegionalNumber(s, d))
        raise(13);
    return d;
}

double CDbl(const Variant& v)
{
    return v.toDouble();
}

double CCur(double d)
{
    // The limit is inclusive, and the negated test catches NaN as well.
    if (!(std::fabs(d) <= 922337203685477.0))
        raise(6);
    return Round(d, 4);
}

bool CBool(const Variant& v)
{
    return v.toBool();
}

// Fifteen digits hide the binary remainder: 0.1 + 0.2 shows as 0.3, with the regional separator.
// numberForSql is the one that keeps the value exactly.
QString CStr(double d)
{
    return fromStd(detail::generalText(d, 15, static_cast<char>(regional().decimalSeparator.unicode())));
}

QString CStr(const Variant& v)
{
    return v.toString();
}

namespace {

// The sign's place is kept for numbers that are not negative: 5 gives " 5", -5 gives "-5". The
// point is "." in every region, as Val reads it.
QString strText(double d, int significant)
{
    std::string s = detail::generalText(d, significant, '.');
    if (s[0] != '-')
        s.insert(s.begin(), ' ');
    return fromStd(s);
}

} // namespace

QString Str(double d)
{
    return strText(d, 15);
}

Variant Str(const Variant& v)
{
    if (v.isNull())
        return v;
    // A Single has seven significant digits, as in CStr.
    if (v.type() == Variant::vbSingle)
        return Variant(strText(v.number(), 7));
    return Variant(Str(v.toDouble()));
}

bool IsNumeric(const QString& s)
{
    double d;
    try {
        return parseRegionalNumber(s, d);
    } catch (const Error&) {
        return false; // too large: still not a number to convert
    }
}

bool IsNumeric(const Variant& v)
{
    return v.isNumeric();
}

// Without a precision to_chars writes the fewest digits that read back as the same double, with a
// "." as SQL needs. Values from 1e-7 up to 1e21 are written without an exponent.
QString numberForSql(double d)
{
    if (!std::isfinite(d))
        raise(6);
    // Also takes in negative zero, which would come out as "-0".
    if (d == 0)
        return QStringLiteral("0");
    char buf[400];
    const double a = std::fabs(d);
    const auto fmt = a >= 1e-7 && a < 1e21 ? std::chars_format::fixed : std::chars_format::general;
    const auto r = std::to_chars(buf, buf + sizeof buf, d, fmt);
    return QString::fromLatin1(buf, r.ptr - buf);
}

Variant Sgn(const Variant& v)
{
    if (v.isNull())
        return v;
    const double d = v.toDouble();
    return Variant(d > 0 ? 1 : d < 0 ? -1 : 0);
}

double Abs(double d)
{
    return std::fabs(d);
}

// Negative numbers show their two's complement in the narrowest of 16 or 32 bits that holds them:
// -1 is FFFF, -32769 is FFFF7FFF. Anything outside 32 signed bits is error 6.
QString Hex(qint64 n)
{
    if (n >= -32768 && n <= 32767)
        return QString::number(static_cast<quint16>(n), 16).toUpper();
    if (n >= INT32_MIN && n <= INT32_MAX)
        return QString::number(static_cast<quint32>(n), 16).toUpper();
    raise(6);
}

// The same widths as Hex: -1 is 177777, -32769 is 37777677777.
QString Oct(qint64 n)
{
    if (n >= -32768 && n <= 32767)
        return QString::number(static_cast<quint16>(n), 8);
    if (n >= INT32_MIN && n <= INT32_MAX)
        return QString::number(static_cast<quint32>(n), 8);
    raise(6);
}

} // namespace vb
