#pragma once
// "Hinnoittaminen": the base price, the factor, the rounding and the
// products to re-price. Its buttons only hide it, so its choices hold
// until the window is unloaded; nothing of it is stored in a file. The
// answer is Peruttu: 0 after Yes to the question, -1 after "&Peruuta".

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmHinnoittaminen : public forms::Form {
public:
    frmHinnoittaminen();

    forms::Frame* fraPohja;
    forms::OptionButton* optOstohinta;
    forms::OptionButton* optMyyntihinta;
    forms::Label* lblKerroin;
    forms::TextBox* txtKerroin;
    forms::Label* lblPyoristys;
    forms::ListBox* lstPyoristys;
    forms::Label* lblTulos;
    forms::Frame* fraRajaus;
    forms::OptionButton* optKaikki;
    forms::OptionButton* optTuoteryhma;
    forms::TextBox* txtTuoteryhma;
    forms::OptionButton* optEhto;
    forms::ComboBox* lstKentta;
    forms::ComboBox* lstOperaattori;
    forms::TextBox* txtEhto;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // The question of "&OK", its six lines joined by line feeds.
    QString kysymys() const;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    // The field list as KortistoRs has its fields, the chosen name kept.
    void taytaKentat();
};

} // namespace kolvek
