#pragma once
// "Määritä laskun otsikkotietojen lisäkentät": the captions of the six free
// header fields of invoice entry, the customer-card column each one takes
// its value from, and whether the fields are hidden. Kept in the company
// folder's lasots34.oma; invoice entry reads the dialog's controls, which
// loads it hidden.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmMaaritaOts34 : public forms::Form {
public:
    frmMaaritaOts34();

    forms::Label* lblOtsikot;
    forms::Label* lblKentat;
    forms::ControlArray<forms::Label> lblNumero{QStringLiteral("lblNumero")};
    forms::ControlArray<forms::TextBox> txtOtsikko{QStringLiteral("txtOtsikko")};
    forms::ControlArray<forms::ComboBox> cboAkKentta{QStringLiteral("cboAkKentta")};
    forms::CheckBox* chkPiilota;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
