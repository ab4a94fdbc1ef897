#pragma once
// A customer or product card file that the basic settings name but that is
// not there: its file, or the folder it is in, is missing (as after a
// company restored by hand into another folder, whose settings still name
// the old one), the name is no file (a folder), or the setting is empty.

#include <QString>

namespace kolvek {

// Whether an error of opening a card file means it is not there: 3024 (the
// file), 3044 (its folder, or no name at all) or 3055 (the name is no file).
bool fe_KortistoPuuttuu(int virhenumero);

// "En löydä tiedostoa " and the path, then what to do: check the customer
// (asiakas) or product card file's path in Määritä|Perustiedot, and whether
// the file exists. A name that is there but no file is told as a folder
// (or as no file) instead. During a launch each file is told once
// (shared/errors/kaynnistyskerta.h). An empty path while the basic settings
// file has been told unreadable is not told: that box said what to do.
void KerroPuuttuvaKortisto(const QString& polku, bool asiakas);

} // namespace kolvek
