#pragma once
// "Rahoitusennuste": the billing database and the purchase ledger to put
// side by side, the listing and where it goes; its state lives in
// "rahoienn.oma" of the company folder.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmRahoitusennuste : public forms::Form {
public:
    frmRahoitusennuste();

    forms::Label* lblSelitys;
    forms::Label* lblDbZeb;
    forms::TextBox* txtDbZeb;
    forms::CommandButton* cmdSelaaZeb;
    forms::Label* lblDbZik;
    forms::TextBox* txtDbZik;
    forms::CommandButton* cmdSelaaZik;
    forms::Frame* fraListaus;
    forms::OptionButton* optLaskuittain;
    forms::OptionButton* optPaivittain;
    forms::OptionButton* optViikottain;
    forms::Frame* fraTuloste;
    forms::OptionButton* optPaperille;
    forms::OptionButton* optRuudulle;
    forms::OptionButton* optLeikepoydalle;
    forms::CommandButton* cmdTulosta;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

private:
    void Form_Load() override;
    void cmdSelaaZeb_Click();
    void cmdSelaaZik_Click();
    void cmdTulosta_Click();
    void cmdPeruuta_Click();
};

// The dialog's settings file in the company folder.
QString fe_RahoitusennusteAsetukset();

} // namespace kolvek
