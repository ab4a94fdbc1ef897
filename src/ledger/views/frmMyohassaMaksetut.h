#pragma once
// "Myöhässä maksetut": the payments of a period that came after the due
// date, with the days late and the interest, as NaytaMyohassaMaksetut
// builds them into rsmydb.tmp. Keeps its design caption.

#include "ledger/views/myohassaikkuna.h"

namespace kolvek {

class frmMyohassaMaksetut : public MyohassaIkkuna {
    Q_OBJECT

public:
    frmMyohassaMaksetut();
};

} // namespace kolvek
