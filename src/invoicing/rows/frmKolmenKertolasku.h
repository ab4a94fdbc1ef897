#pragma once
// "Kolmen tekijän kertolasku": the unit column as a factor of the row sum
// (a number or a product of two to four factors), its minimum, and the
// product into the quantity. Kept in the company folder's kolmkert.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmKolmenKertolasku : public forms::Form {
public:
    frmKolmenKertolasku();

    forms::CheckBox* chkKolmenKertolasku;
    forms::CheckBox* chkMinimiveloitus;
    forms::TextBox* txtMinimiveloitus;
    forms::CheckBox* chkLaskennantulosMaarakenttaan;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void chkMinimiveloitus_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Shows the dialog modally. Fills the hook NaytaKolmenKertolasku.
void NaytaKolmenKertolaskuNyt();

} // namespace kolvek
