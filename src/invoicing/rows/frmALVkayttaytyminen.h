#pragma once
// "Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen": whether a row
// without a product number gets the default VAT rate and unit or zero and
// nothing. Kept in the company folder's alvkaytt.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmALVkayttaytyminen : public forms::Form {
public:
    frmALVkayttaytyminen();

    forms::OptionButton* optUusiTuote;
    forms::OptionButton* optTekstirivi;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaALVkayttaytyminen.
void NaytaALVkayttaytyminenNyt();

} // namespace kolvek
