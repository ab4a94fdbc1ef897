#pragma once
// "Varaston vähentäminen": which document kind takes goods out of stock.
// The choice is kept in the company folder's varavahe.oma and read by the
// counters.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVarastonVahentaminen : public forms::Form {
public:
    frmVarastonVahentaminen();

    forms::Frame* Frame1;
    forms::OptionButton* optLaskusta;
    forms::OptionButton* optLahetteesta;
    forms::OptionButton* optTilauksesta;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
