#include "platform/runtime/variant.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/regional.h"
#include "platform/runtime/text.h"

#include <cmath>

namespace vb {

namespace {

bool isIntegral(Variant::VarType t)
{
    return t == Variant::vbInteger || t == Variant::vbLong || t == Variant::vbBoolean;
}

bool isFloating(Variant::VarType t)
{
    return t == Variant::vbSingle || t == Variant::vbDouble || t == Variant::vbCurrency
           || t == Variant::vbDate;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// The old general date: date only, time only (day 0) or both.
QString dateText(double d)
{
    const bool hasTime = timePart(d) != 0;
    const bool hasDate = datePart(d) != 0;
    if (hasDate && !hasTime)
        return formatDate(d, QStringLiteral("Short Date"));
    if (!hasDate)
        return formatDate(d, QStringLiteral("Long Time"));
    return formatDate(d, QStringLiteral("General Date"));
}

} // namespace

void Variant::setInteger(qint64 v)
{
    if (v >= INT32_MIN && v <= INT32_MAX) {
        m_type = vbLong;
        m_int = v;
    } else {
        m_type = vbDouble;
        m_double = static_cast<double>(v);
    }
}

Variant Variant::Null()
{
    Variant v;
    v.m_type = vbNull;
    return v;
}

Variant Variant::fromInteger(int v)
{
    if (v < -32768 || v > 32767)
        raise(6);
    Variant r;
    r.m_type = vbInteger;
    r.m_int = v;
    return r;
}

Variant Variant::fromLong(qint64 v)
{
    if (v < INT32_MIN || v > INT32_MAX)
        raise(6);
    Variant r;
    r.m_type = vbLong;
    r.m_int = v;
    return r;
}

Variant Variant::fromSingle(float v)
{
    Variant r;
    r.m_type = vbSingle;
    r.m_double = v;
    return r;
}

Variant Variant::fromCurrency(double v)
{
    Variant r;
    r.m_type = vbCurrency;
    r.m_double = CCur(v);
    return r;
}

Variant Variant::fromDate(double dayNumber)
{
    if (!(dayNumber >= -657434.0 && dayNumber < 2958466.0))
        raise(6);
    Variant r;
    r.m_type = vbDate;
    r.m_double = dayNumber;
    return r;
}

bool Variant::isNumericType() const
{
    return m_type == vbInteger || m_type == vbLong || m_type == vbSingle || m_type == vbDouble
           || m_type == vbCurrency;
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case vbNull:
    case vbDate:
        return false;
    case vbString:
        return IsNumeric(m_string);
    default:
        return true;
    }
}

double Variant::number() const
{
    if (isIntegral(m_type))
        return static_cast<double>(m_int);
    if (isFloating(m_type))
        return m_double;
    return 0;
}

double Variant::toDouble() const
{
    switch (m_type) {
    case vbNull:
        raise(94);
    case vbEmpty:
        return 0;
    case vbString:
        return CDbl(m_string);
    default:
        return number();
    }
}

int Variant::toInt() const
{
    if (isIntegral(m_type)) {
        if (m_int < -32768 || m_int > 32767)
            raise(6);
        return static_cast<int>(m_int);
    }
    return CInt(toDouble());
}

int Variant::toLong() const
{
    if (isIntegral(m_type))
        return static_cast<int>(m_int);
    return CLng(toDouble());
}

qint64 Variant::toLongLong() const
{
    if (isIntegral(m_type))
        return m_int;
    const double r = std::nearbyint(toDouble());
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        raise(6);
    return static_cast<qint64>(r);
}

bool Variant::toBool() const
{
    switch (m_type) {
    case vbNull:
        raise(94);
    case vbEmpty:
        return false;
    case vbString: {
        const QString t = m_string.trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(m_string) != 0;
    }
    default:
        return number() != 0;
    }
}

QString Variant::toString() const
{
    switch (m_type) {
    case vbEmpty:
        return QString();
    case vbNull:
        raise(94);
    case vbBoolean:
        return boolText(m_int != 0);
    case vbInteger:
    case vbLong:
        return QString::number(m_int);
    case vbSingle:
        return QString::fromStdString(detail::generalText(
            m_double, 7, static_cast<char>(regional().decimalSeparator.unicode())));
    case vbDouble:
        return CStr(m_double);
    case vbCurrency: {
        // Currency never uses the exponent form.
        detail::DecimalForm f = detail::decimalForm(m_double, 15);
        detail::roundAt(f, 4);
        return QString::fromStdString(
            detail::fixedText(f, static_cast<char>(regional().decimalSeparator.unicode())));
    }
    case vbDate:
        return dateText(m_double);
    case vbString:
        return m_string;
    }
    return QString();
}

double Variant::toDate() const
{
    return CDate(*this);
}

QString Variant::toStringOr(const QString& fallback) const
{
    return isBlank() ? fallback : toString();
}

double Variant::toDoubleOr(double fallback) const
{
    return isBlank() ? fallback : toDouble();
}

bool Variant::identical(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    if (m_type == vbString)
        return m_string == other.m_string;
    if (isIntegral(m_type))
        return m_int == other.m_int;
    if (isFloating(m_type))
        return m_double == other.m_double || (std::isnan(m_double) && std::isnan(other.m_double));
    return true;
}

std::optional<int> Variant::compare(const Variant& a, const Variant& b, CompareMethod method)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    auto textCompare = [method](const QString& x, const QString& y) {
        const int c = method == vbTextCompare ? compareFinnish(x, y) : x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    auto numberCompare = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
    const bool as = a.isString(), bs = b.isString();
    if (as && bs)
        return textCompare(a.m_string, b.m_string);
    if (as || bs) {
        const Variant& s = as ? a : b;
        const Variant& o = as ? b : a;
        const int flip = as ? -1 : 1; // compare(o, s), then turned round when a is the text
        if (o.isEmpty())
            return textCompare(a.toStringOr(), b.toStringOr());
        double v;
        if (o.m_type == vbDate) {
            if (parseDate(s.m_string, v))
                return flip * numberCompare(o.m_double, v);
        }
        if (parseRegionalNumber(s.m_string, v))
            return flip * numberCompare(o.number(), v);
        // A number is less than a text that is not one.
        return flip * -1;
    }
    return numberCompare(a.number(), b.number());
}

// --- Arithmetic ------------------------------------------------------------------

namespace {

enum class Op { Add, Sub, Mul };

// The numeric operand of arithmetic; text through CDbl.
double operand(const Variant& v, Variant::VarType& t)
{
    t = v.type();
    if (t == Variant::vbEmpty) {
        t = Variant::vbInteger;
        return 0;
    }
    if (t == Variant::vbString) {
        t = Variant::vbDouble;
        return CDbl(v.text());
    }
    if (t == Variant::vbBoolean)
        t = Variant::vbInteger;
    return v.number();
}

Variant integerResult(qint64 r, bool sixteenBit)
{
    if (sixteenBit && r >= -32768 && r <= 32767)
        return Variant::fromInteger(static_cast<int>(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Variant::fromLong(r);
    return Variant(static_cast<double>(r));
}

Variant arithmetic(const Variant& a, const Variant& b, Op op)
{
    if (a.isNull() || b.isNull())
        return Variant::Null();
    if (op == Op::Add && a.isString() && b.isString())
        return Variant(a.text() + b.text());
    if (op == Op::Add && a.isEmpty() && b.isString())
        return b;
    if (op == Op::Add && b.isEmpty() && a.isString())
        return a;
    Variant::VarType ta, tb;
    const double x = operand(a, ta), y = operand(b, tb);
    const bool ia = ta == Variant::vbInteger || ta == Variant::vbLong;
    const bool ib = tb == Variant::vbInteger || tb == Variant::vbLong;
    if (ia && ib) {
        const qint64 p = static_cast<qint64>(x), q = static_cast<qint64>(y);
        const qint64 r = op == Op::Add ? p + q : op == Op::Sub ? p - q : p * q;
        return integerResult(r, ta == Variant::vbInteger && tb == Variant::vbInteger);
    }
    const double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
    if (!std::isfinite(r))
        raise(6);
    const bool da = ta == Variant::vbDate, db = tb == Variant::vbDate;
    if ((da || db) && op != Op::Mul) {
        // Date ± number is a date; date - date is the number of days.
        if (op == Op::Sub && da && db)
            return Variant(r);
        return Variant::fromDate(r);
    }
    if (ta == Variant::vbCurrency || tb == Variant::vbCurrency)
        return Variant::fromCurrency(r);
    const bool sa = ta == Variant::vbSingle || ta == Variant::vbInteger;
    const bool sb = tb == Variant::vbSingle || tb == Variant::vbInteger;
    if (sa && sb)
        return Variant::fromSingle(static_cast<float>(r));
    return Variant(r);
}

} // namespace

Variant operator+(const Variant& a, const Variant& b)
{
    return arithmetic(a, b, Op::Add);
}

Variant operator-(const Variant& a, const Variant& b)
{
    return arithmetic(a, b, Op::Sub);
}

Variant operator*(const Variant& a, const Variant& b)
{
    return arithmetic(a, b, Op::Mul);
}

Variant operator/(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::Null();
    Variant::VarType ta, tb;
    const double x = operand(a, ta), y = operand(b, tb);
    if (y == 0)
        raise(x == 0 ? 6 : 11);
    const double r = x / y;
    if (!std::isfinite(r))
        raise(6);
    if (ta == Variant::vbCurrency || tb == Variant::vbCurrency)
        return Variant::fromCurrency(r);
    return Variant(r);
}

Variant operator-(const Variant& a)
{
    return Variant::fromInteger(0) - a;
}

Variant concat(const Variant& a, const Variant& b)
{
    if (a.isNull() && b.isNull())
        return Variant::Null();
    return Variant(a.toStringOr() + b.toStringOr());
}

bool operator==(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c == 0;
}

bool operator!=(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c != 0;
}

bool operator<(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c < 0;
}

bool operator<=(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c <= 0;
}

bool operator>(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c > 0;
}

bool operator>=(const Variant& a, const Variant& b)
{
    const auto c = Variant::compare(a, b);
    return c && *c >= 0;
}

Variant Nz(const Variant& v, const Variant& valueIfNull)
{
    return v.isNull() ? valueIfNull : v;
}

QString TypeName(const Variant& v)
{
    switch (v.type()) {
    case Variant::vbEmpty: return QStringLiteral("Empty");
    case Variant::vbNull: return QStringLiteral("Null");
    case Variant::vbInteger: return QStringLiteral("Integer");
    case Variant::vbLong: return QStringLiteral("Long");
    case Variant::vbSingle: return QStringLiteral("Single");
    case Variant::vbDouble: return QStringLiteral("Double");
    case Variant::vbCurrency: return QStringLiteral("Currency");
    case Variant::vbDate: return QStringLiteral("Date");
    case Variant::vbString: return QStringLiteral("String");
    case Variant::vbBoolean: return QStringLiteral("Boolean");
    }
    return QString();
}

} // namespace vb
