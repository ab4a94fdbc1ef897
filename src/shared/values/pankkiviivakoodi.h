#pragma once
// The bank barcode of a Finnish invoice: 54 digits (version, the biller's
// account, the amount, the reference, the due date and a check digit) as
// one Code 128 symbol in code set C (shared/values/code128.h).

#include <QString>

namespace kolvek {

// The 54 digits: "1" for a company in markka ("mk"), "2" otherwise; the
// account in machine form; the amount in cents when 0 < amount < 1,000,000,
// else "00000000"; the reference zero-filled to 20 (its last 20 when
// longer); the due date as yymmdd, "000000" when it is empty or no date;
// "0000" and the 7-3-1 check digit. "" when fe_TarkistaTili refuses the
// account, or when the reference holds anything but digits.
QString fe_PankkiviivakoodinNumerot(const QString& tili, const QString& viite, double summa,
                                     const QString& erapaiva);

// The symbol text of those digits: start C, the 27 pairs, the check symbol
// and the stop, 30 characters; "" where the digits are.
QString fe_PankkiviivakoodiTeksti(const QString& tili, const QString& viite, double summa,
                                  const QString& erapaiva);

} // namespace kolvek
