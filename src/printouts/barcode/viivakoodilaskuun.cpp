#include "printouts/barcode/viivakoodilaskuun.h"

namespace kolvek {

// Filled with the bank barcode.
void ViivakoodiLaskuun3ps(int) {}

} // namespace kolvek
