#pragma once
// "Varmuuskopioinnin määritys": whether the backup offer is made when an
// open billing database is left (varmuus.oma of the program folder).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaVarmuus : public forms::Form {
public:
    frmMaaritaVarmuus();

    forms::CheckBox* chkKysyVarmuus;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The dialog, modal. Fills the hook MaaritaVarmuuskopiointi.
void MaaritaVarmuuskopiointiNyt();

} // namespace kolvek
