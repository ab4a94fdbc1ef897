#pragma once
// The period list: the company's billing databases (*.zeb in YritysKansio)
// with the dates of their first and last invoice, the latest on top. A
// file that cannot be read as a billing database (damaged, no database,
// held elsewhere) is listed without dates and told in one box after the
// listing. A period is opened, a new one started or another company chosen
// here.

#include "platform/forms/form.h"
#include "shell/periods/rivivarasto.h"

namespace forms {
class CommandButton;
class CommonDialog;
class MenuItem;
class Panel;
class RowBuffer;
class UnboundGrid;
} // namespace forms

namespace kolvek {

class frmVuodet : public forms::Form {
    Q_OBJECT

public:
    frmVuodet();

    forms::Panel* SSPanel1;
    forms::UnboundGrid* grdVuodet;
    forms::CommandButton* cmdAvaa;
    forms::CommandButton* cmdUusi;
    forms::CommandButton* cmdTauko;
    forms::CommonDialog* CommonDialog1;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTiedostoTeeVarmuus;
    forms::MenuItem* mnuTiedostoPalautaVarmuus;
    forms::MenuItem* mnuKorjaaTietokanta;
    forms::MenuItem* mnuPoistaMontaVanhaaLaskua;
    forms::MenuItem* mnuTiedostoViiva;
    forms::MenuItem* mnuTiedostoLopeta;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuVaihdaYritys;
    forms::MenuItem* mnuEuro;
    forms::MenuItem* mnuEurolaskuri;
    forms::MenuItem* mnuKopioiEuroiksi;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuOhjeViiva1;
    forms::MenuItem* mnuTukisivut;
    forms::MenuItem* mnuOhjeViiva2;
    forms::MenuItem* mnuOhjeTietoja;

    // The period list: full path, first and last invoice date per row.
    const Rivivarasto& kaudet() const { return m_kaudet; }
    // The current row's database; "" without rows.
    QString valittuTietokanta() const;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void grdVuodet_UnboundReadData(forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin);
    void grdVuodet_UnboundWriteData(forms::RowBuffer& puskuri, const vb::Variant& kohta);
    void cmdAvaa_Click();
    void cmdUusi_Click();
    void cmdTauko_Click();
    void mnuVaihdaYritys_Click();
    void lueKaudet(int& paikka);
    void lueKaudenPaivat(int rivi, int& paikka);

    Rivivarasto m_kaudet;
};

} // namespace kolvek
