#pragma once
// The old Variant: the value of a database field and of the few places where
// the program's rules depend on Empty and Null. Conversions follow the old
// runtime: CStr uses the regional decimal separator, Boolean True is -1, and
// converting Null to anything but a Variant raises error 94.

#include <QMetaType>
#include <QString>
#include <optional>
#include <type_traits>

namespace vb {

enum CompareMethod { vbBinaryCompare = 0, vbTextCompare = 1 };

class Variant {
public:
    enum VarType {
        vbEmpty = 0,
        vbNull = 1,
        vbInteger = 2,
        vbLong = 3,
        vbSingle = 4,
        vbDouble = 5,
        vbCurrency = 6,
        vbDate = 7,
        vbString = 8,
        vbBoolean = 11,
    };

    Variant() = default; // Empty
    Variant(bool b) : m_type(vbBoolean), m_int(b ? -1 : 0) {}
    // Any integer: Long when it fits in 32 bits, otherwise Double.
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>
                                   && !std::is_same_v<T, char>,
                               int> = 0>
    Variant(T v)
    {
        setInteger(static_cast<qint64>(v));
    }
    Variant(double d) : m_type(vbDouble), m_double(d) {}
    Variant(const QString& s) : m_type(vbString), m_string(s) {}
    Variant(QString&& s) : m_type(vbString), m_string(std::move(s)) {}
    Variant(const char* s) : m_type(vbString), m_string(QString::fromUtf8(s)) {}
    Variant(QLatin1String s) : m_type(vbString), m_string(s) {}

    static Variant Null();
    static Variant Empty() { return Variant(); }
    static Variant fromInteger(int v);      // 16-bit Integer; raises 6 when out of range
    static Variant fromLong(qint64 v);      // 32-bit Long; raises 6 when out of range
    static Variant fromSingle(float v);
    static Variant fromDouble(double v) { return Variant(v); }
    static Variant fromCurrency(double v);  // rounded to four decimals
    static Variant fromDate(double dayNumber);

    VarType type() const { return m_type; }
    bool isNull() const { return m_type == vbNull; }
    bool isEmpty() const { return m_type == vbEmpty; }
    // Null or Empty.
    bool isBlank() const { return m_type == vbNull || m_type == vbEmpty; }
    // The old IsNumeric: numeric types, Boolean, Empty, and text that converts
    // to a number; False for Null and dates.
    bool isNumeric() const;
    // Integer, Long, Single, Double, Currency (not Boolean, not Date).
    bool isNumericType() const;
    bool isString() const { return m_type == vbString; }
    bool isDate() const { return m_type == vbDate; }

    // Conversions as CDbl, CInt, CLng, CBool, CStr. Null raises 94, text that
    // is not a number raises 13, out of range raises 6.
    double toDouble() const;
    int toInt() const;          // CInt: banker's rounding to 16 bits
    int toLong() const;         // CLng: banker's rounding to 32 bits
    qint64 toLongLong() const;  // banker's rounding, 64 bits
    bool toBool() const;
    QString toString() const;
    // The day number of a Date, a number, or text that CDate accepts.
    double toDate() const;

    // Without raising: Null and Empty give the fallback.
    QString toStringOr(const QString& fallback = {}) const;
    double toDoubleOr(double fallback = 0) const;

    // The raw stored number for numeric types, Boolean (-1/0) and Date.
    double number() const;
    // The stored text of a String (no conversion).
    const QString& text() const { return m_string; }

    // Exact sameness: same type and value (Null is identical to Null). For
    // containers and tests; the old "=" is compare() below.
    bool identical(const Variant& other) const;

    // The old comparison operators. Empty is 0 or "", a number is less than
    // text when both are Variants, text compares binary or in Finnish order.
    // std::nullopt when either side is Null.
    static std::optional<int> compare(const Variant& a, const Variant& b,
                                      CompareMethod method = vbBinaryCompare);

private:
    void setInteger(qint64 v);

    VarType m_type = vbEmpty;
    union {
        qint64 m_int = 0; // Integer, Long, Boolean
        double m_double;  // Single, Double, Currency, Date
    };
    QString m_string;
};

// The old arithmetic: Null in gives Null out, Empty is 0, "+" on two texts
// joins them, "+" on text and a number adds numerically (text through CDbl).
// "/" on two numbers is Double; division by zero raises 11, overflow 6.
Variant operator+(const Variant& a, const Variant& b);
Variant operator-(const Variant& a, const Variant& b);
Variant operator*(const Variant& a, const Variant& b);
Variant operator/(const Variant& a, const Variant& b);
Variant operator-(const Variant& a);

// The old "&": both sides as text, Null as "", Null only when both are Null.
Variant concat(const Variant& a, const Variant& b);
inline Variant operator&(const Variant& a, const Variant& b) { return concat(a, b); }

// Comparisons as in an If: false when either side is Null (so "x <> Null"
// is false too, as it was).
bool operator==(const Variant& a, const Variant& b);
bool operator!=(const Variant& a, const Variant& b);
bool operator<(const Variant& a, const Variant& b);
bool operator<=(const Variant& a, const Variant& b);
bool operator>(const Variant& a, const Variant& b);
bool operator>=(const Variant& a, const Variant& b);

// IsNull, IsEmpty, Nz, VarType, TypeName
inline bool IsNull(const Variant& v) { return v.isNull(); }
inline bool IsEmpty(const Variant& v) { return v.isEmpty(); }
Variant Nz(const Variant& v, const Variant& valueIfNull = Variant());
inline int VarType(const Variant& v) { return v.type(); }
QString TypeName(const Variant& v);

} // namespace vb

Q_DECLARE_METATYPE(vb::Variant)
