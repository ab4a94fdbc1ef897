#pragma once
// EAN codes and their barcodes: the EAN-13 check and check digit and the
// module patterns of EAN-13 and Code 39 symbols ("1" dark, "0" light, one
// character per module). The printer draws them through
// shared/printing/viivakooditulostus.h.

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

// Modules of "*", the text and "*", 14 per character (nine elements, a
// wide one two modules, and two light modules after); a character outside
// Code 39's 44 gives 14 light modules.
QString fe_Code39Kuvio(const QString& teksti);

} // namespace kolvek
