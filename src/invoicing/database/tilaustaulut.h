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

namespace kolvek {

// The column definitions of the order and note header tables (both) and of
// the note rows; the order rows are the invoice rows' (laskutuskanta.h).
QStringList fe_TilausotsikoidenSarakkeet();
QStringList fe_LaheterivienSarakkeet();

// Create Tilausotsikot and Tilausrivit (Laheteotsikot and Laheterivit) in
// the database, or in LaskutusTietokannanPolku when none is given. The
// callers look first (fe_OnkoTaulu); each table is made only if it is still
// missing under the file's write lock, so one another workstation made
// meanwhile stays as it is. A failure is reported and a first table already
// made stays. True when both tables are there.
bool LuoTilaustaulut(const QString& tietokanta = {});
bool LuoLahetetaulut(const QString& tietokanta = {});

// The next free order (delivery-note) number of LaskutusTietokannanPolku:
// "1" when the header table is missing; otherwise one more than the larger
// of the numeric maximum of the stored numbers (a header without one passed
// over) and the last number used, kept in tilaus.oma (lahete.oma) of the
// company folder. "" on a failure, after the report.
QString VapaaTilauksenLaskuntunniste();
QString VapaaLahetteenLaskuntunniste();

} // namespace kolvek
