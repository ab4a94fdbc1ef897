#pragma once
// "Suorituspäiväkirja": the period, the two accounts, the voucher type and
// the path of the payment journal. Hidden, not unloaded, on "&OK" and
// "&Peruuta"; its state lives in suorpvk.oma in the company folder, but the
// path is proposed anew each time it loads.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSuoritusPvk : public forms::Form {
public:
    frmSuoritusPvk();
    ~frmSuoritusPvk() override;

    forms::TextBox* txtAlkaen;
    forms::TextBox* txtPaattyen;
    forms::TextBox* txtMyyntisaamiset;
    forms::TextBox* txtSaadutEnnakot;
    forms::TextBox* txtTositelaji;
    forms::TextBox* txtPolku;
    forms::Label* lblPolku;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void txtPolku_Change();
    void txtAlkaen_LostFocus();
    void txtPaattyen_LostFocus();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The proposed path: the company folder and "_siirto2.zam", the file name
// part in lower case. Only the name is lowered: on a case-sensitive disk a
// lowered folder would be another folder.
QString fe_SuoritusPvkOletuspolku();

} // namespace kolvek
