#pragma once
// "Kirjaa ennakkosuoritus": an advance payment typed by hand. KirjaaEnnakkosuoritusNyt
// (kasinkirjaus.h) empties and shows it; "&OK" checks the date and the amount and writes the row.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmKirjaaEnsu : public forms::Form {
    Q_OBJECT

public:
    frmKirjaaEnsu();

    forms::TextBox* txtAsno;
    forms::TextBox* txtLsno;
    forms::TextBox* txtViite;
    forms::TextBox* txtSuorituspaiva;
    forms::TextBox* txtPankkitili;
    forms::TextBox* txtSuorTosno;
    forms::TextBox* txtAsiakkaanNimi;
    forms::TextBox* txtAsiakkaanLisanimi;
    forms::TextBox* txtAsiakkaanOsoite;
    forms::TextBox* txtAsiakkaanPaikka;
    forms::TextBox* txtAsiakkaanPuhelin;
    forms::TextBox* txtSuoritusMk;
    // Hidden: what the row's [Avoinna mk] and [Laskutettu mk] get.
    forms::TextBox* txtAvoinnaMk;
    forms::TextBox* txtLaskutettuMk;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void txtSuoritusMk_Change();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
