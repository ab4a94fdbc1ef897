#pragma once
// The allocation proposal of the reference payments: each payment of KTL
// finds its open ledger row (one snapshot of the ledger, looked up by
// reference) and is divided into paid, cash discount, interest, collection
// fee, advance and what stays open. The matched ledger row's identifier
// (Reskontratunniste) is carried in the proposal, so the booking can find
// the invoice (Laskuntunniste) and its current open row.

#include <QString>

namespace kolvek {

// The normal mode. Reads the option chkYlimenevaYlikoroksi. False after
// a reported error (the rows proposed so far keep their values).
bool PaivitaKTLapu();

// Customer-specific references: exact amounts only, each ledger row once,
// the rest moved to Löytymättömät.
bool PaivitaKTLapuAsiakaskohtainenViitenumero();

// Moves the later payments of a repeated reference into "tupla" + n + ".tmp"
// beside the work database (path left in KTLtuplaDB). No step of the run
// calls it.
bool EriytaTuplatapahtumat();

} // namespace kolvek
