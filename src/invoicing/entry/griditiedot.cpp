/*
 * Commits what is still being typed in the invoice window's header grids by walking the focus
 * through them, so that the header arrays are up to date for the caller.
 */
#include "invoicing/entry/griditiedot.h"

#include "invoicing/entry/frmLasku.h"
#include "platform/forms/application.h"
#include "shared/errors/virhesuoja.h"

namespace kolvek {

void GlobVarmistaGriditiedot()
{
    suojattu(4720, "frmLasku", "GlobVarmistaGriditiedot", OsoitinPalautetaan, [] {
        // Looks for a loaded window only; forms::get would load one.
        auto* lasku = static_cast<frmLasku*>(forms::findForm(QStringLiteral("frmLasku")));
        if (!lasku)
            return;
        // Showing a shown child window makes it the active one.
        if (lasku->isVisible())
            lasku->Show();
        for (forms::UnboundGrid* gridi : {lasku->grdLaskOs, lasku->grdToimOs, lasku->grdOts1, lasku->grdOts2,
                                          lasku->grdOts3, lasku->grdOts4}) {
            // A grid in a hidden panel is passed over and not given the focus, as with the extra
            // fields when they are hidden.
            if (!gridi->isVisibleTo(lasku))
                continue;
            gridi->setFocus();
            gridi->Update();
            if (gridi == lasku->grdToimOs)
                forms::DoEvents();
        }
    });
}

} // namespace kolvek
