#pragma once
// Re-pricing of the product register (the row view's "&Hinnoita...") and the
// payment-term table of the customer card file ("&Maksuehdot...").

#include <QString>

namespace kolvek {

// The price rounded by the position of the rounding in lstPyoristys:
// 0 none, 1 to ten cents, 2 the whole part of price + 0.5, 3 to cents.
double fe_PyoristaHinnoiteltu(double hinta, int pyoristys);

// The WHERE condition of the rows "ehto": "alkaa" and "sisältää" as LIKE
// of the quoted value; another operator compares a Text or Memo field with
// the quoted value and any other field with a checked number (3464 when
// the value is none).
QString fe_HinnoittelunEhto(const QString& kentta, int kentanTyyppi, const QString& operaattori,
                            const QString& arvo);

// frmHinnoittaminen modally, then the sales price of the chosen products
// written in one transaction: a failure on any card leaves every price as
// it was and is reported under 4043, and a price past the money range
// leaves them so too, told in a box naming the product. Both register
// views are refreshed.
// Fills the hook Hinnoita.
void HinnoitaNyt();

// frmMaksuehdot modally over Maksuehdot of KortistoTietokanta. Fills the
// hook NaytaMaksuehdot.
void NaytaMaksuehdotNyt();

// Fills the hooks Hinnoita and NaytaMaksuehdot.
void se_KytkeHinnoittelu();

} // namespace kolvek
