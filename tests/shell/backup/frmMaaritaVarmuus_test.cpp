// "Varmuuskopioinnin määritys": the offer's switch in varmuus.oma.

#include "shell/backup/frmMaaritaVarmuus.h"

#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shell/backup/varmuustarjous.h"
#include "support/ohjelmatesti.h"

#include <QFileInfo>
#include <functional>

using namespace kolvek;

namespace {

// Checks how the tick box of the backup offer and the one line of varmuus.oma follow each other:
// no file means ticked, "ei" means clear, and OK writes "ei" or "kyllä" by the box. Each opening
// goes through MaaritaVarmuuskopiointiNyt with a driver that notes the box before the test touches
// it. OK and Cancel both unload the dialog, so a second opening reads the file again.
class MaaritaVarmuus : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }

    // The dialog shown as the company list shows it, driven by `aja`; what
    // the box showed when it opened.
    int nayta(const std::function<void(frmMaaritaVarmuus&)>& aja)
    {
        // Neither 0 nor 1, so a driver that never ran cannot pass for a clear or a ticked box.
        int alussa = -1;
        forms::seams::setModalDriver(QStringLiteral("frmMaaritaVarmuus"), [&](forms::Form& f) {
            auto& d = static_cast<frmMaaritaVarmuus&>(f);
            alussa = d.chkKysyVarmuus->value();
            if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("levyke")); !kuvat.isEmpty())
                forms::seams::screenshot(&d, kuvat + QStringLiteral("frmMaaritaVarmuus.png"));
            aja(d);
        });
        MaaritaVarmuuskopiointiNyt();
        return alussa;
    }
};

TEST_F(MaaritaVarmuus, WithoutTheFileTheBoxIsTickedAndOkClearWritesEi)
{
    // The returned 1 is the state before the driver clears the box: the offer is on when nothing
    // has been saved.
    EXPECT_EQ(nayta([](frmMaaritaVarmuus& d) {
                  EXPECT_EQ(d.caption(), QStringLiteral("Varmuuskopioinnin määritys"));
                  EXPECT_EQ(d.chkKysyVarmuus->caption(), QStringLiteral("kysy varmuuskopio aina lopetettaessa"));
                  d.chkKysyVarmuus->setValue(0);
                  d.cmdOK->press();
              }),
              1);
    // The file holds a word, not the number of the tick box.
    EXPECT_EQ(fe_LueYksiRivi(fe_VarmuusTiedosto()), QStringLiteral("ei"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaVarmuus")), nullptr);

    // Shown again it reads the file: clear, and ticked it writes "kyllä".
    EXPECT_EQ(nayta([](frmMaaritaVarmuus& d) {
                  d.chkKysyVarmuus->setValue(1);
                  d.cmdOK->press();
              }),
              0);
    EXPECT_EQ(fe_LueYksiRivi(fe_VarmuusTiedosto()), QStringLiteral("kyllä"));
}

TEST_F(MaaritaVarmuus, CancelWritesNothing)
{
    nayta([](frmMaaritaVarmuus& d) {
        d.chkKysyVarmuus->setValue(0);
        d.cmdPeruuta->press();
    });
    // The box was cleared before Cancel. The missing file shows that the change was dropped and
    // the offer stays ticked by default.
    EXPECT_FALSE(QFileInfo::exists(fe_VarmuusTiedosto()));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaVarmuus")), nullptr);
}

} // namespace
