#pragma once
// "Vie siirtotiedostoon": the kind and range of documents to export and the
// transfer file. Its controls are kept in siirtoti.oma of the company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmSiirtoVie : public forms::Form {
public:
    frmSiirtoVie();

    forms::Frame* Frame1;
    forms::OptionButton* optLaskut;
    forms::OptionButton* optTilaukset;
    forms::OptionButton* optLahetteet;
    forms::Label* lblNumerosta;
    forms::TextBox* txtNumerosta;
    forms::Label* lblNumeroon;
    forms::TextBox* txtNumeroon;
    forms::TextBox* txtSiirtoTiedosto;
    forms::CommandButton* cmdVie;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdVie_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
