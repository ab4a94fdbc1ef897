#pragma once
// The workstation's employee name for the work-session stamp; "&OK" writes
// it into "ttnimi.oma".

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmTyontekijanNimi : public forms::Form {
    Q_OBJECT

public:
    frmTyontekijanNimi();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::TextBox* txtTyontekijanNimi;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
