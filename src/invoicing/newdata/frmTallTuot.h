#pragma once
// Whether a saved document adds its unknown products to the product card file; kept in the company folder's talltuot.oma. Designed ticked: only a stored "0" turns it off.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmTallTuot : public forms::Form {
public:
    frmTallTuot();

    forms::CheckBox* chkTallenna;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
