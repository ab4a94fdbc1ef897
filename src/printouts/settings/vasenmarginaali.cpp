/*
 * Reads the invoice's left margin anew on each call. The file is tested first because its absence
 * means 1.0, not 0.
 */
#include "printouts/settings/vasenmarginaali.h"

#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"

namespace kolvek {

double VasenMarginaali()
{
    const QString tiedosto = YritysKansio + QStringLiteral("vasmarg.oma");
    if (!fe_OnkoTiedosto(tiedosto))
        return 1.0;
    return fe_yleisval(fe_LueYksiRivi(tiedosto));
}

} // namespace kolvek
