#pragma once
// A letter's recipient where the ledger rows lack it (Asiakaskortit): the
// customer codes of the statement and the reminder.

#include "payments/bycustomer/asiakaskortit.h"
#include "platform/jet/recordset.h"

#include <QHash>
#include <QString>
#include <functional>

namespace kolvek {

// The customer codes of a statement or a reminder (RsAsiakirja::asiakas)
// completed from the card; the ledger row itself is not changed.
std::function<void(const jet::Recordset&, QHash<QString, QString>&)> RsAsiakasKortilta();

} // namespace kolvek
