#pragma once
// "Määritä tilaus/lähete-otsikkotuoterivi": how the chain order -> note ->
// invoice marks its documents. Kept in tilahriv.oma of the company folder;
// the change of document kind (the introducing "Tilaus ..." / "Lähete ..."
// row) and the delivery-note print read the saved state by key.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaaritaEiTilausLahete : public forms::Form {
public:
    frmMaaritaEiTilausLahete();

    forms::CheckBox* chkTilausLaheteTuoterivi;
    forms::CheckBox* chkMyosViitteenne;
    forms::CheckBox* chkHintaLahetteelle;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The dialog's state file.
QString TilausLaheteRivinAsetukset();

// Fills NaytaMaaritaEiTilausLahete.
void se_KytkeTilausLaheteRivi();

} // namespace kolvek
