// The basic password dialog: it changes the main password only.

#include "shell/startup/frmSalaAsetusPerus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shell/startup/salasanatesti.h"

using namespace kolvek;

namespace {

// Runs the basic password dialog through a wrong old password, two differing new ones and an
// accepted change, then logs in with the result. The other password files are compared with their
// earlier content to show that they stay untouched.
class Perussalasanadialogi : public testtuki::SalasanaTesti {};

TEST_F(Perussalasanadialogi, TheDialogChangesOnlyTheMainPassword)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("1"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    // Kept as raw bytes, so even a rewrite in another form would show.
    const QByteArray kakkonen = lueTiedosto(tiedosto(VaihtoehtoinenSalasanatiedosto));
    auto aja = [](const QString& vanha, const QString& u1, const QString& u2) {
        // The values are captured by copy, and the driver must be set before Show, which returns
        // only when the dialog is closed.
        forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [=](forms::Form& f) {
            auto& d = static_cast<frmSalaAsetusPerus&>(f);
            d.txtVanha->setText(vanha);
            d.txtUusi1->setText(u1);
            d.txtUusi2->setText(u2);
            d.cmdOK->press();
            // A refused entry keeps the form alive and needs Cancel; an accepted one has already
            // removed it.
            if (forms::findForm(QStringLiteral("frmSalaAsetusPerus")))
                d.cmdPeruuta->press();
        });
        forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);
    };
    forms::seams::expectMessage(QStringLiteral("Syötä vanha salasana oikein!"));
    aja(QStringLiteral("väärä"), QStringLiteral("a"), QStringLiteral("a"));
    forms::seams::expectMessage(QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!"));
    aja(QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("b"));
    // No message is expected this time, as the entry is valid.
    aja(QStringLiteral("vanha"), QStringLiteral("uusin"), QStringLiteral("uusin"));

    EXPECT_EQ(lueTiedosto(tiedosto(VaihtoehtoinenSalasanatiedosto)), kakkonen);
    EXPECT_EQ(lueTiedosto(tiedosto(TilastoSallittuTiedosto)), QByteArray("1\r\n"));
    EXPECT_TRUE(kirjaudu(QStringLiteral("uusin")));
    // -1 stands for full rights, so the new password counts as the main one.
    EXPECT_EQ(Kayttooikeus, -1);
}

} // namespace
