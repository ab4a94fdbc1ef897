#pragma once
// "Tulostetaanko nollalaskut päiväkirjoihin?": whether the invoicing
// journals post invoices whose total is zero. Kept in nollapvk.oma in the
// company folder.

#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
} // namespace forms

namespace kolvek {

class frmMaaritaNollatPaivakirjoihin : public forms::Form {
public:
    frmMaaritaNollatPaivakirjoihin();

    forms::CheckBox* chkNollatPaivakirjoihin;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally (the settings menu's "Nollalaskut päiväkirjoihin...").
void NaytaMaaritaNollatPaivakirjoihinNyt();
// The saved choice: are zero invoices posted.
bool fe_NollatPaivakirjoihin();

} // namespace kolvek
