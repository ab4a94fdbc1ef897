#pragma once
// Fixture of the value-routine tests: the test's own folders, a euro
// company, the Finnish regional settings, a running clock, and every error
// report collected.

#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/regional.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/saumat.h"

#include <QList>
#include <gtest/gtest.h>

namespace testtuki {

class ArvoTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        vb::resetRegional();
        vb::resetClock();
        kolvek::se_AsetaVirheraportinKuuntelija(
            [this](const kolvek::Virheraportti& r) { raportit.append(r); });
        avaaSaumat();
    }
    void TearDown() override
    {
        suljeSaumat();
        kolvek::se_AsetaVirheraportinKuuntelija({});
        kolvek::YrityksenRahayksikko.clear();
        kolvek::OhjelmaKansio.clear();
        vb::resetRegional();
        vb::resetClock();
        KansioTesti::TearDown();
    }

    QList<kolvek::Virheraportti> raportit;
};

} // namespace testtuki
