#pragma once
// The reference number of the document being entered (Ots1Tiedot row 4),
// built from the template of the basic settings and closed with the
// Finnish 7-3-1 check digit.

#include <QString>

namespace kolvek {

// Builds the reference into Ots1Tiedot row 4 when VIITENUMEROKÄYTÖSSÄ is
// on ("kyllä"), otherwise clears it. Outside receipts only digits are
// allowed; at most 19 digits before the check digit.
void MuodostaViitenumero();
// The check digit of the digits ("" for an empty text).
QString ViitteenTarkiste(const QString& numerot);

} // namespace kolvek
