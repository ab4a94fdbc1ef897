#pragma once
// "Avoimet laskut per tietty mennyt pvm": the date whose situation the
// as-at-a-date view shows, optional limits on the invoice date and the
// customer, and the method. "&OK" checks the limits (the date itself is
// left to the view), hides and builds the view; "&Peruuta" hides.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmKysyAvointenPvm : public forms::Form {
    Q_OBJECT

public:
    frmKysyAvointenPvm();

    forms::Label* lblPvm;
    forms::TextBox* txtPvm;
    forms::Frame* fraLaskutuspaiva;
    forms::TextBox* txtAlku;
    forms::Label* lblViiva;
    forms::TextBox* txtLoppu;
    forms::Frame* fraAsiakas;
    forms::TextBox* txtAsno;
    forms::Frame* fraTapa;
    forms::OptionButton* optVanha;
    forms::OptionButton* optUusi;
    forms::Label* lblSelitys;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Main window › Näytä › "Avoimet laskut &per pvm..." (fills the hook
// NaytaKysyAvointenPvm): the dialog modally.
void NaytaKysyAvointenPvmNyt();

} // namespace kolvek
