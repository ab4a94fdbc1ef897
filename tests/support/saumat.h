#pragma once
// The forms layer's test seams for the length of one test: on and empty at
// the start, so that a box or dialog nobody expected fails the test; at the
// end, answers queued but never taken fail it too.

#include "platform/forms/seams.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testtuki {

inline void avaaSaumat()
{
    forms::seams::reset();
    forms::seams::setFailureHandler([](const QString& teksti) { ADD_FAILURE() << teksti.toStdString(); });
}

inline void suljeSaumat()
{
    for (const QString& odotus : forms::seams::pendingExpectations())
        ADD_FAILURE() << "Täyttymätön odotus: " << odotus.toStdString();
    forms::seams::setFailureHandler({});
    forms::seams::reset();
}

// The texts of the boxes shown since the first `alku`.
inline QStringList laatikot(qsizetype alku)
{
    QStringList tekstit;
    for (const forms::seams::ShownBox& b : forms::seams::shownBoxes().mid(alku))
        tekstit << b.prompt;
    return tekstit;
}

} // namespace testtuki
