#pragma once
// Statements that convert one money column of one table by the fixed factor
// 5.94573, rounding each value to cents (halves upwards, negative amounts
// too). Each runs its statement on the database and answers its text.

#include "platform/jet/database.h"

#include <QString>

namespace kolvek {

QString MuunnaKenttaEuroiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta);
QString MuunnaKenttaMarkoiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta);

} // namespace kolvek
