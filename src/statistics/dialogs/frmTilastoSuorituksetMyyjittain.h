#pragma once
// The dialog of the payments by salesperson: one salesperson or all, the
// period and the output.

#include "statistics/dialogs/tilastodialogi.h"

namespace kolvek {

class frmTilastoSuorituksetMyyjittain : public MyyjaDialogi {
public:
    frmTilastoSuorituksetMyyjittain();


};

} // namespace kolvek
