#pragma once
// "Mistä asiakaskortiston kentästä tuodaan tieto?": the customer-card
// column that each of the three reference rows of the invoice header
// (Viitteenne, Viitteemme, Toimitus) takes its value from when a customer
// is taken. Kept in the company folder's maarvmme.oma; the customer
// look-up reads the dialog's lists, which loads it hidden.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmMaaritaViitteemme : public forms::Form {
public:
    frmMaaritaViitteemme();

    forms::ControlArray<forms::Label> lblRivi{QStringLiteral("lblRivi")};
    forms::Label* lblKentat;
    forms::ControlArray<forms::ComboBox> cboAkKentta{QStringLiteral("cboAkKentta")};
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
