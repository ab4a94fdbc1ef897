#pragma once
// "Avoimet laskut per pvm": the invoices that were open on a past date, the
// view NaytaAvoimetPerPvm builds into rsapdb.tmp. Every ledger change
// unloads it.

#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmAvoimetPerPvm : public forms::Form {
    Q_OBJECT

public:
    frmAvoimetPerPvm();

    forms::DataControl* datAvoimetPerPvm;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdAvoimetPerPvm;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlAvoinna;
    // Keeps the sum panels under their columns.
    forms::ColumnPanels* Summapaneelit;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTiedostoLopeta;
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuEtsi;
    forms::MenuItem* mnuAakkosta;
    forms::MenuItem* mnuEurolaskin;
    forms::MenuItem* mnuKopioiLeikepoydalle;
    forms::MenuItem* mnuNaytaKaikkiSarat;
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuTulostaLuettelo;
    // "Työ&vaihe" and "&Yritys", shown only while TyovaiheetKaytossa is set.
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuOhje;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& peru) override;
    void grdAvoimetPerPvm_ColResize(int sarake, int& peru);
    void luoValikot();
};

} // namespace kolvek
