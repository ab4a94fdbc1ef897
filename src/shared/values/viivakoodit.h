#pragma once
// EAN codes and their barcodes: the EAN-13 check and check digit, the
// module patterns of EAN-13 and Code 39 symbols ("1" dark, "0" light, one
// character per module) and drawing both on the printer at its current
// position. The drawing routines have no error handler of their own: a
// failure reaches the printout that called them.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// "" for a valid EAN-13 code, otherwise the message for the user.
QString fe_TarkistaEan(const vb::Variant& koodi);
// The check digit of a code of 12 or 7 digits (of 13 or 8: computed from
// all but the last); "" for any other length.
QString fe_EanTarkiste(const vb::Variant& koodi);
// The parity pattern of the left half for the first digit: six letters,
// "A" for the L set and "B" for the G set; "" for anything but one digit.
QString fe_EanPariteetti(const QString& ensimmainen);
// The digit's seven modules in the L (A), G (B) and R (C) set; "" for
// anything but one digit.
QString fe_EanSarjaA(const QString& numero);
QString fe_EanSarjaB(const QString& numero);
QString fe_EanSarjaC(const QString& numero);
// The 95 modules of a thirteen-digit code; "" for anything else.
QString fe_Ean13Kuvio(const vb::Variant& koodi);
// Draws the symbol with its digits below the bars: width in cm (0 or less:
// 3.135 cm), bar height in cm or "1/2" (0 or less: 2.285 cm). Modules are
// whole printer pixels, so the symbol comes out slightly wider. A code that
// fe_TarkistaEan refuses is not drawn; a 12-digit code gets a leading 0.
void se_TulostaEan13(const vb::Variant& koodi, const vb::Variant& leveys, const vb::Variant& korkeus);

// Modules of "*", the text and "*", 14 per character (nine elements, a
// wide one two modules, and two light modules after); a character outside
// Code 39's 44 gives 14 light modules.
QString fe_Code39Kuvio(const QString& teksti);
// Draws the symbol 0.4 inch high with its characters below it; the
// caller's text becomes "*" + text + "*".
void se_TulostaCode39(QString& teksti);

} // namespace kolvek
