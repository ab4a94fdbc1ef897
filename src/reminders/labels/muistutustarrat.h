#pragma once
// "&Postitustarrat tänään maksumuistutuksen saaneille": an envelope label
// for every customer with a ledger row reminded on the processing date, on
// label sheets or a matrix printer as frmTarratMinne says.

#include <QString>

namespace kolvek {

// The customers reminded on the day (the stored date text compared as
// text): number, then the largest name, extra name, address and place of
// their rows, in name order.
QString fe_MuistutettujenTarratLause(const QString& kasittelypaiva);

// Fills the hook PostitustarratMaksumuistutuksenSaaneille.
void PostitustarratMaksumuistutuksenSaaneilleNyt();

void se_KytkeMuistutustarrat();

} // namespace kolvek
