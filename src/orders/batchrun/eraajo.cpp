#include "orders/batchrun/eraajo.h"

namespace kolvek {

EraAjonVirhekohta EraAjonVirhekohdaksi(EraAjonLaji, int)
{
    return {};
}

EraAjo::EraAjo(EraAjonLaji laji) : laji_(laji) {}

EraAjo::~EraAjo() = default;

bool EraAjo::aloita(bool)
{
    return false;
}

void EraAjo::lopeta() {}

bool EraAjo::aloitaNumerolaskuri()
{
    return false;
}

void EraAjo::numeroLaskurista() {}

bool EraAjo::tallennaLasku(bool)
{
    return false;
}

void EraAjo::raportoiVirhe() {}

void AjaEraAjo(EraAjonLaji laji, const std::function<void(EraAjo&)>& runko)
{
    EraAjo ajo(laji);
    runko(ajo);
}

} // namespace kolvek
