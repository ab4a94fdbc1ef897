#pragma once
// The reference number of the document being entered (Ots1Tiedot row 4),
// built from the template of the basic settings and closed with the
// Finnish 7-3-1 check digit.

#include <QString>
#include <QStringList>

namespace kolvek {

// Builds the reference into Ots1Tiedot row 4 when VIITENUMEROKÄYTÖSSÄ is
// on ("kyllä"), otherwise clears it. Outside receipts only digits are
// allowed; at most 19 digits before the check digit. What is wrong is told
// in a box, except while a run that must go in whole holds the billing
// file (TallennusryhmaKokonainen): that run tells it after its end.
void MuodostaViitenumero();
// The warnings MuodostaViitenumero gives for the document in the window
// now; none when it gives none or fails (it reports that itself).
QStringList fe_ViitenumeronHuomautukset();
// The check digit of the digits ("" for an empty text).
QString ViitteenTarkiste(const QString& numerot);

} // namespace kolvek
