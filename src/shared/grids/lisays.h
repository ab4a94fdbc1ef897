#pragma once
// Rows inserted before the current one, a record deleted after a question,
// and a Data control's rows sorted by a column the user chooses.

#include "platform/jet/recordset.h"
#include "platform/runtime/variant.h"

#include <QList>

namespace forms {
class DataControl;
}

namespace kolvek {

// An empty record before the current one: the records from it to the end
// move one place on (auto-number fields stay), the current one is emptied
// and the set stays on it. One transaction: a failure leaves the table as
// it was. Nothing happens on an empty set.
void se_RsLisaaEteen(jet::Recordset& rs);

// A table of cells indexed (column, row): an empty row before the given
// one, the rows below shifted down and the last one dropped, after asking
// once for each non-empty cell of the last row.
void se_TauLisaaEteen(QList<QList<vb::Variant>>& taulu, short rivi);

// Asks "Poistetaanko tietue ..." (the second and third fields); Yes deletes
// the record and moves on (to the last one when the end is reached).
bool fe_PoistaTietueKysyen(jet::Recordset& rs);

// The sort dialog over the control's fields; the chosen order replaces the
// record source's ORDER BY (a bare table name becomes a SELECT of it).
void se_aakkostaRs(forms::DataControl& data);

} // namespace kolvek
