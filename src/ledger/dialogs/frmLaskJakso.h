#pragma once
// "Laskutus jaksolta": the period of the invoiced list. Each button opens
// a new list window (the invoices, or one total per customer), limited to
// cash-on-delivery invoices when "Vain postiennakot" is ticked. The dialog
// only hides, so within a run it keeps what was typed; its check box is kept
// in laskjaks.oma when it is unloaded, and every load proposes the previous
// calendar month again.

#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLaskJakso : public forms::Form {
    Q_OBJECT

public:
    frmLaskJakso();

    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
    forms::CheckBox* chkPE;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdVainSaldot;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdOK_Click();
    void cmdVainSaldo_Click();
    void cmdPeruuta_Click();
    void avaaLista(bool saldot);
};

// The main window's "Lask&utus jaksolta..." (the hook NaytaLaskJakso).
void NaytaLaskJaksoNyt();

} // namespace kolvek
