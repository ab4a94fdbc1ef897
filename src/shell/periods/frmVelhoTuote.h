#pragma once
// The new-database wizard's page before the product card file.

#include "shell/periods/frmVelhoSivu.h"

namespace kolvek {

class frmVelhoTuote : public frmVelhoSivu {
public:
    frmVelhoTuote() : frmVelhoSivu(QStringLiteral("frmVelhoTuote"), Tuotekortisto) {}
};

} // namespace kolvek
