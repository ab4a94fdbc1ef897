#pragma once
// "Tuo siirtotiedostosta": the kind of documents to import and the transfer
// file. Its controls are kept in siirtuo.oma of the company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmSiirtoTuo : public forms::Form {
public:
    frmSiirtoTuo();

    forms::Frame* Frame1;
    forms::OptionButton* optLaskut;
    forms::OptionButton* optTilaukset;
    forms::OptionButton* optLahetteet;
    forms::TextBox* txtSiirtoTiedosto;
    forms::CommandButton* cmdSelaa;
    forms::CommandButton* cmdTuo;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdSelaa_Click();
    void cmdTuo_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
