#pragma once
// "Tarrat": how many labels a sheet holds across and down, then the
// register's address labels (AkTarrat). Stays loaded after "&OK", so the
// next opening shows the numbers last used.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmTarrat : public forms::Form {
public:
    frmTarrat();

    forms::Label* lblOhje;
    forms::Label* lblSaroja;
    forms::TextBox* txtSaroja;
    forms::Label* lblRiveja;
    forms::TextBox* txtRiveja;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// "&Tarrat...": the dialog, modal, for the rows of that window
// ("frmRajattu" or "frmRivitila"), which the dialog keeps as its Tag.
void NaytaTarratNyt(const QString& tarrojenLahde);

} // namespace kolvek
