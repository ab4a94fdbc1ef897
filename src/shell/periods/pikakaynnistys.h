#pragma once
// The quick start: from a billing database's path straight into a work
// phase, preparing the company and the database as the company list and the
// period list would.

#include <QString>

namespace kolvek {

// `tietokanta` is the full path of a billing database in a company folder,
// in any letter case (the program goes on with the disk's spelling),
// `tyovaihe` one of "asiakaskortisto", "tuotekortisto", "pikakortisto",
// "laskunsyöttö", "myyntireskontra" (exactly); another word prepares the
// company and the database and starts nothing.
void Pikakaynnistys(const QString& tietokanta, const QString& tyovaihe);

// The choice code of a quick-start word, "" for an unknown word.
QString fe_PikakaynnistyksenKoodi(const QString& tyovaihe);

} // namespace kolvek
