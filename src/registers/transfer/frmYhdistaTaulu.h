#pragma once
// "Yhdistä kortisto": which table of the chosen card file is merged into the
// register. "&OK" keeps the table's name in YhdistettavaTaulu, "&Peruuta"
// leaves it empty; either hides the dialog.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmYhdistaTaulu : public forms::Form {
public:
    frmYhdistaTaulu();

    forms::Label* Label1;
    forms::ListBox* lstTaulut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
