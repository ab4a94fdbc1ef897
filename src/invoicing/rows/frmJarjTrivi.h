#pragma once
// "Järjestä tuoterivit": the rows of the document being entered put into
// the order of one field, rising or falling.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmJarjTrivi : public forms::Form {
public:
    frmJarjTrivi();

    forms::Label* Label1;
    forms::ComboBox* lstKentat;
    forms::Frame* Frame1;
    forms::OptionButton* optNouseva;
    forms::OptionButton* optLaskeva;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
