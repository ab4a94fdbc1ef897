#pragma once
// Saving the order or delivery note of the entry window under a number the
// user confirms: one header row and its product rows in the order or note
// tables of the billing database (made on first use), an earlier document
// of the number replaced on request, the product counters moved and the
// last number used kept.
//
// The billing database's part of a save is one transaction: the replaced
// document, the source order of a note, the header and the rows go in
// together or not at all. The counters and the settings file change only
// after the commit.

#include <QString>
#include <functional>

namespace jet {
class Database;
}

namespace kolvek {

// The two saves; each fills the hook of its plain name. Basic settings
// that cannot be read, a row with an amount at a VAT rate of no class, and
// a row or total past what the program holds as money are refused before
// the number question, as the invoice save and the prints refuse them
// (fe_AsiakirjaKelpaa). After Cancel, a refusal or a failure (reported),
// TallennusPeruttu is -1; after an empty number nothing was saved and it
// stays as it was.
void TallennaTilausNyt();
void TallennaLaheteNyt();

// One header row from the entry window under the number, on the open
// database (inside the caller's transaction). False after a reported
// failure.
bool TallennaTilausotsikot(jet::Database& db, const QString& numero);
bool TallennaLaheteotsikot(jet::Database& db, const QString& numero);
// The rows of trividb.tmp in their table order under the number, with
// their keys and Järjestys "1", "2", ... in one statement. False after a
// reported failure.
bool TallennaTilausrivit(jet::Database& db, const QString& numero);
bool TallennaLaheterivit(jet::Database& db, const QString& numero);

// Called with the name of each writer that has written inside the save's
// transaction; an error raised there fails the save. Also called with
// "LuoTilaustaulut" ("LuoLahetetaulut") once the save has found the tables
// missing, just before it makes them.
void se_AsetaTilaustallennuksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);

// Fills TallennaTilaus and TallennaLahete.
void se_KytkeTilaustallennus();

} // namespace kolvek
