#pragma once
// "&Postitustarrat tänään maksumuistutuksen saaneille": an envelope label
// for every customer with a ledger row reminded on the processing date, on
// label sheets or a matrix printer as frmTarratMinne says. A customer whose
// rows have no name or address (rows from the old programs) is labelled
// from its card (Asiakaskortit), and the labels come in the order of the
// names on them, through the work table "Tarrat" of "~rstarrat.tmp".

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
