#pragma once
// "Toimitusosoitteen haun määritys": whether the customer look-up of
// invoice entry fetches the delivery customer from the billing customer's
// card and the other way round, and whether a customer that delivers to
// itself is made the delivery customer with its billing customer looked
// up. Kept in the company folder's toimos.oma; all three are ticked until
// the dialog is first saved.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmToimitusosoite : public forms::Form {
public:
    frmToimitusosoite();

    forms::CheckBox* chkPidaToimitusosoitteena;
    forms::Frame* Frame1;
    forms::CheckBox* chkHaeLaskOs;
    forms::CheckBox* chkHaeToimOs;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
