#pragma once
// The new-database wizard's page before the basic settings.

#include "shell/periods/frmVelhoSivu.h"

namespace kolvek {

class frmVelhoPerus : public frmVelhoSivu {
public:
    frmVelhoPerus() : frmVelhoSivu(QStringLiteral("frmVelhoPerus"), Perustiedot) {}
};

} // namespace kolvek
