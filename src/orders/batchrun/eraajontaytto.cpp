#include "orders/batchrun/eraajontaytto.h"

namespace kolvek {

void AsetaLaskutusasiakas(const QString&, const Osoitetiedot&) {}

void AsetaToimitusasiakas(const QString&, const Osoitetiedot&) {}

void AsetaOtsikkotieto(Otsikkogridi, int, const vb::Variant&) {}

QString TuoterivikannanPolku()
{
    return {};
}

void LisaaTuoterivi(const QList<std::pair<QString, vb::Variant>>&) {}

void AjaRivilause(const QString&, const QList<vb::Variant>&) {}

} // namespace kolvek
