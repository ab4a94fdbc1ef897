#include "ledger/views/frmKaikki.h"

namespace kolvek {

frmKaikki::frmKaikki()
    : ElavaIkkuna(QStringLiteral("frmKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrkai.oma")),
      datKaikki(data), grdKaikki(gridi)
{
}

} // namespace kolvek
