#pragma once
// Party data of the saved invoices as the e-invoice and postal writers need
// it: the place field "00100 HELSINKI--SUOMI" split into postal code, town
// and country, the delivery field "Rahti *+* Kuljetus Oy" into means of
// transport and carrier, and the 54-digit virtual bank barcode. One family
// for every writer; the postal dialogs pass their country-marker choice.

#include <QString>

namespace kolvek {

// How the country is marked at the end of a place field: the dialogs'
// optMaanNimiSuomi ("ei, vaan aina Suomi"), optMaanNimiKaksiViivaa ("--",
// the default of every other caller) and optMaanNimiValilyonti (the last
// blank-separated word).
enum class MaanErotin { AinaSuomi, KaksiViivaa, Valilyonti };

QString Postinumero(const QString& paikka);
QString Postitoimipaikka(const QString& paikka, MaanErotin erotin = MaanErotin::KaksiViivaa);
QString Maa(const QString& paikka, MaanErotin erotin = MaanErotin::KaksiViivaa);
QString Kuljetustapa(const QString& toimitus);
QString Kuljetusliike(const QString& toimitus);

// The virtual bank barcode: version (2 for a euro company), the account's
// machine form, the cents (0 < amount < 1 000 000, else zeros), the
// reference zero-filled to 20, the due date yymmdd ("000000" without one),
// "0000" and the 7-3-1 check digit. "" when the account is no valid
// domestic account.
QString fe_ViivaKoodiVirtuaali(const QString& tili, const QString& viite, double summa, const QString& erapaiva);

} // namespace kolvek
