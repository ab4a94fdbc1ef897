#pragma once
// "Netto-a-hinnan määritys": the unit price without VAT written as text
// into a column of each computed row, with its decimals. Kept in the
// company folder's ntoahin.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmNettoAhinta : public forms::Form {
public:
    frmNettoAhinta();

    forms::CheckBox* chkLaske;
    forms::ComboBox* lstKentta;
    forms::Label* lblDesim;
    forms::TextBox* txtDesim;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaNettoAhinta.
void NaytaNettoAhintaNyt();

} // namespace kolvek
