#pragma once
// "Määritä tilastointitapa": whether the sales counters of the customer and
// product cards add net or gross amounts, kept in "tilatapa.oma" of the
// company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmTilastointitapa : public forms::Form {
public:
    frmTilastointitapa();

    forms::Frame* fraTallennetaan;
    forms::OptionButton* optNetto;
    forms::OptionButton* optBrutto;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The Määritä menu's "T&ilastointitapa...": the dialog, modal.
void NaytaTilastointitapaNyt();

// Fills the statistics' hooks: NaytaTilastointitapa and the invoice window's
// statistics by product with their margin settings.
void se_KytkeTilastot();

} // namespace kolvek
