#pragma once
// "Reskontratietojen näyttäminen": whether invoice entry shows a chosen
// customer's open and overdue invoices (count and sum). Kept in the company
// folder's resnaytt.oma; the reader reads the check box, which loads the
// dialog and so the file.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaReskontratietojenNayttaminen : public forms::Form {
public:
    frmMaaritaReskontratietojenNayttaminen();

    forms::CheckBox* chkNaytetaan;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Whether the customer's ledger data are shown (the dialog's check box).
bool fe_NaytetaankoReskontratiedot();

} // namespace kolvek
