#pragma once
// The paid-late views: the payments that came after the invoice's due date,
// one row per payment, with the days late and the penalty interest
// KORKOPROSENTTI × settled amount × days / 36500 (0 when negative, and 0
// within ERÄPÄIVÄTOLERANSSI days; beyond it every day counts).
//
// NaytaMyohassaMaksetutNyt asks the period with frmJakso (titled
// "Myöhässä maksetut", which the list printout takes as its title) and
// fills frmMyohassaMaksetut from rsmydb.tmp; NaytaMyohassaMaksetutAsJakso
// fills frmMyMaAsJakso from rsmadb.tmp for one customer. A failure is
// reported under module "RsNayta" with the step reached, and leaves no
// half-built window shown.

#include <QString>

namespace kolvek {

// Every customer's late payments of the period asked (fills the hook
// NaytaMyohassaMaksetut). Cancelling the period leaves the window closed.
void NaytaMyohassaMaksetutNyt();
// One customer's late payments between the dates (typed dates, already
// checked by the dialog).
void NaytaMyohassaMaksetutAsJakso(const QString& asiakasnumero, const QString& alku, const QString& loppu);

// KORKOPROSENTTI as the number the interest is counted with: blanks
// dropped, a decimal comma read as a point. Anything else than a plain
// number (empty too) raises error 3075, as the statement would fail with it.
double fe_Korkoprosentti(const QString& asetus);

// Fills the hooks of the paid-late views and their dialog and list titles.
void se_KytkeMyohassaMaksetut();

} // namespace kolvek
