#pragma once
// The largest Val of an identifier or number column, read from the index on
// ValKey(column) instead of every row: Max(Val(...)) converts each row and
// its order is not the text's ("10" sorts before "9").

#include "platform/jet/database.h"
#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// Whether a row of the table has a column value on which Val raises (Null,
// a number beyond a Double): ValKey is Null there.
bool fe_ValNostaaVirheen(jet::Database& db, const QString& taulu, const QString& sarake);

// What "SELECT Max(Val([sarake])) FROM taulu [WHERE ehto]" gives ("?" in ehto
// bound from parametrit): the largest
// Val, Null when no row. With a row Val raises on, that statement itself
// runs, raising as it always has.
vb::Variant fe_SuurinVal(jet::Database& db, const QString& taulu, const QString& sarake,
                         const QString& ehto = QString(), const QList<vb::Variant>& parametrit = {});

// The largest document or ledger identifier of the column, as Val reads it
// ("12A" 12, "x1" 0): Null when no row has one. A row Val raises on (a Null
// identifier an older import left, a number beyond a Double) is passed over
// instead, and so is one past the largest the program hands out
// (SuurinTunnisteArvo of shared/database/asiakirjatunnisteet.h: "1E+25",
// 9007199254740993): no identifier handed out can equal it, and it must not
// stop every save.
vb::Variant fe_SuurinTunniste(jet::Database& db, const QString& taulu, const QString& sarake);

} // namespace kolvek
