#include "payments/proposal/ktlehdotus.h"

#include "shared/state/ohjelmatila.h"

namespace kolvek {

void NaytaKTLehdotus()
{
    Peruttu = -1;
}

} // namespace kolvek
