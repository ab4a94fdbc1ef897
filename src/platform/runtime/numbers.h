#pragma once
// Number conversions as the old runtime did them: CStr and CDbl use the
// regional decimal separator, Val and Str always ".".

#include "platform/runtime/variant.h"

#include <QString>

namespace vb {

// The leading number of the text: blanks, tabs and line feeds are skipped
// anywhere, "." is the decimal point, E or D the exponent, &H and &O prefixes
// read hex and octal. "12abc" is 12, "abc" is 0.
double Val(const QString& s);
double Val(const Variant& v); // Null raises 94

// Int rounds down, Fix towards zero. The Variant forms keep Null.
double Int(double d);
double Fix(double d);
Variant Int(const Variant& v);
Variant Fix(const Variant& v);

// Banker's rounding ("2,5" -> 2, "3,5" -> 4); out of range raises 6.
int CInt(double d);
int CInt(const QString& s);
int CInt(const Variant& v);
int CLng(double d);
int CLng(const QString& s);
int CLng(const Variant& v);
// Rounding half to even at `decimals` places, as the old Round.
double Round(double d, int decimals = 0);

// Text through the regional settings ("1,5", "1 234,5", "-3", "1,5E+3");
// text that is not a number raises 13.
double CDbl(const QString& s);
double CDbl(const Variant& v);
double CCur(double d); // four decimals, banker's rounding
bool CBool(const Variant& v);

// Up to 15 significant digits with the regional decimal separator, exponent
// form from 1E+15 and below 1E-04 ("1E-05").
QString CStr(double d);
QString CStr(const Variant& v);
// As CStr but with "." and a leading blank for non-negative numbers.
QString Str(double d);
Variant Str(const Variant& v);

bool IsNumeric(const QString& s);
bool IsNumeric(const Variant& v);

// Shortest text that reads back as the same double, with ".", no exponent
// for ordinary magnitudes. For numbers written into SQL and files.
QString numberForSql(double d);

// Parses text as CDbl does; false when it is not a number.
bool parseRegionalNumber(QStringView s, double& result);
// The same for UTF-8 text of the plain form Format writes: digits, an
// optional minus in front and one regional decimal separator between
// digits ("-123,45"). False for any other text, which parseRegionalNumber
// reads or refuses.
bool parsePlainNumber(const char* utf8, qsizetype size, double& result);

Variant Sgn(const Variant& v);
double Abs(double d);
QString Hex(qint64 n);
QString Oct(qint64 n);

} // namespace vb
