#include "ledger/views/frmKaikki.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

frmKaikki::frmKaikki()
    : ElavaIkkuna(QStringLiteral("frmKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrkai.oma")),
      datKaikki(data), grdKaikki(gridi)
{
    lisaaLuettelo([] { ReskontratapahtumienLuetteloPaperille(); });
}

} // namespace kolvek
