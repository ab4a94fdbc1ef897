#include "ledger/views/frmAsKaikki.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

frmAsKaikki::frmAsKaikki()
    : ElavaIkkuna(QStringLiteral("frmAsKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrask.oma")),
      datKaikki(data), grdKaikki(gridi)
{
    lisaaLuettelo([] { AsReskontratapahtumienLuetteloPaperille(); });
}

} // namespace kolvek
