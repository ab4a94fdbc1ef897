#pragma once
// Setting the main and the alternative password, and whether a user of the
// alternative password still sees the statistics menu. Reached from the
// company list's "S&alasana" | "&Aseta..." menu; shown modally. The boxes
// are masked.

#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSalaAsetus : public forms::Form {
    Q_OBJECT

public:
    frmSalaAsetus();

    forms::TextBox* txtVanha;
    forms::TextBox* txtUusi1;
    forms::TextBox* txtUusi2;
    forms::TextBox* txtUusiKakkos1;
    forms::TextBox* txtUusiKakkos2;
    forms::CheckBox* chkTilastotNakyviin;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;
    forms::Label* Label4;
    forms::Label* Label5;
    forms::Label* Label6;
    forms::Label* Label7;
    forms::Label* Label8;
    forms::Label* Label9;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
