#pragma once
// Filling the entry window's document in a batch run, field by field: the
// billing and delivery customer, the header arrays and the rows of
// trividb.tmp. Each grid is redrawn after its array changed.

#include "invoicing/entry/otsikkogridit.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <utility>

namespace kolvek {

// Rows 0 to 4 of a customer's address block: name, additional name, street
// address, postal code and town, phone. Null stays Null.
struct Osoitetiedot {
    vb::Variant nimi;
    vb::Variant lisanimi;
    vb::Variant osoite;
    vb::Variant paikka;
    vb::Variant puhelin;
};

// txtAsno and LaskOsTiedot rows 0 to 4 (each with its trailing blanks
// removed), grdLaskOs redrawn.
void AsetaLaskutusasiakas(const QString& numero, const Osoitetiedot& tiedot);
// txtToimAsno and ToimOsTiedot rows 0 to 4 the same way, grdToimOs redrawn.
void AsetaToimitusasiakas(const QString& numero, const Osoitetiedot& tiedot);

// A header value (value column) of Ots1Tiedot … Ots4Tiedot (or the address
// and sum arrays), its grid redrawn. Ots1: 0 number, 1 date, 2 payment-term
// text, 3 due date; Ots2: 0 Viitteenne, 1 Viitteemme, 2 Toimitus; Ots3 and
// Ots4: the extra header fields 1 to 3 and 4 to 6.
void AsetaOtsikkotieto(Otsikkogridi gridi, int rivi, const vb::Variant& arvo);

// The rows work database of the document (TilapaisKansio + "trividb.tmp").
QString TuoterivikannanPolku();
// A new row of the document through datTuoterivit's record set: the given
// columns of Tuoterivit (names as in the table, e.g. "Nimike",
// "a-hinta"), the others empty.
void LisaaTuoterivi(const QList<std::pair<QString, vb::Variant>>& sarakkeet);
// A statement on trividb.tmp (an INSERT … IN of stored rows, say), values
// through the parameters; then datTuoterivit refreshed.
void AjaRivilause(const QString& lause, const QList<vb::Variant>& parametrit = {});

} // namespace kolvek
