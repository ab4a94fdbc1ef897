#pragma once
// The identifier rows report's dialog: the period, the identifier and the
// header field it is looked for in, the order and the output, and the
// printout's title. Its values stay in "autohist.oma" of the company
// folder; Peruttu tells the report whether it was accepted.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmAutoHistoria : public forms::Form {
public:
    frmAutoHistoria();

    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblAlkuEsim;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Label* lblLoppuEsim;
    forms::Label* lblTunnus;
    forms::TextBox* txtTunnus;
    forms::Frame* fraKentta;
    forms::OptionButton* optViitteenne;
    forms::OptionButton* optViitteemme;
    forms::OptionButton* optToimAsno;
    forms::Frame* fraJarjestys;
    forms::OptionButton* optAsc;
    forms::OptionButton* optDesc;
    forms::Frame* fraTulostetaan;
    forms::OptionButton* optRuudulle;
    forms::OptionButton* optPaperille;
    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    QString tilatiedosto() const;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
