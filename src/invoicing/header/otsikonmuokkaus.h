#pragma once
// What an edit of the invoice window's header does: the checks of the
// document header grid, what its edited cells trigger (due date, payment
// term, reference number, totals), the switch between invoice, receipt,
// order and delivery note, the two buttons that clear an address and the
// button that stores the customer memo into the card.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

class frmLasku;

// Whether the typed text may stand in row `rivi` of the document header:
// a receipt's number ends in an upper-case "K", another document's number
// is plain digits (its own numeric value written back), each a number of
// at most 15 digits (laskettavanumero.h), the date is a date,
// the due date is a date or blank, the cash-discount rows 7 and 8 take
// nothing; the other rows take anything.
bool fe_Ots1ArvoKelpaa(int rivi, const QString& teksti, bool kuitti);

// The grids' edit events of frmLasku. A payment term "#<code>" becomes the
// code's text in Maksuehdot; "#" alone or a code with no row leaves the term
// and the due date empty, as an empty term does.
void grdOts1_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peruuta);
void grdOts1_AfterColUpdate(int sarake);
void grdOts2_AfterColUpdate(int sarake);
// A discount typed into the percent or the amount row that would take the
// discount or the totals past what the program holds as money is refused.
void grdSummat_BeforeColUpdate(int sarake, const vb::Variant& vanhaArvo, int& peruuta);
void grdSummat_AfterColUpdate(int sarake);

// The type buttons' clicks; nothing while code sets the buttons.
void optLasku_Click();
void optKuitti_Click();
void optTilaus_Click();
void optLahete_Click();

// The payment-term text of a code in the customer card file's Maksuehdot;
// "" when no row has that code.
QString fe_MaksuehtoKoodista(const QString& koodi);

// Connects the events above to the window's controls; the window's
// constructor calls it.
void se_KytkeOtsikonTapahtumat(frmLasku& lasku);

} // namespace kolvek
