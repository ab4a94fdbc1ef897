#pragma once
// "Tulosta laskut tekstitiedostoiksi": the folder, the number range and the
// template of the text-file print (laskutxt.oma). "&Tulosta" saves and hides
// for the print to read; the invoice window keeps its menu entry hidden.

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class TextBox;
}

namespace kolvek {

class frmLaskuTxt : public Ajodialogi {
public:
    frmLaskuTxt();

    forms::Label* lblKansio;
    forms::TextBox* txtKansio;
    forms::Label* lblEkaLsno;
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    forms::Label* lblLomakesovitus;
    forms::TextBox* txtLomakesovitus;
    forms::Label* lblHuom;

private:
    // Unlike the runs' other dialogs, a cancel unloads.
    void cmdPeruuta_Click() override;
};

} // namespace kolvek
