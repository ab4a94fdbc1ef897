/*
 * Adds only the salesperson frame to MyyjaDialogi, then preselects one salesperson and output to
 * the screen after viimeistele().
 */
#include "statistics/dialogs/frmTilastoMyyjaLaskuittain.h"

namespace kolvek {

frmTilastoMyyjaLaskuittain::frmTilastoMyyjaLaskuittain()
    : MyyjaDialogi(QStringLiteral("frmTilastoMyyjaLaskuittain"), QStringLiteral("Myyjän myynti laskuittain"), QStringLiteral("tilmyyla.oma"))
{
    luoMyyjakehys();
    viimeistele();
    optYksiMyyja->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
