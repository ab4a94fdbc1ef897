#pragma once
// "Raportointi - SQLTilasto": the user's own SQL reports over the open
// billing database. Forty slots, each the saved state of the input
// controls below (created in the order the slot file lists them); the
// result in a read-only grid with a sum panel under each Double column.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <QString>

namespace forms {
class CommandButton;
class CommonDialog;
class ComboBox;
class DataControl;
class DataGrid;
class Frame;
class Label;
class MenuItem;
class OptionButton;
class Panel;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSQLtilasto : public forms::Form {
    Q_OBJECT

public:
    frmSQLtilasto();

    forms::DataControl* dat;
    forms::DataGrid* grid;
    forms::Frame* fraVastaukset;
    forms::OptionButton* optTallenna;
    forms::OptionButton* optSijoita;
    forms::OptionButton* optSailyta;
    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::ControlArray<forms::TextBox> txtVastaus{QStringLiteral("txtVastaus")};
    forms::ControlArray<forms::TextBox> txtKysymys{QStringLiteral("txtKysymys")};
    forms::TextBox* txtKysely;
    forms::ComboBox* cboKysely;
    forms::ControlArray<forms::Label> lblKysymys{QStringLiteral("lblKysymys")};
    forms::Label* lblAction;
    forms::CommandButton* cmdSuorita;
    forms::CommandButton* cmdPoistu;
    forms::CommandButton* cmdLue;
    forms::CommandButton* cmdTallenna;
    forms::CommandButton* cmdKentatMuistioon;
    forms::CommandButton* cmdOheisetMuistioon;
    // Element 0 is there from the start; the others are loaded per Double column.
    forms::ControlArray<forms::Panel> pnlSaranSumma{QStringLiteral("pnlSaranSumma")};
    forms::CommonDialog* cdlTiedosto;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTallennaCsv;
    forms::MenuItem* mnuPoistu;
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuKopioi;
    forms::MenuItem* mnuKopioiSummineen;
    forms::MenuItem* mnuLaskeSarakeSummat;
    forms::MenuItem* mnuAvaaKaikkiSarat;
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuPikalista;
    forms::ControlArray<forms::MenuItem> mnuLista{QStringLiteral("mnuLista")};
    forms::MenuItem* mnuOmatulosteet;
    forms::ControlArray<forms::MenuItem> mnuOmaTuloste{QStringLiteral("mnuOmaTuloste")};
    forms::MenuItem* mnuArkkitarrat;
    forms::MenuItem* mnuOmalomakkeet;
    forms::ControlArray<forms::MenuItem> mnuOmaLomakeSQL1{QStringLiteral("mnuOmaLomakeSQL1")};
    forms::MenuItem* mnuAsetukset;
    forms::MenuItem* mnuNaytaMaaritykset;

    // The window's state while it is open: the current slot file, the
    // list-filling flag and the loading flag.
    QString kyselyTiedosto;
    bool listaaTaytetaan = false;
    bool ladataan = false;
    // A slot being read: the combo box's own Click does nothing meanwhile.
    bool luetaanPaikkaa = false;
    // The slot whose result the grid shows (-1: none); only its own result
    // gives a slot its column layout.
    int tulosPaikka = -1;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cboKysely_Click();
    void lblAction_Change();
};

} // namespace kolvek
