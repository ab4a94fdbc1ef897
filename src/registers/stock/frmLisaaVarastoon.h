#pragma once
// "Lisätään tuotetta": a purchase of one product into stock. The caller
// sets the Tag to the product number, the caption to the product, and the
// Data control's record set to the register's record set, then shows it
// modally. A typed number, or a column of the card before or after the
// purchase, past what the program holds as money is told in a box and
// nothing is written (fe_OstonRajavirhe); the dialog stays.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmLisaaVarastoon : public forms::Form {
public:
    frmLisaaVarastoon();

    forms::Label* lblKpl;
    forms::TextBox* txtKpl;
    forms::Label* lblKplHinta;
    forms::TextBox* txtKplHinta;
    forms::Label* lblYhthinta;
    forms::TextBox* txtYhthinta;
    forms::CommandButton* cmdOk;
    forms::CommandButton* cmdPeruuta;
    forms::DataControl* dat;

private:
    void Form_Load() override;
    void cmdOk_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
