#pragma once
// The customer and product card files: their tables column by column,
// creating a new card file, upgrading customer card files of the old
// 13-column layout, the next free number of a key column, and the words of
// the register modes.

#include "platform/jet/sql/connection.h"

#include <QList>
#include <QString>
#include <functional>

namespace kolvek {

// One column of a card file's register table.
struct KortistonSarake {
    const char* nimi;
    int tyyppi;   // jet::dbText, jet::dbDouble or jet::dbMemo
};

// The 46 columns of Asiakkaat and the 25 of Tuotteet, in their order.
const QList<KortistonSarake>& AsiakkaatSarakkeet();
const QList<KortistonSarake>& TuotteetSarakkeet();
// The four payment terms of a new customer card file: Koodi, Teksti.
const QList<QPair<QString, QString>>& OletusMaksuehdot();
// "CREATE TABLE [taulu] (...)" with the columns in order.
QString fe_KortistonLuontilause(const QString& taulu, const QList<KortistonSarake>& sarakkeet);

// The indexes of a card file: the customer and the product number, by
// which invoice entry, the counters and the journals look a card up.
QList<jet::sql::LookupIndex> fe_KortistonIndeksit();
// Adds those missing to the card file at the path, as the billing
// database gets its own: never waiting for another program, never telling.
void se_LisaaKortistonIndeksit(const QString& polku);

// KortistoSana, KortistonPerustaulu and KortistoPaate from KortistoTila;
// any other mode word leaves them as they are.
void AsetaSanatNyt();

// Creates the card file of the current mode (KortistoTila) at the path,
// which must not exist, and opens KortistoRs on its register table
// KortistonPerustaulu, which becomes KortistoLahdetaulu.
void LuoUusiTietokantaNyt(const QString& polku);

// The next free number of a text key column: one above the largest number
// value of the non-empty keys, "1001" when there is none. No handler of its
// own: a missing table or column goes to the caller.
QString VapaaNumero(const QString& tietokanta, const QString& taulu, const QString& kentta);
// The next free product number of the open product card file
// (KortistoTietokanta); "1000" when no product has a number.
QString VapaaTuotenumero();

// Upgrades every customer card file of the company in YritysKansio (the
// file of the basic setting ASIAKKAAT, then every *.zoc) whose Asiakkaat
// still has the old 13 columns ending in Koodirivi: its rows and payment
// terms are copied into a new file of 46 columns, which is checked and then
// renamed over the old one. The work file "~liskent.tmp" beside it is held
// by its lock (fe_OdotaTyotiedostoa: a program that finds another
// upgrading waits) and the card file by its write hold (jet::WriteHold)
// from before the old file is looked at again until the rename: a file
// another program upgraded meanwhile is left alone.
void LisaaKentatAsiakaskortistoihinNyt();
// Test seam: called with the card file's path once its work file is
// made, before the rename.
void se_AsetaKortistonPaivityksenKuuntelija(std::function<void(const QString& kortisto)> kuuntelija);
// Behind the hook LisaaKentatAsiakaskortistoihin, at each company entry:
// LisaaKentatAsiakaskortistoihinNyt, then each of those files and the
// product card file (TUOTTEET) gets the indexes it lacks.
void AvaaKortistotNyt();

// The routines above fill the hooks of the same names without "Nyt"
// (AsetaSanat's hook sets KortistoTila first; AvaaKortistotNyt fills
// LisaaKentatAsiakaskortistoihin), and the renaming dialog's
// launcher fills NimeaAsiakaskortistonKentat.
void se_KytkeKortistotiedostot();

} // namespace kolvek
