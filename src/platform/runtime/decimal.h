#pragma once
// Decimal digits of a double, shared by CStr, Str and Format. Internal to
// the runtime.

#include <string>

namespace vb::detail {

// value = 0.d1d2d3... × 10^point, `digits` without trailing zeros; zero has
// no digits.
struct DecimalForm {
    std::string digits;
    int point = 0;
    bool negative = false;
};

// The value rounded to `significant` digits (15 for Double, 7 for Single).
DecimalForm decimalForm(double value, int significant = 15);

// Rounds half away from zero so that at most `decimals` digits remain after
// the decimal point (decimals may be negative).
void roundAt(DecimalForm& form, int decimals);

// The general number text the old runtime wrote: up to `significant` digits,
// exponent form when the exponent is at least `significant` or below -4,
// `decimal` as the decimal separator. Negative zero is "0".
std::string generalText(double value, int significant, char decimal);

// The digits without exponent, "0" for zero, "-" in front when negative.
std::string fixedText(const DecimalForm& form, char decimal);

} // namespace vb::detail
