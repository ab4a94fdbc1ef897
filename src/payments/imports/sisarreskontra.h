#pragma once
// The sibling program's ledger file (*.rek) added to the ledger.

namespace kolvek {

// "Yhdistä &Pindera-reskontra...": asks for the sibling program's ledger
// file and adds each of its records as a new row of Reskontra, all in one
// transaction: an error adds nothing (reported). A file that is not the
// header and whole records (a DOS end-of-file mark may follow them) is
// refused with a message naming the short record, and one with an amount
// beyond any number ("1E+309") or past what the program holds as money
// (SuurinRahamaara: "1E300", "9.9E307") with a message naming its record
// and field; nothing is added.
// Rows already in the ledger are never joined: an invoice's rows share an
// identifier only with rows of the same import. Refreshes the
// open-invoices view; no message after an import. Fills the hook
// YhdistaPinderaReskontra.
void YhdistaPinderaReskontraNyt();

// Fills the ledger main window's hook of the import.
void se_KytkeSisarreskontra();

} // namespace kolvek
