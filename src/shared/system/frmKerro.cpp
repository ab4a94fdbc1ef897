/*
 * Sets up a status window without a close button.
 */
#include "shared/system/frmKerro.h"

#include "platform/forms/basiccontrols.h"

namespace kolvek {

frmKerro::frmKerro() : Form(QStringLiteral("frmKerro"))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setClientSize(5400, 1200);
    lblTeksti = new forms::Label(this, QStringLiteral("lblTeksti"));
    lblTeksti->setAlignment(2); // centred
    // Leaves 240 twips on each side: 240 + 4920 + 240 = 5400.
    lblTeksti->move(240, 240, 4920, 720);
}

} // namespace kolvek
