// The login prompt: what it shows, and that the typed password is masked.

#include "shell/startup/frmSalasana.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

#include <QImage>
#include <QLineEdit>

using namespace kolvek;

namespace {

// Fetches the login form, checks its captions and that the editor behind the password box hides
// what is typed, then shows the form with text in it and checks that a readable picture of it was
// saved.
class Salasanakehote : public testtuki::OhjelmaTesti {};

TEST_F(Salasanakehote, ThePasswordBoxIsMasked)
{
    frmSalasana& f = forms::get<frmSalasana>();
    EXPECT_EQ(f.caption(), QStringLiteral("KOLVEK LASKUTUS"));
    EXPECT_EQ(f.Label1->caption(), QStringLiteral("Salasana"));
    EXPECT_EQ(f.cmdOK->caption(), QStringLiteral("&OK"));
    const auto* muokkain = qobject_cast<QLineEdit*>(f.txtSalasana->editor());
    ASSERT_NE(muokkain, nullptr);
    EXPECT_EQ(muokkain->echoMode(), QLineEdit::Password);

    f.txtSalasana->setText(QStringLiteral("salaista"));
    f.Show();
    const QString kuva = tilapaisKansio() + QStringLiteral("frmSalasana.png");
    ASSERT_TRUE(forms::seams::screenshot(&f, kuva));
    // Setting the variable saves a second picture in the folder it names; the test's outcome rests
    // on the first one alone.
    if (qEnvironmentVariableIsSet("KOLVEK_KUVAKANSIO"))
        forms::seams::screenshot(&f, qEnvironmentVariable("KOLVEK_KUVAKANSIO") + QStringLiteral("/frmSalasana.png"));
    EXPECT_FALSE(QImage(kuva).isNull());
}

} // namespace
