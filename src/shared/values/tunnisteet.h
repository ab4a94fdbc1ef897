#pragma once
// Finnish identifiers with a check character: the personal identity code
// (henkilötunnus), the business ID (Y-tunnus), the domestic bank account
// number and the payment reference number (viitenumero).
// Pure functions; safe to call from anywhere.

#include <QString>

namespace kolvek {

// Empty when the text is a valid business ID (nine characters) or personal
// identity code (eleven characters); otherwise two lines joined by "\n":
// "Y-tunnus <text> ei kelpaa." or "Henkilötunnus <text> ei kelpaa." and the reason.
QString fe_HetunTarkistus(const QString& tunnus);

// The text followed by the identity-code check character of its characters
// 1-6 and 8-10 ("131052-308" gives "131052-308T"). Empty when those nine
// characters are not digits.
QString fe_HetuLuoMalliTarkisteineen(const QString& teksti);

// The birth-date part PPKKVV of an identity code of the 1900s or 2000s; empty
// for a business ID; the trimmed text itself otherwise.
QString fe_LuonnollisenHenkilonSyntymaAika(const QString& teksti);

// True for a valid domestic account number, in the human form ("123456-785")
// or the fourteen-digit machine form ("12345600000785").
bool fe_TarkistaTili(const QString& tili);

// The fourteen-digit machine form of a domestic account; empty for a length
// other than 9 to 15. A text that is converted loses its blanks, and so does
// the caller's variable when one is passed.
QString fe_konetili(QString& tili);
QString fe_konetili(const QString& tili);

// The human form of a machine-form account: '12345600000785' gives
// '123456-785', '42345670000081' gives '423456-781'.
QString NormTili(const QString& konetili);

// The digits followed by their 7-3-1 check digit; a character that is not a
// digit counts as 0, and the empty text gives "0".
QString fe_LisaaTarkiste731(const QString& numerot);

// The 7-3-1 check digit of a reference base alone; empty for an empty base.
QString fe_ViitteenTarkiste(const QString& viitteenRunko);

// True when the reference's last character is the check digit of the rest;
// the empty text counts as valid.
bool fe_OnkoViiteOK(const QString& viite);

} // namespace kolvek
