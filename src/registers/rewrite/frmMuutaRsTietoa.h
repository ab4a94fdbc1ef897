#pragma once
// "Muuta tietoa": changes one field of every row of MuutettavaRs (a clone
// of the register's or the filtered set's record set) by one of 29 rules.
// "&Testaa" shows each row's old and new value, "&Aloita" writes them after
// two questions, in one transaction: a row its field cannot take, or a
// card's number past the money range (fe_KortinLukuRajoissa), leaves
// every row as it was. Modeless; its boxes, lists and rule come back from
// muutakor.oma of the company folder.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"

namespace kolvek {

class frmMuutaRsTietoa : public forms::Form {
public:
    frmMuutaRsTietoa();

    forms::Label* lblMuutettava;
    forms::ComboBox* cboMuutettava;
    forms::Frame* fraMuokkaa;
    forms::ControlArray<forms::OptionButton> optMuokkaa{QStringLiteral("optMuokkaa")};
    forms::ControlArray<forms::Label> lblSelite{QStringLiteral("lblSelite")};
    forms::TextBox* txtNumerosta;
    forms::TextBox* txtNumerostaViitteeksi;
    forms::ComboBox* cboKopioidaanKentasta;
    forms::TextBox* txtVakioTeksti;
    forms::TextBox* txtAlustaPoisMerkkia;
    forms::TextBox* txtAlussaSailytetaan;
    forms::TextBox* txtLopustaPoisMerkkia;
    forms::TextBox* txtMerkkiinPois;
    forms::TextBox* txtMerkistaPois;
    forms::TextBox* txtKerroin;
    forms::ComboBox* cboKerrotaanTiedolla;
    forms::ComboBox* cboYhdista1;
    forms::ComboBox* cboYhdista2;
    forms::Label* lblValilyonti;
    forms::TextBox* txtAlkuunTeksti;
    forms::TextBox* txtLoppuunTeksti;
    forms::TextBox* txtKorvattava;
    forms::TextBox* txtKorvaava;
    forms::TextBox* txtEANnumerosta;
    forms::CommandButton* cmdTestaa;
    forms::CommandButton* cmdAloita;
    forms::CommandButton* cmdSulje;

    // mode 2 tests (shows each row), 0 runs (writes every row).
    void muokkaa(int tila);

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // A rule's box or field list on the rule's line of the frame; typing in
    // it, or choosing in it, selects the rule.
    forms::TextBox* saannonLaatikko(const char* nimi, int saanto, int x = -1);
    forms::ComboBox* saannonLista(const char* nimi, int saanto, int x = -1);
    int valittuSaanto() const;
    // The box of a running-number rule, nullptr for the others.
    forms::TextBox* numerolaatikko(int saanto) const;
    QString kuvaus(int saanto) const;
    QString parametri(int saanto) const;

    // Set while muutakor.oma is applied: the restored boxes must not choose
    // their rules over the restored choice.
    bool m_palautetaan = false;
};

// The hook NaytaMuutaRsTietoa: the set becomes MuutettavaRs and the dialog
// opens on it (afresh, when it was open on another set).
void NaytaMuutaRsTietoaNyt(const jet::Recordset& muutettava);
void se_KytkeMuutaTietoa();

} // namespace kolvek
