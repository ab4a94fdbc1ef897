#pragma once
// Sums per group in one pass over the rows. SQLite's GROUP BY sorts every row
// before it sums: over a year's invoice rows and a thousand products the sort
// is most of a report's time, while the groups fit in memory many times over.

#include "platform/jet/sql/connection.h"

namespace jet::sql {

// The rows of a row-returning Jet statement grouped by its first `keys` (1 or
// more) columns, every other column summed: what "GROUP BY" with Sum() of those
// columns gives. Text keys that are equal in the Finnish order fall in one
// group (case and accent aside, as the collation has it), and all Null keys
// in one; a group takes its key as first met. Sums follow SQLite's Sum: Null
// values are passed over, a column of Nulls only sums to Null, whole numbers
// stay whole until a fraction or an overflow comes. The groups come in the
// order of their keys: Null first, then numbers, then texts.
QList<QList<vb::Variant>> sumsByGroup(Connection& c, const QString& jetSelect, int keys,
                                      const QList<vb::Variant>& params = {});

} // namespace jet::sql
