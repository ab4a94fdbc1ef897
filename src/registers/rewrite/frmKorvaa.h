#pragma once
// "Korvaa": the old and the new value and the field of the register they
// are replaced in. "&OK" asks first (No the default), replaces in the
// register table and brings the three register windows back on the first
// card. A value holding a control character, or a new value the field
// cannot take, is refused with a message before the question, and the
// dialog stays.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmKorvaa : public forms::Form {
public:
    frmKorvaa();

    forms::Label* lblVanha;
    forms::TextBox* txtVanha;
    forms::Label* lblUusi;
    forms::TextBox* txtUusi;
    forms::Label* lblKentta;
    forms::ListBox* lstKentta;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// frmKorvaa, modal (the row view's "Ko&rvaa...").
void NaytaKorvaaNyt();

} // namespace kolvek
