#pragma once
// "Moniportainen rivialennus": the row discount taken from steps such as
// "50% 4% 3%" written in one of the row's columns. Kept in the company
// folder's monipale.oma; the dialog stays loaded after its OK, and the row
// arithmetic reads its controls.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmPorrasAle : public forms::Form {
public:
    frmPorrasAle();

    forms::CheckBox* chkLaske;
    forms::Label* lblKentta;
    forms::ComboBox* lstKentta;
    forms::Label* lblDesimaalit;
    forms::TextBox* txtDesimaalit;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaPorrasAle.
void NaytaPorrasAleNyt();

} // namespace kolvek
