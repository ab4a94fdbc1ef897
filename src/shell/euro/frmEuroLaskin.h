#pragma once
// The euro calculator: markkas to euros and back at the fixed factor, with a
// history of results newest first. Shown without being modal beside the work
// window that asked for it; "&Sulje eurolaskin" only hides it, so its boxes,
// history and options last until it is unloaded.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class MenuItem;
class TextBox;
} // namespace forms

namespace kolvek {

class frmEuroLaskin : public forms::Form {
    Q_OBJECT

public:
    frmEuroLaskin();

    forms::Label* lblMk;
    forms::TextBox* txtMk;
    forms::CommandButton* cmdMk;   // "=>"
    forms::CommandButton* cmdEuro; // "<="
    forms::Label* lblEuro;
    forms::TextBox* txtEuro;
    forms::TextBox* txtTulos; // the history, newest line first

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuSulje;
    forms::MenuItem* mnuLopetaMDI;
    forms::MenuItem* mnuLopeta; // hidden at load
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuKopioiMarkat;
    forms::MenuItem* mnuKopioiEurot;
    forms::MenuItem* mnuLiitaMarkat;
    forms::MenuItem* mnuLiitaEurot;
    forms::MenuItem* mnuTyhjennaLuukut;
    forms::MenuItem* mnuTyhjennaMuistio;
    forms::MenuItem* mnuAsetukset;
    forms::MenuItem* mnuMuotoile;
    forms::MenuItem* mnuLaskeVastaArvoValittomasti;
    forms::MenuItem* mnuTulosMyosLeikepoydalle;
    forms::MenuItem* mnuPiilotaTulokset;
    forms::MenuItem* mnuNaytaTulokset;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuTietoja;

    // Direction 1 markkas to euros, 2 euros to markkas.
    void laske(int suunta);
    void liita(int suunta);
    void NaytaTulokset();
    void Piilotatulokset();
    void AsetaValittuTeksti(forms::TextBox* laatikko);

    bool muotoile() const { return m_muotoile; }
    bool laskeValittomasti() const { return m_valittomasti; }
    bool leikepoydalle() const { return m_leikepoydalle; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void teeValikot();
    void kaanna(forms::MenuItem* valinta, bool& lippu);
    void enterLaskee(forms::TextBox* laatikko, int suunta, int& merkki);
    void muuttui(forms::TextBox* laatikko, int suunta);

    bool m_muotoile = false;
    bool m_valittomasti = false;
    bool m_leikepoydalle = false;
    int m_korkeus = 0; // the height with the history shown
};

// Shows the calculator, not modal; when that fails, the same conversions as
// a dialogue of input boxes.
void se_NaytaEurolaskin();
// The fallback: input boxes until an empty answer, each showing the previous
// amount converted both ways.
void EurolaskinKyselyina();

} // namespace kolvek
