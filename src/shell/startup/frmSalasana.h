#pragma once
// The password prompt of the login. "&OK" hides the window; the login reads
// the text box afterwards. The typed characters are masked.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSalasana : public forms::Form {
    Q_OBJECT

public:
    frmSalasana();

    forms::Label* Label1;
    forms::TextBox* txtSalasana;
    forms::CommandButton* cmdOK;

private:
    void cmdOK_Click();
};

} // namespace kolvek
