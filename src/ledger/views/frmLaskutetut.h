#pragma once
// "Laskutetut": the invoiced list of a period, a new window for every
// request. Its Data control reads an SQL text straight from the billing
// database, the grid takes its columns from it, and the window builds a sum
// panel for every field itself; those of Double fields show the column's sum.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class CommonDialog;
class DataControl;
class DataGrid;
class Label;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmLaskutetut : public forms::Form {
    Q_OBJECT

public:
    frmLaskutetut();

    forms::DataControl* dat;
    forms::DataGrid* grid;
    forms::ControlArray<forms::Panel> pnlSumma{QStringLiteral("pnlSumma")};
    // "2" asks the window to build and fill the sum panels.
    forms::Label* lblSummat;
    forms::CommonDialog* CommonDialog1;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuSulje;
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuPaperille;
    forms::MenuItem* mnuLeikepoydalle;
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuEtsi;
    forms::MenuItem* mnuJarjesta;
    forms::MenuItem* mnuPnlN;
    forms::MenuItem* mnuLaskeSummat;
    forms::MenuItem* mnuAvaaSarat;
    forms::MenuItem* mnuOhjeP;
    forms::MenuItem* mnuohje;
    forms::MenuItem* mnuTietoja;

    bool paneelitLadattu() const { return m_paneelitLadattu; }
    // The four steps: panels loaded once, grid fitted, panels placed and
    // filled.
    void LaskeSummat();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void lblSummat_Change();
    void grid_ColResize(int sarake, int& peru);
    void lataaPaneelit();
    void sovitaGridi();
    void sijoitaPaneelit();
    void taytaPaneelit();
    void mnuPaperille_Click();
    void mnuLeikepoydalle_Click();
    void mnuEtsi_Click();

    // Set once the panel array is loaded, never cleared.
    bool m_paneelitLadattu = false;
};

} // namespace kolvek
