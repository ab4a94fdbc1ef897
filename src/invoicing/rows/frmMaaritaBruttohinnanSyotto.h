#pragma once
// "Yhteishinnan syötön määritys": whether a typed row sum changes the
// row's unit price or its discount. Kept in the company folder's
// maarbrsy.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaBruttohinnanSyotto : public forms::Form {
public:
    frmMaaritaBruttohinnanSyotto();

    forms::Frame* Frame1;
    forms::OptionButton* optAhinta;
    forms::OptionButton* optAlennus;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaMaaritaBruttohinnanSyotto.
void NaytaMaaritaBruttohinnanSyottoNyt();

} // namespace kolvek
