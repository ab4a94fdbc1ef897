#pragma once
// The dialog of a customer's purchases or margin by product: the customer,
// the period, the product group and the output; the report sets the caption.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoAsTuotteittain : public TilastoDialogi {
public:
    frmTilastoAsTuotteittain();

    forms::TextBox* txtAsno;
    forms::Frame* fraTuotteet;
    forms::OptionButton* optKaikki;
    forms::OptionButton* optTuoteryhma;
    forms::TextBox* txtTuoteryhma;
    forms::CommandButton* cmdVinkki;

};

} // namespace kolvek
