#pragma once
// "Loppusumman tulostumisen määritys": whether the giro part leaves its
// amount box empty, kept in loppusum.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmLoppusummanTulostuminen : public forms::Form {
public:
    frmLoppusummanTulostuminen();

    forms::CheckBox* chkEiLoppusummaa;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
