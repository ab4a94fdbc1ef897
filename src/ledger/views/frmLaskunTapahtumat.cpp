#include "ledger/views/frmLaskunTapahtumat.h"

namespace kolvek {

frmLaskunTapahtumat::frmLaskunTapahtumat()
    : ElavaIkkuna(QStringLiteral("frmLaskunTapahtumat"), QStringLiteral("Laskun tapahtumat"),
                  QStringLiteral("datLaskunTapahtumat"), QStringLiteral("grdLaskunTapahtumat"),
                  QStringLiteral("levmrlat.oma")),
      datLaskunTapahtumat(data), grdLaskunTapahtumat(gridi)
{
}

} // namespace kolvek
