#pragma once
// "Tulosta tilauskanta": the order backlog's customer, limits, title and
// output; kept in tilkanta.oma.

#include "orders/backlog/kantadialogi.h"

namespace kolvek {

class frmTilauskanta : public Kantadialogi {
public:
    frmTilauskanta();

    forms::OptionButton* const optKaikkiTilaukset;
    forms::OptionButton* const optTilausnumerot;
};

} // namespace kolvek
