#include "shell/companies/frmKorjataanTunnisteita.h"

#include "platform/forms/basiccontrols.h"

namespace kolvek {

frmKorjataanTunnisteita::frmKorjataanTunnisteita() : Form(QStringLiteral("frmKorjataanTunnisteita"))
{
    setCaption(QStringLiteral("Korjataan tunnisteita"));
    // The run holds the program until it ends: nothing to close meanwhile.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setClientSize(4800, 1500);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral("Korjataan tunnisteita, odota ..."));
    lblOhje->move(240, 240, 4320, 360);
    lblLaskuri = new forms::Label(this, QStringLiteral("lblLaskuri"));
    lblLaskuri->move(240, 720, 4320, 360);
}

} // namespace kolvek
