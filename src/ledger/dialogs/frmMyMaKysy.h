#pragma once
// "Asiakkaan myöhässä maksetut": a customer number and a period; "&OK"
// (both dates required) hides the dialog and shows that customer's late
// payments of the period. Hidden, not unloaded, so the values typed stay
// for the next time within the run.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmMyMaKysy : public forms::Form {
    Q_OBJECT

public:
    frmMyMaKysy();

    forms::Label* lblAsno;
    forms::TextBox* txtAsno;
    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
