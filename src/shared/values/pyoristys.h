#pragma once
// Rounding of amounts. Decimal rounding looks at the value's 15-digit form
// and rounds halves away from zero, so 2.675 goes to 2.68 although its
// double lies just below the half.

namespace kolvek {

// To cents.
double KaksDes(double luku);
// To ten cents.
double YksDes(double luku);
// To four decimals (unit prices).
double NeljaDes(double luku);
// To cents, read back with fe_yleisval.
double fe_KaksDes(double luku);
// To a multiple of five cents, halves away from zero.
double ViisiSenttia(double luku);

} // namespace kolvek
