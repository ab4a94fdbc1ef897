#pragma once
// The work database of a run customer by customer: deleted if present and
// made anew in TilapaisKansio with its one table.

#include "platform/jet/database.h"

#include <QString>

namespace kolvek {

// The file of that name with the table of the columns given (the text
// inside CREATE TABLE's parentheses); left in place after the run.
jet::Database fe_UusiTyokanta(const QString& tiedosto, const QString& taulu, const QString& sarakkeet);
// The same with the table `Avoimet laskut`.
jet::Database fe_UusiAvoimetLaskut(const QString& tiedosto, const QString& sarakkeet);

} // namespace kolvek
