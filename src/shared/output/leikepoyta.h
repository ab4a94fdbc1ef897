#pragma once
// Record sets to and from the clipboard as Tab-separated text: rows end with
// CR LF, Null is written as nothing, nothing is quoted.

#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>

#include <functional>

namespace kolvek {

// All rows, no heading row. An empty set tells so unless quiet.
void se_RsLeikepoydalle(jet::Recordset& rs, bool hiljaa = false);
// One line per field: its name, then its value in every record.
void se_RsLeikepoydalle2(jet::Recordset& rs);
// Asks for a heading row; the rows, then a sum row of the Double fields.
void se_RsLeikepoydalleSummineen(jet::Recordset& rs);
// The rows as se_RsLeikepoydalle copies them; "" for an empty set.
QString fe_RsStringiksi(jet::Recordset& rs);
// A table of cells (column, row) row by row, then title + " kopioitu leikepöydälle".
void se_TauLeikepoydalle(const QList<QList<vb::Variant>>& taulu, const QString& otsikko);

// What a register takes of a pasted value: given the field's name and the
// cell's text as pasted, it raises a vb::Error to refuse it (the registers'
// money range check, se_TarkistaKortinLuku).
using LiitettavanTarkistus = std::function<void(const QString& kentta, const vb::Variant& teksti)>;

// Appends the clipboard's lines as new records after a question, in one
// transaction; empty lines are passed over. Of a text over 32,767 characters
// only the whole lines that fit are taken, and the lines left out are told.
// A line the set cannot take (a number past any double or past its
// column's range, a record the table refuses) or a value the check refuses
// is told in a box naming its line (and field), in the error's words, and
// nothing is reported; that and any other failure store nothing of the
// paste.
void se_RsLeikepoydalta(jet::Recordset& rs, const LiitettavanTarkistus& tarkistus = {});
// As se_RsLeikepoydalta, stepping over an auto-number field.
void se_RsLeikepoydalta2(jet::Recordset& rs, const LiitettavanTarkistus& tarkistus = {});
// Writes the clipboard's lines into the existing records' third to sixth
// fields, in one transaction; whole lines only, as above, within 32,736.
// A line the set cannot take is told as above and no record is changed.
void se_RsLeikepoydaltaTasaus(jet::Recordset& rs);

} // namespace kolvek
