#pragma once
// The billing database (*.zeb): its four tables and the upgrade of a file of
// the older layout.
//
//   Laskuotsikot   33 columns, one row per stored invoice or receipt
//   Tuoterivit     20 columns, one row per product row
//   ALV-erittely   26 columns, the VAT breakdown of each document
//   Reskontra      39 columns, the sales ledger
//
// Columns are TEXT (255) or DOUBLE only, with no key or default; the
// look-up indexes of fe_LaskutuskannanIndeksit stand on them. The
// older layout lacked Lisätieto1 to Lisätieto6 at the end of Laskuotsikot
// (27 columns, the last Loppusumma) and Järjestys at the end of the row
// tables (the last kp-tili).

#include "platform/jet/sql/connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kolvek {

// The column clauses of the tables in order, as CREATE TABLE takes them:
// "Istunto TEXT (255)", "[Ale %] DOUBLE"; a name with a blank or a sign in
// brackets.
QStringList fe_LaskuotsikoidenSarakkeet();
QStringList fe_TuoterivienSarakkeet();
QStringList fe_AlvErittelynSarakkeet();
QStringList fe_ReskontranSarakkeet();
// "CREATE TABLE [taulu] (" and the clauses joined with ",", then ")".
QString fe_LuoTauluLause(const QString& taulu, const QStringList& sarakkeet);

// The indexes of a billing database: the identifier and the number of
// each document table and its rows (the invoices, the VAT breakdown, the
// orders and the delivery notes), the ledger's identifiers, customer,
// state and session, and DateKey of the dates the period selects read.
// Made with the tables and added to an older file when it is opened.
QList<jet::sql::LookupIndex> fe_LaskutuskannanIndeksit();
// Adds those missing to the billing database at the path (see
// jet::Database::AddIndexes): never waits for another program and never
// tells the user; a file that cannot take them now gets them next time.
void se_LisaaLaskutuskannanIndeksit(const QString& polku);

// The routines behind the hooks of the same names (shared/state/koukut.h),
// which the callers use.
//
// Creates a new, empty billing database at the path. The file must not
// exist: every caller deletes an old one first. On a failure the report is
// made and no file is left at the path (an existing file that made it fail
// is left alone). True when the database was made.
bool LuoSaveTietokantaNyt(const QString& polku);

// Run at each opening of LaskutusTietokannanPolku: first writes what the
// saves still owe the card files and the stock log (kirjaamattomat.h), then
// upgrades the file when it is of the older layout. The upgrade holds the
// lock of the work file "~lisken2.tmp" beside the file (fe_OdotaTyotiedostoa:
// a program that finds another upgrading waits for it, shown as a wait)
// and then the file's write hold (jet::WriteHold), and under both looks
// again: a file another program upgraded meanwhile is left alone without a
// word. Still under both, a time-stamped backup copy of the file goes to
// the company folder, the current tables are made in the work file, every
// row is copied over and checked, and only then does the work file replace
// the old one by a rename. Any failure after the backup is reported once
// both are let go and leaves the old file as it was. A file of the current
// layout is left alone.
//
// False only when the upgrade cannot be made now: the backup cannot be
// made (reported), another program writes into the file past the wait, or
// another upgrade held the work file past a long wait. The user is told to
// restart the computer and the program ends (End); the caller must not go
// on.
bool LisaaKentatOtsikoihinNyt();
// Behind the hook LisaaKentatOtsikoihin, at each opening of the billing
// database: LisaaKentatOtsikoihinNyt, then the indexes a file of the
// current layout lacks (se_LisaaLaskutuskannanIndeksit). An upgraded file
// is made with them; an old one whose upgrade failed stays as it was.
bool AvaaLaskutuskantaNyt();

// Test seam: called with each table's name before LuoSaveTietokantaNyt
// makes it; an error thrown from it is a failure of the creation.
void se_AsetaLaskutuskannanLuontiKuuntelija(std::function<void(const QString& taulu)> kuuntelija);

// Test seam: called at each step of an upgrade that goes ahead: "lukko"
// (the work file's lock taken), "varmistus" (under the write hold, before
// the backup copy), "tyotiedosto" (the work file made, before the rows are
// copied), "korvaus" (before the rename).
void se_AsetaLaskutuskannanPaivityksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);

// Fills the hooks LuoSaveTietokanta and LisaaKentatOtsikoihin (with
// AvaaLaskutuskantaNyt).
void se_KytkeLaskutuskanta();

} // namespace kolvek
