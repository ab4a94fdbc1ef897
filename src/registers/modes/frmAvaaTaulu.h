#pragma once
// "Avaa kortisto": which table of the chosen card file the register shows.
// "&OK" (or a double click on the list) takes the table into use;
// "&Peruuta" leaves no card file open.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmAvaaTaulu : public forms::Form {
public:
    frmAvaaTaulu();

    forms::Label* Label1;
    forms::ListBox* lstTaulut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
