#pragma once
// The invoiced list of a period, read from the billing database open for
// invoicing: the invoices of states 1-3 dated in the period (or one total
// per customer, largest first), optionally only the cash-on-delivery ones
// (due date "31.12.2900"), each request in a window of its own.

#include <QString>

namespace kolvek {

class frmLaskutetut;

// The list's SQL text. The dates stand quoted inside DateValue().
QString fe_LaskutetutLahde(const QString& alku, const QString& loppu, bool postiennakot, bool saldot);
// "Laskutus ajalta ", "Postiennakot ajalta " or "Asiakkailta laskutettu "
// with the period.
QString fe_LaskutetutOtsikko(const QString& alku, const QString& loppu, bool postiennakot, bool saldot);

// A new frmLaskutetut with the list and its sums, shown. On a failure the
// window is unloaded and the error goes on to the caller.
frmLaskutetut& NaytaLaskutetut(const QString& alku, const QString& loppu, bool postiennakot, bool saldot);

// The hooks of the invoiced list: NaytaLaskJakso.
void se_KytkeLaskutetut();

} // namespace kolvek
