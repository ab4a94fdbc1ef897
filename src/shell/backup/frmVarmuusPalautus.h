#pragma once
// "Varmuuskopion palautus": which parts of a diskette backup to restore.
// Nothing shows it yet; its buttons set Peruttu and hide it.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVarmuusPalautus : public forms::Form {
public:
    frmVarmuusPalautus();

    forms::Frame* fraPalautettavat;
    forms::CheckBox* chkZeb;
    forms::CheckBox* chkZoc;
    forms::CheckBox* chkZup;
    forms::CheckBox* chkOma;
    forms::CheckBox* chkLom;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
