/*
 * Describes the variant of the shared paid-late window that keeps the customer-number column, with
 * its own search name and list routine.
 */
#include "ledger/views/frmMyohassaMaksetut.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

namespace {

const MyohassaIkkunanKuvaus Kuvaus{"frmMyohassaMaksetut", "rsmyoma",           "mnEtsi", "&Järjestä",
                                   "Myöhässä maksetut",   &MyohaistenLuetteloPaperille, false};

} // namespace

frmMyohassaMaksetut::frmMyohassaMaksetut() : MyohassaIkkuna(Kuvaus) {}

} // namespace kolvek
