#pragma once
// "Vanhojen laskujen poistaminen": the paid (or all) stored invoices of a
// range of numbers, identifiers or dates deleted after a numbered backup.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmVanhPois : public forms::Form {
public:
    frmVanhPois();

    forms::Label* lblOhje;
    forms::Label* lblPoistetaan;
    forms::ComboBox* lstKentta;
    forms::Label* lblVahintaan;
    forms::TextBox* txtAlku;
    forms::Label* lblEnintaan;
    forms::TextBox* txtLoppu;
    forms::Label* lblTietokannasta;
    forms::Label* lblPolku;
    forms::CheckBox* chkKaikkiPois;
    forms::CommandButton* cmdPoista;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdPoista_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
