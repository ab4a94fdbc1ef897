#pragma once
// "Tulostetaan tarrat": where the register's address labels go, a printer on
// label sheets or a matrix printer through a port; the choice is kept in
// tarraase.oma of the company folder. "&Tulosta" hides the dialog for its
// caller to read; "&Peruuta" sets Peruttu to -1.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"

namespace kolvek {

class frmTarratMinne : public forms::Form {
public:
    frmTarratMinne();

    forms::Frame* fraAsetukset;
    forms::OptionButton* optArkki;
    forms::Label* lblPrinter;
    forms::ComboBox* cboPrinter;
    forms::Label* lblRinnan;
    forms::TextBox* txtRinnan;
    forms::Label* lblAlakkain;
    forms::TextBox* txtAlakkain;
    forms::OptionButton* optMatriisi;
    forms::Label* lblLpt;
    forms::ComboBox* cboLpt;
    forms::Label* lblRiveja;
    forms::TextBox* txtRiveja;
    forms::CommandButton* cmdOk;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOk_Click();
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
};

// "tarrat &matriisille ..." and "Tarrat &matriisille ...": asks where with
// frmTarratMinne and prints the cards there, on label sheets through the
// printer chosen (the previous one is chosen again afterwards) or as matrix
// labels to the port.
void TulostaTarratNyt(const jet::Recordset& kortit);

} // namespace kolvek
