#pragma once
// Whether saving or printing a document offers to store a new or changed billing customer; kept in the company folder's astall.oma. Designed unticked: a company that never saved it gets no offer.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaAsiakkaanTallentuminen : public forms::Form {
public:
    frmMaaritaAsiakkaanTallentuminen();

    forms::CheckBox* chkEhdotetaan;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
