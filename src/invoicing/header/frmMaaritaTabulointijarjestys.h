#pragma once
// "Määritä tabulointijärjestys": whether the cursor goes from the billing
// address to the delivery customer and address before the other header
// fields of invoice entry. Kept in the company folder's maartab.oma; the
// invoice window's load reads the dialog's check box, which loads it
// hidden.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaTabulointijarjestys : public forms::Form {
public:
    frmMaaritaTabulointijarjestys();

    forms::CheckBox* chkToimOs;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The invoice window's tab order by the dialog's choice: the delivery
// customer box and grid at 2 and 3, or at 36 and 37 after the other
// header fields.
void AsetaTabulointijarjestys();

} // namespace kolvek
