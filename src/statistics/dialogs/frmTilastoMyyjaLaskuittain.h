#pragma once
// The dialog of a salesperson's sales by invoice: one salesperson or all,
// the period and the output.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoMyyjaLaskuittain : public MyyjaDialogi {
public:
    frmTilastoMyyjaLaskuittain();


};

} // namespace kolvek
