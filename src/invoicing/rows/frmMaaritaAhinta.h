#pragma once
// "Määritä kenttä, josta a-hinta otetaan": the product register's field
// that gives a row its unit price, and the customer register's field in
// which a customer may name another. Kept in the company folder's
// ahinta.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmMaaritaAhinta : public forms::Form {
public:
    frmMaaritaAhinta();

    forms::Label* Label1;
    forms::ComboBox* lstTkKentta;
    forms::Label* Label2;
    forms::ComboBox* lstAkKentta;
    forms::Label* Label3;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaMaaritaAhinta.
void NaytaMaaritaAhintaNyt();

} // namespace kolvek
