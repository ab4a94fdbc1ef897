#pragma once
// Values still being typed in the invoice window's header grids.

namespace kolvek {

// Makes frmLasku the active window and commits the edit pending in each of
// its header grids (grdLaskOs, grdToimOs, grdOts1 .. grdOts4; the last two
// only while shown), giving each the focus in turn. Nothing happens when the
// window is not loaded.
void GlobVarmistaGriditiedot();

} // namespace kolvek
