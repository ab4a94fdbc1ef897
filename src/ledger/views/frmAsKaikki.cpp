#include "ledger/views/frmAsKaikki.h"

namespace kolvek {

frmAsKaikki::frmAsKaikki()
    : ElavaIkkuna(QStringLiteral("frmAsKaikki"), QStringLiteral("Kaikki reskontratapahtumat"),
                  QStringLiteral("datKaikki"), QStringLiteral("grdKaikki"), QStringLiteral("levmrask.oma")),
      datKaikki(data), grdKaikki(gridi)
{
}

} // namespace kolvek
