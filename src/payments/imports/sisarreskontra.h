#pragma once
// The sibling program's ledger file (*.rek) added to the ledger.

namespace kolvek {

// "Yhdistä &Pindera-reskontra...": asks for the sibling program's ledger
// file and adds each of its records as a new row of Reskontra, all in one
// transaction: an error adds nothing (reported). A trailing record shorter
// than a whole one is not read. Rows already in the ledger are never joined:
// an invoice's rows share an identifier only with rows of the same import.
// Refreshes the open-invoices view; no message. Fills the hook
// YhdistaPinderaReskontra.
void YhdistaPinderaReskontraNyt();

// Fills the ledger main window's hook of the import.
void se_KytkeSisarreskontra();

} // namespace kolvek
