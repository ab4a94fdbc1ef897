#pragma once
// "Avaa laskutus": which work phase the opened billing database starts in.
// "&OK" closes the period list too and starts the phase; "&Peruuta" goes
// back to the period list. A reduced-rights user is not offered the quick
// card file or the sales ledger.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmAvaaVuosi : public forms::Form {
public:
    frmAvaaVuosi();

    forms::Frame* Frame1;
    forms::OptionButton* optAsiakaskortisto;
    forms::OptionButton* optTuotekortisto;
    forms::OptionButton* optPikakortisto;
    forms::OptionButton* optLaskunSyotto;
    forms::OptionButton* optReskontra;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // The choice code of the selected option ("a", "t", "p", "l", "r").
    QString valinta() const;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Fills the NaytaAvaaVuosi hook.
void se_KytkeAvaaVuosi();

} // namespace kolvek
