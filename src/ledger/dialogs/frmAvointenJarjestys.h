#pragma once
// "Avointen laskujen näyttämisjärjestys myyntireskontrassa": the field and
// direction the open-invoices view sorts by (avjarj.oma, read by
// NaytaAvoimetLaskut). "&OK" saves, rebuilds the open view while the dialog
// is still loaded, then unloads; "&Peruuta" forgets the change.

#include "ledger/dialogs/avointenasetusdialogi.h"

namespace forms {
class ComboBox;
class Frame;
class OptionButton;
} // namespace forms

namespace kolvek {

class frmAvointenJarjestys : public AvointenAsetusdialogi {
public:
    frmAvointenJarjestys();

    forms::Label* lblKentta;
    forms::ComboBox* lstKentta;
    forms::Frame* fraSuunta;
    forms::OptionButton* optLaskeva;
    forms::OptionButton* optNouseva;
    forms::Label* lblHuom;

private:
    void Form_Load() override;
};

// Main window's "&Avointen järjestys..." (fills the hook NaytaAvointenJarjestys).
void NaytaAvointenJarjestysNyt();

} // namespace kolvek
