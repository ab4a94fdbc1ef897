#pragma once
// "Tulosta lähetekanta": the delivery-note backlog's customer, limits,
// title and output; kept in lahkanta.oma.

#include "orders/backlog/kantadialogi.h"

namespace kolvek {

class frmLahetekanta : public Kantadialogi {
public:
    frmLahetekanta();

    forms::OptionButton* const optKaikkiLahetteet;
    forms::OptionButton* const optLahetenumerot;
};

} // namespace kolvek
