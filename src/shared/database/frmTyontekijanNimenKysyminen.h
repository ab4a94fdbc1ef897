#pragma once
// Whether the employee name of the work-session stamp is asked at every
// start; kept in "ttkysymi.oma" as the window's saved state.

#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
class Label;
} // namespace forms

namespace kolvek {

class frmTyontekijanNimenKysyminen : public forms::Form {
    Q_OBJECT

public:
    frmTyontekijanNimenKysyminen();

    forms::Label* Label1;
    forms::CheckBox* chkKysyAinaUudelleen;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
