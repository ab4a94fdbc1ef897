#pragma once
// Reading typed numbers and writing money texts. Typed amounts accept the
// decimal comma as well as the point and ignore blanks; the general reader
// also converts an amount typed with the other currency's unit.

#include "platform/runtime/variant.h"

#include <QString>
#include <optional>

namespace kolvek {

// The general reader of typed amounts: blanks dropped, only the last "." or
// "," kept as the decimal point, a trailing unit of the other currency (or a
// final "+") converted with the fixed factor.
double fe_yleisval(const QString& teksti);
// fe_yleisval without its handler, for a caller that refuses the text
// itself: the reader's overflow (6) goes to the caller, unreported.
double fe_yleisvalKasittelematta(const QString& teksti);
// Null gives 0; otherwise fe_yleisval of the value's text.
double fe_yleisvalVariant(const vb::Variant& arvo);
// Blanks dropped, every "," read as "."; no currency handling.
double fe_yleisvalEiRaha(const QString& teksti);
double yleisVal(const QString& teksti);
// What the program holds as money: the old money type's range. The
// amounts, quantities and percents invoice entry takes stay within it, so
// that every sum, rounding and discount of them can be made and stored.
inline constexpr double SuurinRahamaara = 922337203685477.5807;
// Finite and within ±SuurinRahamaara.
bool fe_RahamaaranRajoissa(double luku);
// The number fe_yleisval or yleisVal reads from the text; nothing when it
// is past that range, also when no double holds it (which they would
// report as an overflow).
std::optional<double> fe_yleisvalRajoissa(const QString& teksti);
std::optional<double> yleisValRajoissa(const QString& teksti);
// The normalised text for SQL: blanks dropped, "," as "."; empty gives "0".
QString fe_yleisValString(const QString& teksti);
// As fe_yleisValString, but an empty result stays empty.
QString yleisValString(const QString& teksti);
// The leading number rounded down; Null gives 0.
int fe_KokonaislukuTekstista(const vb::Variant& arvo);
// True when the leading number is above 0 or the text is exactly "0".
bool fe_OnkoNumero(const QString& teksti);
// True when the value's text holds only blanks, "0" and ",".
bool fe_TyhjaTaiNolla(const vb::Variant& arvo);
// The value's text without "+", "-", "*" and "/".
QString fe_ilmanMatemaattisiaOperaattoreita(const vb::Variant& arvo);
// Digits after the point in the number's 15-digit form.
int fe_DesimaalienMaara(double luku);
// a + b without floating-point noise: rounded to the larger decimal count
// of a and b.
double fe_LiukulukuYhteenlasku(double a, double b);

namespace detail {
// The same two through the number texts (Str, Format, Val); the quick ones
// above must always agree with these.
int DesimaalienMaaraTekstista(double luku);
double LiukulukuYhteenlaskuTekstina(double a, double b);
} // namespace detail

// Money text with two decimals; keep flag 0 converts an amount carrying the
// other currency's unit, any other value leaves it as typed.
QString fe_RahamaaraTapa(const QString& teksti, int pysyta);
QString fe_rahamaara(const QString& teksti);
QString fe_RahamaaraPysy(const QString& teksti);
QString fe_RahamaaraLuvusta(double luku);
// "" for 0, otherwise as fe_RahamaaraLuvusta.
QString fe_RahamaaraTaiTyhja(double luku);
QString fe_KaksiDesimaalia(const vb::Variant& luku);
// The magnitude in whole cents as digits, no separator: 12.34 gives "1234".
QString fe_RahaSentteina(double luku);

// The number's 15-digit form: at most 15 significant digits, "." as the
// decimal point, no grouping, no trailing zeros.
QString LukuTekstina(double luku);
// The number rounded to n decimals on its 15-digit form, halves away from
// zero, written with exactly n decimals and the regional separator.
QString KiinteaDesimaalimuoto(double luku, int desimaaleja);

} // namespace kolvek
