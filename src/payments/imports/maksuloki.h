#pragma once
// "Tuo suoritukset kirjanpidosta", the hidden first item of the ledger main
// window's "&Tiedosto": the payments of a bookkeeping program's journal
// (table pvk10_koe) booked on the window's open invoices. An invoice open
// with exactly the amount paid is booked as a full payment, as the payment
// window proposes it; every other one goes to the log.

#include <QString>

namespace kolvek {

// The journal database read: "kirjanpito.zam" in the company folder, where
// the user puts the bookkeeping program's file.
QString MaksulokinKirjanpito();
// The log, rewritten by every run: "suorlog.txt" in the company folder.
QString MaksulokinRaportti();

// The run over the journal's rows in the table's order (fills the hook
// TuoMaksuloki). Each invoice number is looked up in frmAvoimetLaskut's
// list (its first row of that number becomes current); a matching one is
// booked in a transaction of its own with the row's open amount, the
// ledger's KÄSITTELYPÄIVÄ, MAKSUTILI and the next voucher, after the row
// has been read again inside the transaction (still open, the same
// amount). A booking that fails is reported and logged, and the run goes
// on. The list is rebuilt after the run when anything was booked. One run
// at a time in a company folder: a second workstation is told and nothing
// is done.
void TuoMaksulokiNyt();

// Fills the hook TuoMaksuloki.
void se_KytkeMaksuloki();

} // namespace kolvek
