#pragma once
// "Sarjalaskun tulostusohje": which customer card fields give the texts,
// the unit price and the quantity of a serial invoice's first rows
// (sarjseli.oma of the company folder). "&Laskuta" starts the run,
// "&Tallenna" only keeps the choices.

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class ComboBox;
}

namespace kolvek {

class frmSarjalaskunSelitemuodostus : public Ajodialogi {
public:
    frmSarjalaskunSelitemuodostus();

    forms::CheckBox* chk1;
    forms::ComboBox* cbo1;
    forms::CheckBox* chk2;
    forms::ComboBox* cbo2;
    forms::CheckBox* chk3;
    forms::ComboBox* cbo3;
    forms::Label* lblAhinta;
    forms::ComboBox* cboAhinta;
    forms::Label* lblMaara;
    forms::ComboBox* cboMaara;
    forms::Label* lblHuom;
    forms::CommandButton* cmdTallenna;

private:
    void Form_Load() override;
    void cmdTallenna_Click();
};

} // namespace kolvek
