#pragma once
// The period, product-group and output dialog of the sales and margin
// reports by product and of the margin by salesperson; the report sets the
// caption.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoKysy : public TilastoDialogi {
public:
    frmTilastoKysy();

    forms::Frame* fraTuotteet;
    forms::OptionButton* optKaikki;
    forms::OptionButton* optTuoteryhma;
    forms::TextBox* txtTuoteryhma;
    forms::CommandButton* cmdVinkki;

};

} // namespace kolvek
