#pragma once
// "Tulostimen kysyminen": whether the printer dialog comes up before every
// paper printout. The choice is kept in the program folder's kysytulo.oma,
// so it holds for every company; the print job start reads it. Below the
// box stand the printers the dialog offers, the PDF printer by its Finnish
// name with the folder its files go to.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmTulostimenKysyminen : public forms::Form {
public:
    frmTulostimenKysyminen();

    forms::CheckBox* chkKysyTulostin;
    forms::Label* lblTulostimet;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
