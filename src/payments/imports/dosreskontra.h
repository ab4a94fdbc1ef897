#pragma once
// The DOS ledger's two fixed-column text files added to the ledger of
// ReskontraTietokanta: the open items (.res) as open invoices, the paid
// items (.mak) as paid invoices with their payments. Rows are only added;
// nothing is compared with the rows already there.
//
// A file goes in whole or not at all: every row, its identifiers and the
// paid items' voucher numbers are taken in one write transaction, and
// "suortosn.oma" gets the last voucher number used after the commit. An
// amount column that does not hold a whole amount (a line cut short, or
// anything but digits, blanks between thousands, a sign and decimals), or
// an invoice number beyond any number ("1E+309"), refuses the file before
// anything is written, with a message naming its line and column. So no
// amount past what the program holds as money comes in: nine columns of
// digits hold at most 999 999 999, and "1E300" is no whole amount.
//
// The dates are taken as their 8 characters stand (the DOS program wrote
// dd.mm.yy); a blank line and anything after a DOS end-of-file mark (^Z)
// carry no item.

namespace kolvek {

// File › "Yhdistä DOS-&avoimet (.res)..." of frmAvoimetLaskut.
void mnuTiedostoYhdistaDOSres_Click();
// File › "Yhdistä DOS-&maksetut (.mak)..." of frmAvoimetLaskut.
void mnuTiedostoYhdistaDOSmak_Click();

// Fills the hooks YhdistaDOSres and YhdistaDOSmak.
void se_KytkeDOSreskontra();

} // namespace kolvek
