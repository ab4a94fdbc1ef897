/*
 * Adds only the salesperson frame to MyyjaDialogi, then preselects one salesperson and output to
 * the screen after viimeistele().
 */
#include "statistics/dialogs/frmTilastoSuorituksetMyyjittain.h"

namespace kolvek {

frmTilastoSuorituksetMyyjittain::frmTilastoSuorituksetMyyjittain()
    : MyyjaDialogi(QStringLiteral("frmTilastoSuorituksetMyyjittain"), QStringLiteral("Suoritukset myyjittäin"), QStringLiteral("tilsumyy.oma"))
{
    luoMyyjakehys();
    viimeistele();
    optYksiMyyja->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
