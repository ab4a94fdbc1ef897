#pragma once
// "KTL:n paperitulosteet ja samaviitteisten kohdistus": the options of the
// reference-payment run, kept in "ktlpap.oma" of the company folder.

#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
} // namespace forms

namespace kolvek {

class frmKTLpap : public forms::Form {
public:
    frmKTLpap();

    forms::CheckBox* chkKirjatut;
    forms::CheckBox* chkLoytymattomat;
    forms::CheckBox* chkAsnoOnViiteno;
    forms::CheckBox* chkYlimenevaYlikoroksi;
    forms::CheckBox* chkKirjaaMyosEiTasanMaksetut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// An option of the run as the dialog reads it back from "ktlpap.oma" (the
// dialog loaded, not shown). A dialog loaded only for this is unloaded
// again, so the next reading follows the file.
bool fe_KTLvalinta(forms::CheckBox* frmKTLpap::*valinta);

} // namespace kolvek
