#pragma once
// "Suoraveloituksen laskulomakesovituksen määrittäminen": the layout
// template that invoices of direct-debit customers print through, kept in
// the company folder's svlomake.oma (read by invoice printing).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaSuoraveloitusLomake : public forms::Form {
public:
    frmMaaritaSuoraveloitusLomake();

    forms::CheckBox* chkSvLomake;
    forms::TextBox* txtSvLomake;
    forms::CommandButton* cmdValitse;
    forms::CommandButton* cmdMuokkaa;
    forms::CommandButton* cmdKopioi;
    forms::Label* lblVinkki;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

private:
    void Form_Load() override;
    void cmdValitse_Click();
    void cmdMuokkaa_Click();
    void cmdKopioi_Click();
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
};

// The first free "suoravelo" + n + ".lom" of the company folder, n from 1.
QString fe_VapaaSuoraveloLomake();

// Shows the dialog without waiting. Fills the hook
// NaytaMaaritaSuoraveloitusLomake.
void NaytaMaaritaSuoraveloitusLomakeNyt();
void se_KytkeSuoraveloitusLomake();

} // namespace kolvek
