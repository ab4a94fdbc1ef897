#include "printouts/framecaptions/lomalkutekstit.h"

namespace kolvek {

// Filled with the captions dialog.
QString LomAlkuYoTeksti(int) { return {}; }
QString LomAlkuTsTeksti(int) { return {}; }

} // namespace kolvek
