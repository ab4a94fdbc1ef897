#pragma once
// The row grid of the invoice window: the checks before a cell is stored,
// the look-up and computation after it, the keys, the row counter, and the
// commands that insert, delete and prepend rows. Tab and Shift+Tab move from
// cell to cell and on over the row ends (Ctrl+Tab leaves the grid); Enter
// or Right in a row's last cell begins the next row as the key goes down.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

class frmLasku;

// Connects the row grid's and its Data control's events to the handlers
// below (from frmLasku's constructor).
void KytkeTuoteriviGridi(frmLasku& lasku);

void grdTuoterivit_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peru);
void grdTuoterivit_AfterColUpdate(int sarake);
void grdTuoterivit_KeyDown(int& nappain, int vaihto);
void grdTuoterivit_KeyUp(int& nappain, int vaihto);
void datTuoterivit_Reposition();

// Whether a typed number cell holds only digits, ",", "." and "-".
bool fe_OnkoRivinLukuKelvollinen(const QString& teksti);
// " rivi: <position> / <count> " of the row record set.
QString TuoterivinLaskuri();

// "&Lisää eteen tuoterivi": an empty row before the current one.
void LisaaEteenTuoteriviNyt();
// "&Poista tuoterivi": the current row deleted.
void mnuMuokkaaPoistaTuoterivi_Click();
// The first row naming the order ("Tilaus ") or delivery note ("Lähete ")
// the document was made from, when tilahriv.oma asks for it.
void LisaaEkaksiTuoteriviNyt(const QString& teksti);

// Fills the hooks of the edit menu's row commands and the product pick
// list's Data control, which the look-ups search.
void se_KytkeTuoterivit();

} // namespace kolvek
