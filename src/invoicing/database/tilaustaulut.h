#pragma once
// The order and delivery-note tables of a billing database and the next free
// numbers of both. An order's or a note's number is its identifier: the text
// it was saved under, stored in Laskuntunniste of the header and its rows.
//
//   Tilausotsikot, Laheteotsikot   34 columns: the invoice header's with
//                                  Vaihe after Laskuntunniste
//   Tilausrivit                    20 columns, as Tuoterivit
//   Laheterivit                    23 columns: Tilattu, Toimitettu and
//                                  Jälkitoimitus after Määrä
//
// Laskunnumero and Vaihe of these tables are never written.

#include <QString>
#include <QStringList>
#include <functional>

namespace kolvek {

// The column definitions of the order and note header tables (both) and of
// the note rows; the order rows are the invoice rows' (laskutuskanta.h).
QStringList fe_TilausotsikoidenSarakkeet();
QStringList fe_LaheterivienSarakkeet();

// Create Tilausotsikot and Tilausrivit (Laheteotsikot and Laheterivit) in
// the database, or in LaskutusTietokannanPolku when none is given, then
// their look-up indexes. The callers look first (fe_OnkoTaulu) and call
// when either table of the pair is missing. The pair is one change: in one
// write transaction each table is made only if it is still missing, so one
// another workstation made meanwhile stays as it is, and another program
// never sees one without the other. A failure is reported and leaves the
// file as it was. True when both tables are there.
bool LuoTilaustaulut(const QString& tietokanta = {});
bool LuoLahetetaulut(const QString& tietokanta = {});
// Test seam: called with each table's name before it is made (or found);
// an error thrown from it is a failure of the creation.
void se_AsetaTilaustaulujenLuontiKuuntelija(std::function<void(const QString& taulu)> kuuntelija);

// The next free order (delivery-note) number of LaskutusTietokannanPolku:
// "1" when the header table is missing; otherwise one more than the larger
// of the numeric maximum of the stored numbers (a header without one passed
// over) and the last number used, kept in tilaus.oma (lahete.oma) of the
// company folder, counted exactly: a number there past 15 digits is passed
// over as a stored one is. "" on a failure, after the report; after a box
// when no number of at most 15 digits is left (LaskematonNumero).
QString VapaaTilauksenLaskuntunniste();
QString VapaaLahetteenLaskuntunniste();

} // namespace kolvek
