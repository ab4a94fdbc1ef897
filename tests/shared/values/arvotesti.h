#pragma once
// Fixture of the value-routine tests: the program fixture with a euro
// company.

#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

namespace testtuki {

class ArvoTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    }
};

} // namespace testtuki
