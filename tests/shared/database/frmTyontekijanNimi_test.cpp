// The employee-name dialog of the work-session stamp: what it shows and
// what it keeps in the workstation's ttnimi.oma.

#include "shared/database/frmTyontekijanNimi.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

class Tyontekijannimi : public testtuki::OhjelmaTesti {
protected:
    QString nimitiedosto() const { return asemaKansio() + QStringLiteral("kolvekts/ttnimi.oma"); }
};

TEST_F(Tyontekijannimi, OkSavesTheNameInAFolderMadeForItAndCancelKeepsTheOldOne)
{
    // The name dialog makes the folder when it is missing.
    forms::seams::setModalDriver(QStringLiteral("frmTyontekijanNimi"), [](forms::Form& f) {
        auto& d = static_cast<frmTyontekijanNimi&>(f);
        EXPECT_EQ(d.txtTyontekijanNimi->text(), QString());
        d.txtTyontekijanNimi->setText(QStringLiteral("Äijä"));
        d.cmdOK->press();
    });
    forms::get<frmTyontekijanNimi>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(nimitiedosto()), QByteArray("\xC4ij\xE4\r\n"));

    forms::seams::setModalDriver(QStringLiteral("frmTyontekijanNimi"), [](forms::Form& f) {
        auto& d = static_cast<frmTyontekijanNimi&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("Aikaleiman työntekijännimen syöttäminen"));
        EXPECT_EQ(d.txtTyontekijanNimi->text(), QStringLiteral("Äijä"));
        d.txtTyontekijanNimi->setText(QStringLiteral("ei tallennu"));
        d.cmdPeruuta->press();
    });
    forms::get<frmTyontekijanNimi>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(nimitiedosto()), QByteArray("\xC4ij\xE4\r\n"));
}

} // namespace
