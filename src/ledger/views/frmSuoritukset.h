#pragma once
// "Suoritukset": the payments of a period, on every account or on one, the
// view NaytaSuoritukset and NaytaSuorituksetTileittain build into
// rssudb.tmp. Its menu items do what the main window's of the same name do,
// on this window's own rows; their handlers report under this window's name
// with the main window's call site of the same item.

#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmSuoritukset : public forms::Form {
public:
    frmSuoritukset();

    forms::DataControl* datSuoritukset;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdSuoritukset;
    forms::Panel* pnlMaksettu;
    forms::Panel* pnlSuoritusta;
    forms::Panel* pnlYlikorkoa;
    forms::Panel* pnlKassaAlea;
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
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuTyovaiheAsiakaskortisto;
    forms::MenuItem* mnuTyovaiheTuotekortisto;
    forms::MenuItem* mnuTyovaiheLaskunsyotto;
    forms::MenuItem* mnuTyovaihePika;
    forms::MenuItem* mnuPikakortistoTasta;
    forms::MenuItem* mnuPikakortistoValitusta;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuYritysVaihdaTietokanta;
    forms::MenuItem* mnuYritysVaihdaYritys;
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuIkkunaLimittain;
    forms::MenuItem* mnuIkkunaVierekkain;
    forms::MenuItem* mnuIkkunaJarjesta;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuOhjeTietoja;

private:
    void luoValikot();
    void Form_Load() override;
    void Form_Resize() override;
    void grdSuoritukset_ColResize(int sarake, int& peru);
};

} // namespace kolvek
