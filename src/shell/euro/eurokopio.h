#pragma once
// A markka company copied into a new folder beside the program and every
// amount of the copy converted to euros; the markka company stays as it was
// and gets the log "muunnett.oma". The period list's "&Euro" › "&Kopioi
// laskutusaineisto euroiksi".
//
// The copy is built in a work folder of the program folder ("~eurokopio-"
// and the target's name, held by its lock "<work folder>.lock" while the
// run lasts) and renamed to the target only when every database and
// settings file is converted: a run that fails or is killed on the way
// leaves no folder under the target's name, mixing markkas and euros. A
// run that fails reports (or, when a file of the company cannot be copied
// now, tells so) and removes its work folder; one killed leaves it, the
// company list never shows it and the next copy removes it.

#include <QString>
#include <functional>

namespace kolvek {

// The whole run, started from the menu.
void KopioiEuroiksiNyt();

// The proposed name of the new folder in the program folder: the company
// folder's first four characters and "euro", then the last letter replaced
// by "1" ... "9"; "" when all ten are taken.
QString EuroKohdeKansio();

// Whether a folder name is that of a copy's work folder.
bool fe_OnEurokopionTyokansio(const QString& nimi);

// Test seam: called with the run's steps as it reaches them, and the work
// folder: "tiedosto" after each file of the company is copied, "kopioitu"
// when all are, "kanta" after each database is converted, "muunnettu" when
// every amount and setting is, "nimetty" once the folder has the target's
// name.
void se_AsetaEurokopionVaiheKuuntelija(std::function<void(const QString& vaihe, const QString& kansio)> kuuntelija);

// Convert every billing database, product card file and customer card file
// lying directly in the folder. A missing table (3078) is skipped; any
// other error is reported, stops the conversion and gives False.
bool MuunnaLaskutustietokannat(const QString& kansio);
bool MuunnaTuotekortistot(const QString& kansio);
bool MuunnaAsiakaskortistot(const QString& kansio);

// Rewrites every settings file ".oma" of the target folder from the source
// folder's file of the same name: paths into the source folder point into
// the target, the rounding and unit keys name the euro, captions ending in
// "mk" end in "euro". The files lie in `tyokansio` when given (the copy not
// yet under its name), else in the target. Folders without a trailing
// separator. A settings file that is a database is left as copied. False
// after a reported error.
bool VaihdaPerustietojenHakemistopolku(const QString& lahde, const QString& kohde,
                                       const QString& tyokansio = QString());

} // namespace kolvek
