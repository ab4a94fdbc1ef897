#pragma once
// "Valitse pankki": the bank whose default folder the file dialog opens.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class ListBox;
} // namespace forms

namespace kolvek {

class frmValitsePankki : public forms::Form {
public:
    frmValitsePankki();

    forms::ListBox* lstPankit;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
