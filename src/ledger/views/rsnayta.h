#pragma once
// The ledger's computed views and the refresh after a change. Each view
// writes its rows into a result database of its own in TilapaisKansio, binds
// its window's Data control to it and writes the sums under the money
// columns. The ledger's today is KÄSITTELYPÄIVÄ of rsperus.oma, read at every
// build.
//
// NaytaAvoimetLaskut fills frmAvoimetLaskut (datAvoimetLaskut,
// grdAvoimetLaskut, pnlLaskutettu, pnlAvoinna): it unloads the window, builds
// the view, loads the window anew, binds and sums, and shows it maximised.

#include "platform/jet/recordset.h"

#include <QString>

namespace kolvek {

// The open invoices and advances into rsavdb.tmp and frmAvoimetLaskut
// (fills the hook NaytaAvoimetLaskut).
void NaytaAvoimetLaskutNyt();
// Asks for a customer (proposing the main window's current row) and shows
// that customer's open invoices in frmAsAvoimet.
void NaytaAsAvoimet();
// The invoices due before the ledger's today in frmEraantyneetLaskut.
void NaytaEraantyneetLaskut();

// After every ledger write from a window: every open ledger window read
// again in its place (avoimetikkunat.h) and the open-invoices view built
// when it is not open; by kohde, "Kaikki" re-queries frmKaikki and brings it
// forward, "Erääntyneet" and "Myöhässä maksetut" build their view when it is
// not open (the latter asks its period). frmAvoimetPerPvm, a past date's
// snapshot, is unloaded. The window active before stays active.
void UudistaNakyvatTiedot(const QString& kohde);

// The hit chosen in the common search's hit list: moves KortistoRs (the
// searching window's record set) to the hit's row by HakuKonteksti.
// `osuma` stands on the chosen hit.
void SiirryHakutulokseen(const jet::Recordset& osuma);

// The ledger's today, KÄSITTELYPÄIVÄ of rsperus.oma.
QString Kasittelypaiva();

// Fills the ledger views' hooks.
void se_KytkeReskontranakymat();

} // namespace kolvek
