#pragma once
// A small copy of the program's files for the statement tests: the billing
// database with the ledger, the customer and product card files, the row
// work database, a journal database and an empty work database. Tables are
// created as the program creates them ("TEXT (255)", "DOUBLE"); rows are
// stored out of sorted order, with mixed case, Finnish letters, Nulls and
// due dates that are no dates ("heti", "").

#include <QString>

namespace sqltesti {

struct Aineisto {
    QString laskut;      // Laskuotsikot, Tuoterivit, ALV-erittely, Reskontra, orders, notes, scratch tables
    QString kortit;      // Asiakkaat, Maksuehdot, zzRajattu
    QString tuotteet;    // Tuotteet, zzRajattu, zzTilasto
    QString trivi;       // trividb.tmp: Tuoterivit of 15 columns
    QString paivakirja;  // journal database with both journal tables
    QString tyo;         // empty work database
};

// Builds the files in the folder (ending with "/").
Aineisto rakennaAineisto(const QString& kansio);

// The same file names in another folder.
Aineisto aineistoKansiossa(const QString& kansio);

} // namespace sqltesti
