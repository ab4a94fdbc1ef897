#pragma once
// The bank barcode of the document being entered, placed where the barcode
// settings (viivakdi.oma of the company) say: on an invoice page or in a
// giro-sheet slot.

namespace kolvek {

// Draws the barcode on the invoice page: from the print run (tapa 0) only
// when chkViivakoodi is "1", from a template code (tapa 1) always; always
// at the stored place (0: 5 cm from the left, 25 cm from the top). No
// barcode and no message for an account the barcode cannot hold. Fills
// the hook ViivakoodiLaskuun.
void ViivakoodiLaskuunNyt(int tapa);

// Draws the barcode of the invoice in frmLasku into giro-sheet slot
// `tilisiirtoPaikka` (1-3) of a page in millimetres, when barcodes are on:
// the bars begin 15 mm above the slot's lower edge.
void ViivakoodiLaskuun3ps(int tilisiirtoPaikka);

void se_KytkeViivakoodi();

} // namespace kolvek
