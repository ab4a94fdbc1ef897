#pragma once
// "Laskun- ja reskontratunnisteen laskenta": whether the next document and
// ledger-row identifiers may come from the run's counters ("vanhan
// perusteella") or are searched in the tables every time. Kept in the
// company folder's lstunnht.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmLsTunn : public forms::Form {
public:
    frmLsTunn();

    forms::Frame* Frame1;
    forms::OptionButton* optVanhanPerusteella;
    forms::OptionButton* optHaeAina;
    forms::Label* lblHuom;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
