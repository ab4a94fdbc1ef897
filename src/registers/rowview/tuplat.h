#pragma once
// The duplicate finders of the register views, on KortistoRs. Each walks the
// cards in the set's order; a later card whose first field equals the
// current card's (the database's comparison: letter case does not count) is
// a candidate, and the routine's test decides. A first-field value with an
// apostrophe is searched by the part before it as a prefix.
//
// Candidates are found by the first field's value read once, not by a
// forward search from every card: the results are the walk's, at a cost
// that grows with the cards, not with their square.

#include "platform/jet/recordset.h"

#include <functional>

namespace kolvek {

// "Poista tuplaesiintymät": every later card equal in all fields to an
// earlier one is deleted (texts exactly, a Null as an empty text); then
// KortistoLahdetaulu is opened again into KortistoRs for both views.
void PoistaTuplaesiintymatNyt();
// "Poista tuplat (nimi ja numero)": a later card with the same number and
// name ("tuotenumero" and "nimike" in the mode "tuote") is deleted; both
// views are refreshed and moved to the first card.
void PoistaTuplanimetNyt();
// The older form for customers only ("nimi" and "numero" in every mode);
// refreshes the row view only. Nothing calls it.
void PoistaTuplatNimiAsno();
// "Tulosta tuplanumerot": the first-field value of every later card that
// repeats an earlier card's, one per line, on the clipboard, and the
// message "Leikepöydällä on! ".
void TuplaesiintymatLeikepoydalleNyt();

// The walk itself, for the routines and their tests. For each card still
// standing, in the set's order, `kasittele` gets the bookmarks of the
// current card and of each later standing card its search finds, in order;
// it answers true when the found card goes (it is then passed over from
// there on). The list search (`lista`) compares whole values, the deleting
// search cuts at an apostrophe. `kavellen` runs the forward search of the
// database from every card, as the old walk did: slow, for comparison.
using TuplanKasittely = std::function<bool(const QString& nykyinen, const QString& loydetty)>;
void KayTuplatLapi(const jet::Recordset& rs, bool lista, const TuplanKasittely& kasittele, bool kavellen = false);

void se_KytkeTuplat();

} // namespace kolvek
