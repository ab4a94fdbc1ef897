#pragma once
// "Nollaa varasto": which stock and sales columns of every product are set
// to 0. The dialog only hides itself, so its ticks hold for the next use in
// the same run; they are never stored.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmNollaaVarasto : public forms::Form {
public:
    frmNollaaVarasto();

    forms::Label* lblOhje;
    forms::Frame* Frame1;
    forms::CheckBox* chkVarastossaKpl;
    forms::CheckBox* chkOstettuKpl;
    forms::CheckBox* chkOstettu;
    forms::CheckBox* chkMyytyKpl;
    forms::CheckBox* chkMyyty;
    forms::CheckBox* chkTulossaKpl;
    forms::CheckBox* chkMenossaKpl;
    forms::CheckBox* chkLaskuttamattaKpl;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
