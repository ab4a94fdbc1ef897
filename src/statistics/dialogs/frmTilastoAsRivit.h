#pragma once
// The dialog of a customer's recent purchases: the customer, the period and
// the output, the printer optionally for at most so many pages.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoAsRivit : public TilastoDialogi {
public:
    frmTilastoAsRivit();

    forms::TextBox* txtAsno;
    forms::OptionButton* optEnintaan;
    forms::TextBox* txtSivua;
    forms::Label* lblSivua;

};

} // namespace kolvek
