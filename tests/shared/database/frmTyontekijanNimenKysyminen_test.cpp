// The dialog that decides whether the employee name of the work-session
// stamp is asked at every start, kept in the workstation's ttkysymi.oma.

#include "shared/database/frmTyontekijanNimenKysyminen.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

class Tyontekijannimenkysyminen : public testtuki::OhjelmaTesti {};

TEST_F(Tyontekijannimenkysyminen, OkSavesTheChoiceAndTheDialogOpensWithIt)
{
    forms::seams::setModalDriver(QStringLiteral("frmTyontekijanNimenKysyminen"), [](forms::Form& f) {
        auto& d = static_cast<frmTyontekijanNimenKysyminen&>(f);
        EXPECT_EQ(d.chkKysyAinaUudelleen->value(), 0);
        d.chkKysyAinaUudelleen->setValue(1);
        d.cmdOK->press();
    });
    forms::get<frmTyontekijanNimenKysyminen>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(asemaKansio() + QStringLiteral("kolvekts/ttkysymi.oma")),
              QByteArray("chkKysyAinaUudelleen = 1\r\n"));
    EXPECT_EQ(forms::get<frmTyontekijanNimenKysyminen>().chkKysyAinaUudelleen->value(), 1);
}

} // namespace
