#pragma once
// Fixture of the value-routine tests: a euro company, the Finnish regional
// settings, a running clock, and every error report collected.

#include "platform/runtime/clock.h"
#include "platform/runtime/regional.h"
#include "shared/errors/virheraportti.h"
#include "shell/startup/ohjelmatila.h"

#include <QList>
#include <gtest/gtest.h>

namespace testtuki {

class ArvoTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        vb::resetRegional();
        vb::resetClock();
        kolvek::se_AsetaVirheraportinKuuntelija(
            [this](const kolvek::Virheraportti& r) { raportit.append(r); });
    }
    void TearDown() override
    {
        kolvek::se_AsetaVirheraportinKuuntelija({});
        kolvek::YrityksenRahayksikko.clear();
        vb::resetRegional();
        vb::resetClock();
    }

    QList<kolvek::Virheraportti> raportit;
};

} // namespace testtuki
