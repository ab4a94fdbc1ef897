#pragma once
// The old Format function with the regional separators.
//
// Numbers: 0 # . , % E+ E- and literals, up to four sections
// (positive;negative;zero;null); rounding is half away from zero on the
// value's 15-digit decimal form. Literal characters between the integer
// digit places are always written, so "### ### ##0.00" puts blanks in front
// of a short number. Text: @ (character or blank) and & (character or
// nothing), filled from the right unless the pattern starts with "!";
// < and > change the case. Dates: d dd ddd dddd m mm mmm mmmm y yy yyyy
// h hh n nn s ss w ww q / : and the named formats "General Date", "Long
// Date", "Short Date", "Long Time", "Short Time", "General Number",
// "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No",
// "True/False", "On/Off" (names case-insensitive).
//
// Text values with a number pattern go through CDbl when they are numbers,
// through CDate when they are dates, and stay text otherwise.

#include "platform/runtime/variant.h"

#include <QString>
#include <string>
#include <string_view>

namespace vb {

QString Format(const Variant& value, const QString& pattern = {});

// The number and date parts on their own, for callers that know the type.
QString formatNumber(double value, const QString& pattern);
QString formatDate(double dayNumber, const QString& pattern);
// formatNumber(value, "0.00") with `decimals` places (1..15), without
// parsing a pattern: for writers that format every amount of a big file.
QString formatFixed(double value, int decimals);
// Format(value, pattern) as UTF-8 appended to `out`, for a pattern of digit
// places only ("0.00", "#0.0#": 0 and # with at most one ".", at least one
// place before it): SQL formats every row this way. False, with `out`
// untouched, for any other pattern or a value that is not finite; those
// take Format.
bool formatPlainNumber(double value, std::string_view pattern, std::string& out);

} // namespace vb
