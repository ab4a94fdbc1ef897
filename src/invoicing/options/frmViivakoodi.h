#pragma once
// "Pankkiviivakoodi": whether and where the invoice print draws the bank
// barcode (viivakdi.oma).

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class TextBox;
}

namespace kolvek {

class frmViivakoodi : public Asetusdialogi {
public:
    frmViivakoodi();

    forms::Label* lblPankkitili;
    forms::CheckBox* chkViivakoodi;
    forms::Label* lblAlkaen;
    forms::TextBox* txtViivakoodiY;
    forms::Label* lblTop;
    forms::Label* lblVasen;
    forms::TextBox* txtViivakoodiX;
    forms::CheckBox* chkYhteensopiva;
    forms::Label* lblOhje;

private:
    void Form_Load() override;
    // Saves only positions that are numbers of centimetres.
    void cmdOK_Click() override;
    void chkViivakoodi_Click();

    QString m_ylareuna; // the printable height - 1.1 as lblTop shows it
};

// The settings menu's "Pankki&viivakoodi...".
void NaytaViivakoodiNyt();
// Whether a position box holds a number of centimetres ("25", "2,5",
// "2.5"); an empty box takes the printing's default place.
bool fe_KelpaakoViivakoodinKohta(const QString& teksti);
// The hint shown when PANKKI1 cannot be put into the barcode ("" when it can).
QString fe_PankkitilinHuomautus(const QString& pankki1);

} // namespace kolvek
