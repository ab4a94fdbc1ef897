#pragma once
// "Myyntireskontran perustiedot": the sales ledger's settings of the current
// company (rsperus.oma). Load fills the window from the file; "&OK" checks
// the banks' account numbers and file names and writes the whole file (in a
// company folder the program may not write in it says so and closes,
// writing nothing); "&Peruuta" leaves it as it was.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmRsPerustiedot : public forms::Form {
public:
    frmRsPerustiedot();

    forms::TabControl* SSTab1;

    // "Perustiedot"
    forms::TextBox* txtKasittelypaiva;
    forms::TextBox* txtKorkoprosentti;
    forms::TextBox* txtSuoritustenpaiva;
    forms::TextBox* txtPerintakulut;
    forms::TextBox* txtPieninPerittava;
    forms::TextBox* txtMaksutili;
    forms::TextBox* txtKassaAleTili;
    forms::TextBox* txtKorkotili;
    forms::TextBox* txtPerintakulutili;
    forms::TextBox* txtSuorTosno; // hidden: carried from load to save

    // "Tiedostot": box n goes with cmdValitse(n) and cmdMuokkaa(n).
    forms::TextBox* txtMuistutusSovitus;
    forms::TextBox* txtPerintateksti1;
    forms::TextBox* txtPerintateksti2;
    forms::TextBox* txtPerintateksti3;
    forms::TextBox* txtPerintateksti4;
    forms::TextBox* txtPerintateksti5;
    forms::TextBox* txtPerintateksti6;
    forms::TextBox* txtPerintateksti7;
    forms::TextBox* txtPerintateksti8;
    forms::TextBox* txtTilioteSovitus;
    forms::TextBox* txtTilioteteksti;
    forms::ControlArray<forms::CommandButton> cmdValitse{QStringLiteral("cmdValitse")};
    forms::ControlArray<forms::CommandButton> cmdMuokkaa{QStringLiteral("cmdMuokkaa")};

    // "KTL"
    forms::TextBox* txtErapaivatoleranssi;
    forms::TextBox* txtKassapaivatoleranssi;
    forms::Frame* Frame1;
    forms::OptionButton* optKirjauspaivaa;
    forms::OptionButton* optMaksupaivaa;
    forms::Frame* Frame2;
    forms::OptionButton* optKorkoEi;
    forms::OptionButton* optKorkoKylla;
    forms::TextBox* txtRajaEuro;
    forms::TextBox* txtRajaPros;
    forms::ControlArray<forms::TextBox> txtPankinNimi{QStringLiteral("txtPankinNimi")};
    forms::ControlArray<forms::TextBox> txtTilinumero{QStringLiteral("txtTilinumero")};
    forms::ControlArray<forms::TextBox> txtKpTili{QStringLiteral("txtKpTili")};
    forms::ControlArray<forms::TextBox> txtOletushakemisto{QStringLiteral("txtOletushakemisto")};

    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

    // The template box that cmdValitse(n) and cmdMuokkaa(n) work on.
    forms::TextBox* sovitusKentta(int n) const;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdValitse_Click(int index);
    void cmdMuokkaa_Click(int index);
};

} // namespace kolvek
