/*
 * Makes a fresh one-table work database and hands it over open; the caller closes it.
 */
#include "payments/bycustomer/tyokanta.h"

#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

namespace kolvek {

jet::Database fe_UusiTyokanta(const QString& tiedosto, const QString& taulu, const QString& sarakkeet)
{
    // Joined without a separator, so TilapaisKansio must end in one.
    const QString polku = TilapaisKansio + tiedosto;
    if (fe_OnkoTiedosto(polku))
        vb::Kill(polku);
    jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
    // The table name gets its brackets here; names inside sarakkeet must bring their own.
    kanta.Execute(QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + sarakkeet + u')');
    return kanta;
}

jet::Database fe_UusiAvoimetLaskut(const QString& tiedosto, const QString& sarakkeet)
{
    return fe_UusiTyokanta(tiedosto, QStringLiteral("Avoimet laskut"), sarakkeet);
}

} // namespace kolvek
