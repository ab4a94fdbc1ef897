#pragma once
// A test that works with forms: the seams on and empty, their failures
// reported as test failures, and every form discarded afterwards. Queued
// answers that no box or dialog took fail the test.

#include "platform/forms/seams.h"
#include "support/kansiot.h"
#include "support/saumat.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testtuki {

class LomakeTesti : public KansioTesti {
protected:
    void SetUp() override
    {
        KansioTesti::SetUp();
        avaaSaumat();
    }

    void TearDown() override
    {
        suljeSaumat();
        KansioTesti::TearDown();
    }

    // Collects the seams' failures instead of failing (for tests of the
    // seams themselves).
    QStringList* keraaVirheet()
    {
        m_virheet.clear();
        forms::seams::setFailureHandler([this](const QString& teksti) { m_virheet << teksti; });
        return &m_virheet;
    }

private:
    QStringList m_virheet;
};

} // namespace testtuki
