#pragma once
// "Tulostuspäivän määritys": the date the list printouts put on their page
// heads and whether they print it at all (tulpvm.oma; company entry writes
// today into txtTulostuspaiva). "&OK" saves and unloads, "&Peruuta" forgets.

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class TextBox;
}

namespace kolvek {

class frmTulostuspaiva : public Asetusdialogi {
public:
    frmTulostuspaiva();

    forms::Label* lblTulostuspaiva;
    forms::TextBox* txtTulostuspaiva;
    forms::CheckBox* chkTulostetaan;

private:
    void cmdOK_Click() override;
};

// Main window's "&Tulostuspäivä..." (fills the hook NaytaTulostuspaiva).
void NaytaTulostuspaivaNyt();

} // namespace kolvek
