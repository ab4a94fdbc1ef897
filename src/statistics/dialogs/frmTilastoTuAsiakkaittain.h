#pragma once
// The dialog of a product's sales by customer: one product or a product
// group, the period and the output.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoTuAsiakkaittain : public TilastoDialogi {
public:
    frmTilastoTuAsiakkaittain();

    forms::Frame* fraTuotteet;
    forms::OptionButton* optTuote;
    forms::TextBox* txtTuotenumero;
    forms::OptionButton* optTuoteryhma;
    forms::TextBox* txtTuoteryhma;
    forms::CommandButton* cmdVinkki;

};

} // namespace kolvek
