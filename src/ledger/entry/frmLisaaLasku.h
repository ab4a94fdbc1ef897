#pragma once
// "Lisää lasku käsin": an open invoice typed by hand into the ledger.
// LisaaLaskuKasinNyt (kasinkirjaus.h) empties and shows it; "&OK" checks the
// dates and the amounts and writes the row.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLisaaLasku : public forms::Form {
    Q_OBJECT

public:
    frmLisaaLasku();

    forms::TextBox* txtAsno;
    forms::TextBox* txtLsno;
    forms::TextBox* txtViite;
    forms::TextBox* txtLaskunPvm;
    forms::TextBox* txtLaskunTosno;
    forms::TextBox* txtKassaPvm;
    forms::TextBox* txtKassaMk;
    forms::TextBox* txtErapaiva;
    forms::TextBox* txtLaskutettuMk;
    forms::TextBox* txtKorkoprosentti;
    forms::TextBox* txtAsiakkaanNimi;
    forms::TextBox* txtAsiakkaanLisanimi;
    forms::TextBox* txtAsiakkaanOsoite;
    forms::TextBox* txtAsiakkaanPaikka;
    forms::TextBox* txtAsiakkaanPuhelin;
    // Shown but used for nothing; emptied on every showing.
    forms::TextBox* txtMaksuehto;
    // Hidden: follows "Laskutettu".
    forms::TextBox* txtAvoinnaMk;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void txtLaskutettuMk_Change();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
