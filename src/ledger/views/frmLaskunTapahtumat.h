#pragma once
// "Laskun tapahtumat": the rows of one invoice, its payment history; the
// view captions it with the invoice number.

#include "ledger/views/elavaikkuna.h"

namespace kolvek {

class frmLaskunTapahtumat : public ElavaIkkuna {
    Q_OBJECT

public:
    frmLaskunTapahtumat();

    forms::DataControl* datLaskunTapahtumat;
    forms::DataGrid* grdLaskunTapahtumat;
};

} // namespace kolvek
