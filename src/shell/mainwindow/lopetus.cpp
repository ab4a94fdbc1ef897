/*
 * Asks for confirmation, then ends the program in a fixed order: the session stamp, the two state
 * flags, the main window's unload, the company list's lock and last the End call.
 */
#include "shell/mainwindow/lopetus.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/lockfile.h"
#include "shared/database/aikaleima.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

void Lopeta()
{
    suojattu(7420, "frmMDI", "Lopeta", OsoitinPalautetaan, [] {
        if (forms::MsgBox(QStringLiteral("Lopetetaanko Kolvek Laskutus?"), forms::vbYesNo) != forms::vbYes)
            return;
        const forms::Form* aktiivinen = forms::activeForm();
        // No active form still ends the stamp; only the company list in front skips it.
        if (!aktiivinen || aktiivinen->name() != QLatin1String("frmYritykset"))
            se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
        PoistutaanTietokannasta = -1;
        OhjelmaJatkuu = -1;
        if (forms::Form* paaikkuna = forms::findForm(QStringLiteral("frmMDI")))
            forms::Unload(paaikkuna);
        // End skips every unload: the company list's lock goes here.
        YritysluettelonLukko.reset();
        forms::End();
    });
}

} // namespace kolvek
