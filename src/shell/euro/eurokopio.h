#pragma once
// A markka company copied into a new folder beside the program and every
// amount of the copy converted to euros; the markka company stays as it was
// and gets the log "muunnett.oma". The period list's "&Euro" › "&Kopioi
// laskutusaineisto euroiksi".
//
// A run that fails after the copy has begun reports, removes the target
// folder with everything in it and writes no log: a half-converted copy
// never looks like a company.

#include <QString>

namespace kolvek {

// The whole run, started from the menu.
void KopioiEuroiksiNyt();

// The proposed name of the new folder in the program folder: the company
// folder's first four characters and "euro", then the last letter replaced
// by "1" ... "9"; "" when all ten are taken.
QString EuroKohdeKansio();

// Convert every billing database, product card file and customer card file
// lying directly in the folder. A missing table (3078) is skipped; any
// other error is reported, stops the conversion and gives False.
bool MuunnaLaskutustietokannat(const QString& kansio);
bool MuunnaTuotekortistot(const QString& kansio);
bool MuunnaAsiakaskortistot(const QString& kansio);

// Rewrites every settings file ".oma" of the target folder from the source
// folder's file of the same name: paths into the source folder point into
// the target, the rounding and unit keys name the euro, captions ending in
// "mk" end in "euro". Folders without a trailing separator. A settings file
// that is a database is left as copied. False after a reported error.
bool VaihdaPerustietojenHakemistopolku(const QString& lahde, const QString& kohde);

} // namespace kolvek
