#include "payments/matching/ktlkohdistus.h"

namespace kolvek {

bool PaivitaKTLapu()
{
    return false;
}

bool PaivitaKTLapuAsiakaskohtainenViitenumero()
{
    return false;
}

bool EriytaTuplatapahtumat()
{
    return false;
}

} // namespace kolvek
