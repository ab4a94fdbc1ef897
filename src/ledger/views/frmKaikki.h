#pragma once
// "Kaikki reskontratapahtumat": every ledger row, newest invoice first.

#include "ledger/views/elavaikkuna.h"

namespace kolvek {

class frmKaikki : public ElavaIkkuna {
    Q_OBJECT

public:
    frmKaikki();

    forms::DataControl* datKaikki;
    forms::DataGrid* grdKaikki;
};

} // namespace kolvek
