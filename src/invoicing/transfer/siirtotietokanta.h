#pragma once
// Transfer files: invoices, orders or delivery notes of the open billing
// database copied into a new database file, and such a file's documents
// appended to the open billing database. Every row belongs to its document
// through the text column Laskuntunniste, read as a number.
//
// The routines have no handler of their own: their errors go to the
// window's. An export builds the file under a name of its own and puts it
// in place only when it is whole, so a failed export leaves no file.
// An import copies the file to TilapaisKansio + "~siirtuo.tmp", changes only
// the copy, and appends its rows in one write transaction. Before the
// billing database is written to, the copy is checked: a file that is no
// database ("Tiedosto ... ei ole siirtotiedosto."), a damaged one
// ("Siirtotiedosto ... on vioittunut."), one without the kind's tables
// ("Tiedosto ... ei ole laskujen siirtotiedosto."), and one that lacks one
// of them, or a column of the billing database's table, or has a column
// that table lacks, is refused whole with a message naming the file and the
// fault: false. A file of the older layout may lack the columns the
// layout's upgrade added (laskutuskanta.h). An invoice file is refused so
// too when a row of a table lacks the identifier the import renumbers
// (Laskuntunniste; Reskontratunniste of a ledger row) or has one the
// program could not have handed out (shared/database/asiakirjatunnisteet.h)
// ("Siirtotiedoston ... taulussa ... on rivi, jolta puuttuu
// Laskuntunniste." / "... on rivi, jonka Laskuntunniste "x1" ei ole
// numero." / "... jonka Laskuntunniste "9999999999999999999999999" ei ole
// tunniste, jonka ohjelma voi antaa."). Orders and notes keep their
// identifiers, which are their typed numbers: those are not checked. A
// file of any kind is refused so when a row of its row tables (an invoice's
// product and VAT rows) has no header in the file ("... taulussa Tuoterivit
// on rivi, jonka Laskuntunnistetta "5" ei ole taulussa Laskuotsikot."); a
// ledger row without a header is an invoice typed into the ledger by hand.
// And a file of any kind is refused so when a number column of a table
// (an amount, a quantity, a percent) holds a value past what the program
// holds as money (SuurinRahamaara), such as the 1E+308 a database of the
// same program may hold from before: "Siirtotiedoston ... taulussa
// Laskuotsikot on laskun 501 rivi, jonka sarake Loppusumma on 1E+308.
// Liian suuri luku. ..." (the invoice by its number, an order or note by
// its identifier), and when a value is one its column of the billing
// database cannot take: another tool may have rebuilt a table, any column
// holding any type. Each value goes in converted to its column's type,
// whatever the file declares: a text into a number column as CDbl reads it
// ("12,50", "12.50", "1 234,5"), a number or blob into a text column as
// its CStr text. A text that is no number ("... jonka
// sarake a-hinta on "abc", joka ei ole luku."), a text read past the money
// range ("1,5E300") and a text too long for its column ("... on 300 merkkiä
// pitkä, ja siihen mahtuu enintään 255 merkkiä.") refuse the file so.
// Every other value is copied as it is.

#include <QString>
#include <functional>

namespace kolvek {

// The invoices from the identifier of invoice number `ensimmainen` to that
// of `viimeinen`, in either order. An unknown number is told
// ("Laskunnumeroa ... ei ole olemassa."), and so is one whose invoice has
// no identifier of its own (a Null or empty one, "x1", one another header
// carries too), with the repair to run; nothing is made then: false. The
// range's invoices without an identifier of their own stay out of the file
// and are told after it is made. No row goes whose invoice does not go
// whole, and none of an invoice that goes stays behind: a range with a row
// under an identifier no header carries (its header's own is missing or
// another, or there is no header; a ledger row alone is an invoice typed
// into the ledger by hand), or with a row of an invoice of the range
// without the identifier (by its invoice number), is refused naming the
// invoice, with the repair to run where it helps; nothing is made.
bool VieLaskutSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto);
// The orders (delivery notes) of the typed identifier range, in either
// order. Bounds that are not whole numbers are told and nothing is made;
// so is a range with a header without a number of its own (blank, or one
// another header carries) or with rows no header of it carries.
bool VieTilauksetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto);
bool VieLahetteetSiirtotiedostoon(const QString& ensimmainen, const QString& viimeinen, const QString& tiedosto);

// Invoices get the identifiers after the billing database's largest (of
// all four tables: a hand-typed ledger invoice has only its ledger row; 0
// in a new database; a Null one an older import left passed over), their
// distances kept; their ledger rows get
// Reskontratunniste values after the database's largest the same way.
// Invoice numbers stay. A file without documents of the kind is told
// ("Siirtotiedostossa ... ei ole laskuja.") and nothing is imported: false.
bool TuoLaskutSiirtotiedostosta(const QString& tiedosto);
// Orders (delivery notes) keep their identifiers; an overlap with the
// database's is asked about first (No, the default, stops). Missing tables
// are made first. A file without them is told as for invoices
// ("... ei ole tilauksia.").
bool TuoTilauksetSiirtotiedostosta(const QString& tiedosto);
bool TuoLahetteetSiirtotiedostosta(const QString& tiedosto);

// The work copy of an import.
QString SiirtoTyokopio();

// Test seam: called inside an import's transaction after each table's rows
// are inserted, with the table's name.
void se_AsetaSiirtotuonninKuuntelija(std::function<void(const QString& taulu)> kuuntelija);

// Fills NaytaSiirtoVie and NaytaSiirtoTuo.
void se_KytkeSiirto();

} // namespace kolvek
