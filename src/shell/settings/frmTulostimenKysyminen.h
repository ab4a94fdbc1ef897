#pragma once
// "Tulostimen kysyminen": whether the printer dialog comes up before every
// paper printout. The choice is kept in the program folder's kysytulo.oma,
// so it holds for every company; the print job start reads it.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmTulostimenKysyminen : public forms::Form {
public:
    frmTulostimenKysyminen();

    forms::CheckBox* chkKysyTulostin;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
