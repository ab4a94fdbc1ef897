#pragma once
// One customer's payments of a period that came after the due date, as
// NaytaMyohassaMaksetutAsJakso builds them into rsmadb.tmp; captioned with
// the customer's number.

#include "ledger/views/myohassaikkuna.h"

namespace kolvek {

class frmMyMaAsJakso : public MyohassaIkkuna {
    Q_OBJECT

public:
    frmMyMaAsJakso();
};

} // namespace kolvek
