#pragma once
// "Suoraveloituspyyntötiedoston luonti": the options of the direct-debit
// request file, kept in the company folder's suoravel.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmSuoraveloitus : public forms::Form {
public:
    frmSuoraveloitus();

    forms::Label* lblSvTiedosto;
    forms::TextBox* txtSvTiedosto;
    forms::Label* lblPalvelutunnus;
    forms::TextBox* txtPalvelutunnus;
    forms::Label* lblTili;
    forms::TextBox* txtTili;
    forms::Label* lblAsiakaskortisto;
    forms::TextBox* txtAsiakaskortisto;
    forms::CommandButton* cmdSelaaAsiakaskortisto;
    forms::Frame* fraRajaus;
    forms::CheckBox* chkRajausLsno;
    forms::TextBox* txtEka;
    forms::Label* lblLsnoJa;
    forms::TextBox* txtVika;
    forms::CheckBox* chkRajausErapvm;
    forms::TextBox* txtAlkupaiva;
    forms::Label* lblErapvmJa;
    forms::TextBox* txtLoppupaiva;
    forms::Frame* fraPalvelu;
    forms::OptionButton* optSuoraveloitus;
    forms::OptionButton* optSuoralasku;
    forms::Label* lblAihekoodi;
    forms::ComboBox* cboAihekoodi;
    forms::CheckBox* chkPeruutus;
    forms::CheckBox* chkAvaamuistiossa;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdSelaaAsiakaskortisto_Click();
};

// The invoice window's "Suorav&eloitus...": the dialog, the file, the log
// and the paper list. Fills the hook Suoraveloitus.
void SuoraveloitusNyt();
void se_KytkeSuoraveloitus();

} // namespace kolvek
