#pragma once
// "Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville": the
// document kinds whose product rows get an EAN barcode, and where the code
// is taken from (eanlaskuun.oma). "&Tallenna" saves and hides, so that the
// print may read the controls of the hidden window.

#include "invoicing/options/asetusdialogi.h"
#include "platform/forms/controlarray.h"

namespace forms {
class ComboBox;
class Frame;
class OptionButton;
} // namespace forms

namespace kolvek {

class frmMaaritaViivakoodiLaskunTuoteriville : public Asetusdialogi {
public:
    frmMaaritaViivakoodiLaskunTuoteriville();

    forms::Frame* fraTulosta;
    forms::CheckBox* chkLaskuun;
    forms::CheckBox* chkKuittiin;
    forms::CheckBox* chkTilaukseen;
    forms::CheckBox* chkLahetteeseen;
    forms::CheckBox* chkOmalomakkeeseen;
    forms::Label* lblLaskurivilla;
    forms::ComboBox* cboLaskurivilla;
    forms::Label* lblTuotekortissa;
    forms::ComboBox* cboTuotekortissa;
    forms::Frame* fraHae;
    forms::ControlArray<forms::OptionButton> optHaeViivakoodia{QStringLiteral("optHaeViivakoodia")};
    forms::Frame* fraPaikka;
    forms::OptionButton* OptRivinLoppuun;
    forms::OptionButton* optRivinAlapuolella;

private:
    void Form_Load() override;
    void cmdOK_Click() override;
};

// The settings menu's "EAN viivakoodi tuoteriville ...".
void NaytaMaaritaViivakoodiLaskunTuoterivilleNyt();

} // namespace kolvek
