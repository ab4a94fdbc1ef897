#pragma once
// The dialog of a salesperson's sales by product: the products, one
// salesperson or all, the period and the output.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoMyyjaTuotteittain : public MyyjaDialogi {
public:
    frmTilastoMyyjaTuotteittain();

    forms::Frame* fraTuotteet;
    forms::OptionButton* optKaikkiTuotteet;
    forms::OptionButton* optTuoteryhma;
    forms::TextBox* txtTuoteryhma;
    forms::OptionButton* optTuoteryhmittain;
    forms::CommandButton* cmdVinkki;

};

} // namespace kolvek
