#pragma once
// Statements that convert one money column of one table by the fixed factor
// 5.94573. The rounding ones round each value to cents (halves upwards,
// negative amounts too); the plain ones keep every decimal. Each runs its
// statement on the database and answers its text; errors go to the caller.
// Here rather than beside the totals, so that the shell's company conversion
// reaches them too.

#include "platform/jet/database.h"

#include <QString>

namespace kolvek {

// The rounding euro statement's text alone, for a caller that reports the
// statement that failed.
QString EuroiksiPyoristaenLause(const QString& taulu, const QString& kentta);

QString MuunnaKenttaEuroiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta);
QString MuunnaKenttaMarkoiksiPyoristaen(jet::Database& tietokanta, const QString& taulu, const QString& kentta);
QString MuunnaKenttaEuroiksi(jet::Database& tietokanta, const QString& taulu, const QString& kentta);
QString MuunnaKenttaMarkoiksi(jet::Database& tietokanta, const QString& taulu, const QString& kentta);

} // namespace kolvek
