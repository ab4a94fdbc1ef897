#pragma once
// Invoice entry's own file commands: a new billing database, another one
// opened, and a damaged one rebuilt into a new file.

#include <QString>

namespace kolvek {

// Unloads frmLasku, frmTuote and frmAsiakas, in this order.
void LsPoistaLapsiIkkunat();

// "&Uusi laskutus...": the entry windows closed, a new billing database made
// where the user chooses, its folder taken as the company folder, and invoice
// entry's three windows shown in the default layout, then the basic settings.
void UusiLaskutusNyt();
// "&Avaa laskutus...": the same for an existing billing database; the last
// invoice number comes from lsno.oma of the company folder current before.
void AvaaLaskutusNyt();

// "&Rakenna tietokanta uudelleen...": asks the damaged file and the new name
// and rebuilds the one into the other. Two names of one file are refused,
// since the rebuild deletes its target first.
void PelastaTietokanta();

// Whether two paths lead to one file (case is ignored, as the old file
// system did).
bool fe_SamaTiedosto(const QString& a, const QString& b);

// Fills the hooks UusiLaskutus, AvaaLaskutus and PelastaLaskutustietokanta.
void se_KytkeLaskutustiedostot();

} // namespace kolvek
