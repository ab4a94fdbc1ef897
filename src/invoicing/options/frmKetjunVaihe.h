#pragma once
// "Oletusvaihe": the type a new document of invoice entry starts as
// (ketjunva.oma). A workstation may keep a copy of its own beside the shared
// file ("&Vain tässä koneessa"); the launcher and the new document read the
// same file this dialog opens.

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class OptionButton;
}

namespace kolvek {

class frmKetjunVaihe : public Asetusdialogi {
public:
    frmKetjunVaihe();

    forms::OptionButton* optLasku;
    forms::OptionButton* optKuitti;
    forms::OptionButton* optTilaus;
    forms::OptionButton* optLahete;
    forms::CommandButton* cmdVainTassa;

private:
    void Form_Load() override;
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
    void cmdVainTassa_Click();
};

// The settings menu's "Oletusvaihe (lasku/kuitti)...".
void NaytaKetjunVaiheNyt();

} // namespace kolvek
