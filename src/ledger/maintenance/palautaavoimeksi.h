#pragma once
// Reopening a paid invoice: its payments undone on the billing database
// LaskutusTietokannanPolku, all in one transaction. The payment vouchers of
// other invoices keep their numbers and suortosn.oma is not touched: numbers
// already handed to bookkeeping must not move, and the reopened invoice's own
// numbers just stay unused.

#include <QString>
#include <functional>

namespace kolvek {

// The dialog's list: every partly or fully paid invoice row, newest first.
QString fe_PalautaAvoimeksiKysely();

// The invoice's history rows deleted and its current row back in state "1"
// with nothing paid. Asks first, naming the invoice and the total of the
// payments removed; an invoice settled with an advance payment or a credit
// note asks once more (No the default in both). Then frmKaikki is unloaded
// and the other ledger windows read again. True when the invoice was
// reopened.
bool PalautaAvoimeksiLasku(const QString& laskuntunniste);

// frmPalautaAvoimeksi modal (fills the hook NaytaPalautaAvoimeksi).
void NaytaPalautaAvoimeksiNyt();

// Fills the hook NaytaPalautaAvoimeksi.
void se_KytkePalautaAvoimeksi();

// Test seam: called with the name of each step right after it is written
// inside the transaction; an error thrown there undoes the reopening.
void se_AsetaPalautuksenKuuntelija(std::function<void(const QString& vaihe)> kuuntelija);

} // namespace kolvek
