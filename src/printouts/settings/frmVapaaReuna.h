#pragma once
// "Vapaan tekstin aloituskohta": where text-only document rows start,
// kept in vapaa.oma ("True": the left edge).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVapaaReuna : public forms::Form {
public:
    frmVapaaReuna();

    forms::OptionButton* optVasen;
    forms::OptionButton* optNimike;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Free text starts at the left edge (vapaa.oma holds "True").
bool fe_VapaaTekstiVasemmalta();

} // namespace kolvek
