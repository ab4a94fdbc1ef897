#pragma once
// The filtered set ("osakortisto"): the copies of register cards kept in the
// table zzRajattu of the open card file (KortistoTietokanta), and the
// commands that fill, sort, thin and empty it. Work on the set never
// touches the register table itself.

#include <QString>

namespace kolvek {

// Copies the cards of the register table (KortistoLahdetaulu) that meet the
// condition, an SQL expression over its columns, into zzRajattu; append -1
// keeps the rows already there, anything else empties the set first. Then
// the filtered-set window (loaded when it is not) shows the table again.
// A condition the database rejects is reported (22 "KoRajaus"); a set that
// was not being appended to stays empty then. The condition is run as
// given: callers that build it from typed values quote them first.
void RajausSQL(const QString& ehto, int liita);

// The filtered-set window shows zzRajattu sorted by field kenttaIndeksi of
// KortistoRs, ascending when nouseva is not 0; the table keeps its own
// order, and the window shows it unsorted again when it next opens.
// Errors are reported (27 "KoMuokkaa").
void RajatutJarjestaKortit(int kenttaIndeksi, int nouseva);

// "&Poista osakortistosta...": asks, and on OK deletes the window's current
// row of the set and moves to the next one; an empty set has none and
// nothing happens. Errors are reported
// (28 "KoMuokkaa").
void RajatutMuokkaaPoista();

// "&Tyhjennä osakortisto...": asks, and on OK deletes every row of
// zzRajattu and shows the window's set again. No handler of its own: the
// menu entry reports.
void TyhjennaOsakortisto();

// Appends the current card of KortistoRs to the filtered set, field by
// position, through the window's record set when the window is loaded (so
// its grid shows it at once and it stands on it), else straight into
// zzRajattu. The row view's double click and a drop on the set's grid use
// it. No handler of its own: without a current card the error (3021) goes
// to the caller and the set is unchanged.
void LiitaRajattuun();

} // namespace kolvek
