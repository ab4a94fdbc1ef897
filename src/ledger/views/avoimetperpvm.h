#pragma once
// The ledger as it stood on a past date: the invoices dated on or before
// the date that were still open on it, each reduced to its current row with
// the amount open then. Built into rsapdb.tmp (the fast method also uses
// rsapdb2.tmp) and shown in frmAvoimetPerPvm. A ledger row without an
// invoice identifier (a Null an older import left) stands as an invoice of
// its own.

#include <QString>

namespace kolvek {

// Open invoices as at `pvm`; `alku` and `loppu` limit the invoice date
// (empty: no limit), `asiakas` the customer (empty: all). `tapa` "uusi" is
// the fast method, anything else the slow one; the two differ on invoices
// whose rows do not tell their story consistently. A failure is reported
// under 3289 with the step reached and the last statement or value.
void NaytaAvoimetPerPvm(const QString& pvm, const QString& alku, const QString& loppu, const QString& asiakas,
                        const QString& tapa = QString());

// The caption of frmAvoimetPerPvm when it is loaded (the list's title).
QString AvoimetPerPvmIkkunanOtsikko();

// Fills the hooks of the as-at-a-date view and its dialog.
void se_KytkeAvoimetPerPvm();

} // namespace kolvek
