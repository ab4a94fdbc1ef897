#pragma once
// The common search over the shared record set KortistoRs: the caller points
// KortistoRs at its own record set and sets HakuKonteksti, then rsEtsi opens
// the dialog frmHaku, which moves KortistoRs to a hit or hands a condition to
// Hae for the result window frmKoHakutulos. The ledger and invoice entry
// include this header.

#include <QString>

namespace kolvek {

// rsEtsi: unloads frmHaku and shows it modally, so that it opens fresh for
// the context just set. (The hook of koukut.h bears the plain name.)
void rsEtsiNyt();

// The hits of `ehto` (a Jet condition over KortistoRs) in the result window,
// shown modeless; "Ei löytyneitä !" titled "Hakutulos" when there are none.
// The filter stays set on KortistoRs. (The hook Hae of koukut.h.)
void HaeNyt(const QString& ehto);

// The result grid's width file of the search context, in the company folder;
// empty for a context that keeps no widths.
QString HakutuloksenLeveydet(const QString& konteksti);

// Fills the hooks rsEtsi and Hae.
void se_KytkeHaku();

} // namespace kolvek
