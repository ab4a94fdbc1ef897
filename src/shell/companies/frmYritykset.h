#pragma once
// The company list "Yritysluettelo - KOLVEK LASKUTUS ": every subfolder of
// the company root with its name and currency unit, shown maximized after
// the login. A company is entered, created or deleted here; the root, the
// passwords, the machine-wide settings and the repair tools are reached
// from its menus.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class CommonDialog;
class DataControl;
class DataGrid;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmYritykset : public forms::Form {
    Q_OBJECT

public:
    frmYritykset();

    forms::DataControl* dataNaytaYritykset;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdYritykset;
    forms::CommandButton* cmdLuoUusiYritys;
    forms::CommandButton* cmdSiirryYritykseen;
    forms::CommonDialog* CommonDialog1;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuResurssienhallinta;
    forms::MenuItem* mnuVirheloki;
    forms::MenuItem* mnuPoistaYritys;
    forms::MenuItem* mnuVaihdaHakemisto;
    forms::MenuItem* mnuAtrribuutit;
    forms::MenuItem* mnuMaaritaVarmuus;
    forms::MenuItem* mnuPaaKorjaa;
    forms::MenuItem* mnuTiedostoTiivista;
    forms::MenuItem* mnuPoistaTriviDB;
    forms::MenuItem* mnuAjaScandisk;
    forms::MenuItem* mnuTaydennaLaskuntunnisteet;
    forms::MenuItem* mnuTiedostoKorjaaTunnisteet;
    forms::MenuItem* mnuPelastaTietokanta;
    forms::MenuItem* mnuVertaa;
    forms::MenuItem* mnuAsnotRsMuk;
    forms::MenuItem* mnuEtsiPaivamaaraVirhe;
    forms::MenuItem* mnuEtsiVirheellinenSuorituspaiva;
    forms::MenuItem* mnutfv;
    forms::MenuItem* mnuKoe;
    forms::MenuItem* mnuTiedostoViiva;
    forms::MenuItem* mnuTiedostoLopeta;
    forms::MenuItem* mnuSalasana;
    forms::MenuItem* mnuSalasanaAseta;
    forms::MenuItem* mnuMaarita;
    forms::MenuItem* mnuTulostimenKysyminen;
    forms::MenuItem* mnuAsiakaskortistonKentat;
    forms::MenuItem* mnuTyontekijanNimenKysyminen;
    forms::MenuItem* mnuTyontekijanNimi;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuOhjeViiva1;
    forms::MenuItem* mnuTukisivut;
    forms::MenuItem* mnuPaivitaOhjelma;
    forms::MenuItem* mnuOhjeViiva2;
    forms::MenuItem* mnuOhjeTietoja;

    // The current row's company: its name and its folder (no "/"); both ""
    // without a current row.
    QString valittuNimi() const;
    QString valittuKansio() const;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;
    void grdYritykset_RowColChange();
    void cmdLuoUusiYritys_Click();
    void cmdSiirryYritykseen_Click();
    void mnuVirheloki_Click();
    void mnuPoistaYritys_Click();
    void mnuAsiakaskortistonKentat_Click();
    QString valittu(const QString& kentta) const;
};

} // namespace kolvek
