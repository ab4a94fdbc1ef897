#pragma once
// The main password alone: a reduced form of frmSalaAsetus that nothing in
// the program opens. Shown modally; the boxes are masked.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSalaAsetusPerus : public forms::Form {
    Q_OBJECT

public:
    frmSalaAsetusPerus();

    forms::TextBox* txtVanha;
    forms::TextBox* txtUusi1;
    forms::TextBox* txtUusi2;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
