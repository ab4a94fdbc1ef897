#pragma once
// "Kursorin asetukset": where the cursor stands when invoice entry starts a
// new invoice. The choice is kept in the company folder's kursori.oma and
// read by invoice entry.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmKursori : public forms::Form {
public:
    frmKursori();

    forms::Frame* Frame1;
    forms::OptionButton* optLaskOs;
    forms::OptionButton* optAsno;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
