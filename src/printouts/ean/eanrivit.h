#pragma once
// EAN-13 barcodes of document rows: after each printed product row while
// the print's EanRiveille is on, and for the template code "EAN(n)". Where
// the code comes from and where it goes are read from the controls of
// frmMaaritaViivakoodiLaskunTuoteriville (eanlaskuun.oma) at every barcode.
// An invalid or missing code draws nothing and says nothing; any other
// error reaches the print that called.

#include "printouts/documents/tuoterivitulostus.h"

#include <QString>

namespace kolvek {

// The 13-digit code the settings choose for a document row; "" when there
// is none that passes fe_TarkistaEan. The product card is looked up by the
// row's product number in a copy of frmTuote's record set.
QString fe_RivinEanKoodi(const TulostettavaRivi& rivi);

// The barcode of the row just printed: 2 cm after the printer's position
// (OptRivinLoppuun), or under the row at selitealkaaX (optRivinAlapuolella).
// The printer's position is left as it was.
void TulostaEANViivakoodiTuoteRiville(const TulostettavaRivi& rivi, double selitealkaaX);

// The barcode of document row n (from 1) at the printer's position, 0.1 cm
// lower; nothing past the last row. Fills the hook TulostaEANValitunRivinEAN.
void TulostaEANValitunRivinEANNyt(int rivi);

// The hook and the row printer's slot RivinEanViivakoodi.
void se_KytkeEanRivit();

} // namespace kolvek
