#pragma once
// The new-database wizard's page before the customer card file.

#include "shell/periods/frmVelhoSivu.h"

namespace kolvek {

class frmVelhoAsiakas : public frmVelhoSivu {
public:
    frmVelhoAsiakas() : frmVelhoSivu(QStringLiteral("frmVelhoAsiakas"), Asiakaskortisto) {}
};

} // namespace kolvek
