/*
 * Describes the one-customer variant of the shared paid-late window: its names, refresh key, list
 * routine and dropped customer-number column.
 */
#include "ledger/views/frmMyMaAsJakso.h"

#include "ledger/lists/korstulosta.h"

namespace kolvek {

namespace {

const MyohassaIkkunanKuvaus Kuvaus{"frmMyMaAsJakso", "rsasmyma",    "mnuEtsi", "&Järjestä ...",
                                   "MyMaAsJakso",    &MyMaAsJaksoLuetteloPaperille, true};

} // namespace

frmMyMaAsJakso::frmMyMaAsJakso() : MyohassaIkkuna(Kuvaus) {}

} // namespace kolvek
