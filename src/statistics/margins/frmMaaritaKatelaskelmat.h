#pragma once
// "Katelaskelmien määritykset": whether the product card file's purchase
// prices include VAT, kept in "maarkate.oma" of the company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaKatelaskelmat : public forms::Form {
public:
    frmMaaritaKatelaskelmat();

    forms::Frame* fraOstohinnat;
    forms::OptionButton* optNetto;
    forms::OptionButton* optBrutto;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
