#pragma once
// "Varmuuskopio": where the older diskette backup goes, the medium or a
// folder. The choice is kept in the company folder's varmkop.oma (three bare
// lines: the two option values "True" or "False" and the folder).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class formVarmuuskopio : public forms::Form {
public:
    formVarmuuskopio();

    forms::Label* lblOhje;
    forms::Frame* fraMinne;
    forms::OptionButton* optAasemaan;
    forms::OptionButton* optHakemistoon;
    forms::TextBox* txtHakemisto;
    forms::CommandButton* cmdValitse;
    forms::CommandButton* cmdTee;
    forms::CommandButton* cmdPeruuta;
    // The answer: "" when cancelled.
    forms::Label* lblVarmuuskopio;
    forms::CommonDialog* CommonDialog1;

private:
    void Form_Load() override;
    void txtHakemisto_Change();
    void cmdValitse_Click();
    void cmdTee_Click();
    void cmdPeruuta_Click();
    void tallennaTila();
};

// Shows the dialog modally with the instruction text and answers the
// destination it gave ("A:\", a folder), "" when cancelled.
QString fe_KysyVarmuuskopionKohde(const QString& ohje);

} // namespace kolvek
