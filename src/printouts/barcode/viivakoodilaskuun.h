#pragma once
// The bank barcode placed on a giro-sheet slot.

namespace kolvek {

// Draws the barcode of the invoice in frmLasku into giro-sheet slot
// `tilisiirtoPaikka` (1-3) of a page in millimetres, when barcodes are on.
void ViivakoodiLaskuun3ps(int tilisiirtoPaikka);

} // namespace kolvek
