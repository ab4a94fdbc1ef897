#pragma once
// One customer's ledger rows; the view captions it with the customer's
// number.

#include "ledger/views/elavaikkuna.h"

namespace kolvek {

class frmAsKaikki : public ElavaIkkuna {
    Q_OBJECT

public:
    frmAsKaikki();

    forms::DataControl* datKaikki;
    forms::DataGrid* grdKaikki;
};

} // namespace kolvek
