/*
 * Declares the dialog where the two frame offsets and the two sets of caption texts are edited.
 * Its values reach the printed page by different ways: the drawing code reads the offsets from
 * lomalku.oma at every drawing, but takes the captions from the text boxes of this window. An
 * offset therefore counts once it is in the file, while a caption counts as soon as it stands in
 * its box.
 */
#pragma once
// "Laskulomakkeen kehysten paikat": how far the pre-printed frames move down
// the page and the caption texts in their boxes, kept in lomalku.oma of the
// program folder, so every company on the machine shares them.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmLomAlku : public forms::Form {
public:
    frmLomAlku();

    // Box indexes run from 0 but the drawing code numbers captions from 1: top caption 16 is
    // txtYo(15).
    static constexpr int YoLaatikoita = 16;
    static constexpr int TsLaatikoita = 28;

    forms::TabControl* SSTab1;

    // "Kehysten sijainti"
    forms::Label* lblYoAlku;
    // In centimetres, and stored under this control's name: 1.5 moves the top part down 15 mm.
    forms::TextBox* txtYoAlku;
    forms::Label* lblYoAlkuCm;
    forms::Label* lblTsAlku;
    // Centimetres too: 0.5 puts the giro's top at 184.4 + 5 = 189.4 mm and lowers the reference
    // strip by 5 mm.
    forms::TextBox* txtTsAlku;
    forms::Label* lblTsAlkuCm;

    // "Yläosan tekstit"
    forms::Label* lblOhjeYo;
    forms::ControlArray<forms::Label> lblYo{QStringLiteral("lblYo")};
    forms::ControlArray<forms::TextBox> txtYo{QStringLiteral("txtYo")};
    forms::CommandButton* cmdAsetaSuomiRuotsiYo;
    forms::CommandButton* cmdAsetaSuomiEnglantiYo;
    forms::CommandButton* cmdLeikepoydalleYo;
    forms::CommandButton* cmdLeikepoydaltaYo;
    forms::CommandButton* cmdNumeroiYo;
    forms::CommandButton* cmdPoistaNumerotYo;
    forms::CommandButton* cmdTestaaYo;

    // "Tilisiirron tekstit"
    forms::Label* lblOhjeTs;
    forms::ControlArray<forms::Label> lblTs{QStringLiteral("lblTs")};
    forms::ControlArray<forms::TextBox> txtTs{QStringLiteral("txtTs")};
    forms::CommandButton* cmdAsetaSuomiRuotsiTs;
    forms::CommandButton* cmdAsetaSuomiEnglantiTs;
    forms::CommandButton* cmdLeikepoydalleTs;
    forms::CommandButton* cmdLeikepoydaltaTs;
    forms::CommandButton* cmdNumeroiTs;
    forms::CommandButton* cmdPoistaNumerotTs;
    forms::CommandButton* cmdTestitulosteTs;

    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdAsetaSuomiRuotsiYo_Click();
    void cmdAsetaSuomiEnglantiYo_Click();
    void cmdLeikepoydalleYo_Click();
    void cmdLeikepoydaltaYo_Click();
    void cmdNumeroiYo_Click();
    void cmdPoistaNumerotYo_Click();
    void cmdTestaaYo_Click();
    void cmdAsetaSuomiRuotsiTs_Click();
    void cmdAsetaSuomiEnglantiTs_Click();
    void cmdLeikepoydalleTs_Click();
    void cmdLeikepoydaltaTs_Click();
    void cmdNumeroiTs_Click();
    void cmdPoistaNumerotTs_Click();
    void cmdTestitulosteTs_Click();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
