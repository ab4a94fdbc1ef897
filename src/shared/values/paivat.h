#pragma once
// Dates and times: recognising typed dates, fixed date forms, six-digit bank
// dates, the due-date rules and a plain wait. Dates are day numbers (days
// since 30.12.1899, the time of day as the fraction).

#include "platform/runtime/variant.h"

#include <QString>

namespace forms {
class TextBox;
}

namespace kolvek {

// The date in the short date form, or "" when the text is no date.
QString fe_tunnistapvm(const QString& teksti);
// Today as "d.m.yyyy".
QString fe_Tanaan();
// The current moment as 14 digits, yyyymmddhhnnss.
QString fe_AikaTunniste();
// The date of the three numbers; months and days outside their range carry
// over, years 0..29 are 2000..2029 and 30..99 are 1930..1999.
double fe_DateSerial(int vuosi, int kuukausi, int paiva);
// Day and month as two digits each and the text's last character.
QString fe_5pvm(const QString& pvm);
// Seconds as h:mm:ss without wrapping at 24 hours; Null counts as 0.
QString fe_SekunnitHHMMSS(const vb::Variant& sekunnit);
// The date that many days later as "d.m.yyyy", or "".
QString fe_PvmPlusPaivia(const vb::Variant& paivia, const vb::Variant& pvm);
// yymmdd and ddmmyy.
QString fe_PvmVvkkpp(const vb::Variant& pvm);
QString fe_PvmPpkkvv(const vb::Variant& pvm);
// The week number of today: it goes up on Sundays, week 1 begins on the
// year's first Monday.
int fe_ViikkoNumero();
// A six-character text read as ddmmyy, in the short date form; other texts
// unchanged.
QString fe_PpkkvvPvmTekstina(const QString& teksti);
// The same applied to a text box: rewritten only when it held six characters.
void se_PpkkvvPvmKenttaan(forms::TextBox& tekstikentta);
// A six-character value read as ddmmyy; any other value as a date text.
double fe_PpkkvvPvm(const vb::Variant& arvo);
// Null when no date; a year after 2080 is moved back a hundred years.
vb::Variant fe_PvmVuosisataKorjattu(const QString& teksti);
// The text itself when it is a date, otherwise Null or "".
vb::Variant fe_PvmTaiNull(const QString& teksti);
QString fe_PvmTaiTyhja(const QString& teksti);

// Due dates: the next date on a weekday rule ("pe", "pe1" odd weeks, "pe2"
// even weeks), the date of a day-month-year rule ("31.kk+1.vv") for a month
// and year, and a date moved by a days rule ("mp+14").
double fe_MaaraAikaViikkoSaannosta(const QString& saanto, const vb::Variant& pvm);
QString fe_MaaraAikaSaannosta(const QString& saanto, const QString& kuukausi, const QString& vuosi);
double fe_MaaraAikaMaarapaivasta(const QString& saanto, const vb::Variant& pvm);

// Returns after the given number of seconds. Window events are processed
// meanwhile, but the user's input waits until it is over.
void se_Odota(int sekunnit);

} // namespace kolvek
