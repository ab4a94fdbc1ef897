#pragma once
// The journals on paper: the invoicing journal and the payment journal,
// each read anew from its journal database and printed by the journal
// report engine with its totals and the change of receivables.

#include <QString>

namespace kolvek {

// "Laskutuspäiväkirja jaksolta <alku> - <loppu>", closing "Laskut yht.".
// No handler of its own: errors go to the caller.
void LaskPvkPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu);
// "Myyntireskontran suorituspäiväkirja jaksolta <alku> - <loppu>", closing
// "Saamiset vähenivät".
void SuorPvkPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu);

} // namespace kolvek
