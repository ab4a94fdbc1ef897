#pragma once
// "Reskontran kausituloste": the period, all customers or one, and where
// the report goes. What was typed is kept in reskausi.oma of the company
// folder, written on OK before anything is checked.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmResKausi : public forms::Form {
    Q_OBJECT

public:
    frmResKausi();

    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::Frame* fraAsiakkaat;
    forms::OptionButton* optKaikkiAsiakkaat;
    forms::OptionButton* optYksiAsiakas;
    forms::TextBox* txtAsno;
    forms::Frame* fraTulostetaan;
    forms::OptionButton* optPaperille;
    forms::OptionButton* optLeikepoydalle;
    forms::OptionButton* optRuudulle;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
