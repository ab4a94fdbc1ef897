#pragma once
// "Aakkosta pysyvästi": the fields and the order of a permanent sort. The
// dialog only hides itself; AakkostaPysyvasti fills it before it opens,
// reads the choice from it afterwards and then unloads it. Peruttu tells
// how it was left: -1 (the default on every activation, so the close box
// cancels too) or 0 after "&OK".

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmAakkosta : public forms::Form {
public:
    frmAakkosta();

    forms::Label* lblKentat;
    forms::ListBox* lstKentat;
    forms::Label* lblKentat2;
    forms::ListBox* lstKentat2;
    forms::Label* lblHuomautus;
    forms::Frame* fraJarjestys;
    forms::OptionButton* optNouseva;
    forms::OptionButton* optLaskeva;
    forms::OptionButton* optNumeerinen;
    forms::OptionButton* optPaikkaNouseva;
    forms::OptionButton* optPaikkaLaskeva;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
