#pragma once
// The work database of a run customer by customer: deleted if present and
// made anew in TilapaisKansio with its table `Avoimet laskut`.

#include "platform/jet/database.h"

#include <QString>

namespace kolvek {

// The file of that name with `Avoimet laskut` of the columns given (the
// text inside CREATE TABLE's parentheses); left in place after the run.
jet::Database fe_UusiAvoimetLaskut(const QString& tiedosto, const QString& sarakkeet);

} // namespace kolvek
