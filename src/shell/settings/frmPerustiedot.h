/*
 * Lays out the settings window as a form: the constructor is public, the controls are public
 * pointers grouped by tab, and the load, click and focus handlers are private. The pointers have
 * no initial values here, so nothing may read them before they have been assigned. The values
 * these settings take when the file is missing are the default lines in perustiedot.cpp, which is
 * also where Perustieto reads a single key back.
 */
#pragma once
// "Perustavat määritykset": the basic settings of the current company
// (perus.oma). Load fills the window from the file; "&OK" writes the whole
// file anew from the window in its fixed key order; "&Peruuta" leaves the
// file as it was and tells the caller through Peruttu.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmPerustiedot : public forms::Form {
public:
    frmPerustiedot();

    forms::TabControl* SSTab1;

    // "Laskuttajan tiedot"
    forms::TextBox* txtNimi;
    forms::TextBox* txtOsoite;
    forms::TextBox* txtPaikka;
    forms::TextBox* txtPuh1;
    forms::TextBox* txtPuh2;
    forms::TextBox* txtPankki1;
    forms::TextBox* txtPankki2;
    forms::TextBox* txtPankki3;
    forms::TextBox* txtPankki4;
    forms::TextBox* txtALVrek;
    forms::TextBox* txtLYtunnus;
    forms::TextBox* txtKaupparekNo;
    forms::ComboBox* cboRy;

    // "Tiedostot ja tulostus"
    forms::TextBox* txtAsiakaskortisto;
    forms::CommandButton* cmdValitseWtk;
    forms::TextBox* txtTuotekortisto;
    forms::CommandButton* cmdValitseWak;
    // Layout and card file paths are settings that Perustieto passes through fe_Yrityspolku. The
    // defaults are bare names such as lasku.lom, which are relative to the company folder.
    forms::TextBox* txtLomakesovitus;
    forms::CommandButton* cmdValitseLomSov;
    forms::CommandButton* cmdMuokkaaLomSov;
    forms::TextBox* txtKuittisovitus;
    forms::CommandButton* cmdValitseKuiSov;
    forms::CommandButton* cmdMuokkaaKuiSov;
    forms::TextBox* txtTilaussovitus;
    forms::CommandButton* cmdValitseTilSov;
    forms::CommandButton* cmdMuokkaaTilSov;
    forms::TextBox* txtLahetesovitus;
    forms::CommandButton* cmdValitseLahSov;
    forms::CommandButton* cmdMuokkaaLahSov;
    forms::TextBox* txtTulosteitaKpl;
    // The default lines hold no TILAUKSIAKPL or LÄHETTEITÄKPL. Perustieto answers 1 for those two
    // keys when the stored value is empty or reads as zero.
    forms::TextBox* txtTilausKpl;
    forms::TextBox* txtLaheteKpl;
    forms::TextBox* txtKopioidenLkmMerkissa; // hidden
    forms::TextBox* txtYlaosanTeksti1;
    forms::TextBox* txtYlaosanTeksti2;
    forms::TextBox* txtLaskuteksti;
    forms::TextBox* txtHyvityslaskuteksti;
    forms::TextBox* txtKuittiteksti;
    forms::TextBox* txtALVteksti;
    forms::TextBox* txtValisummaTeksti;
    forms::TextBox* txtAlennusTeksti;
    forms::TextBox* txtAlennettuTeksti;
    forms::TextBox* txtPyoristysTeksti;
    forms::TextBox* txtLoppusummaTeksti;
    forms::TextBox* txtLoppupankkisiirrot; // hidden
    forms::ComboBox* lstLaskuLokerosta;
    forms::ComboBox* lstKopiotLokerosta;

    // "Syöttötoiminnot"
    forms::TextBox* txtViitenumeronMuodostus;
    forms::Label* lblHelp;
    forms::TextBox* txtViitenumeroKaytossa; // hidden
    forms::TextBox* txtLsnoPoikkeus;        // hidden
    forms::TextBox* txtHuomautusaika;
    forms::TextBox* txtViivekorko;
    forms::Frame* Frame1;
    forms::OptionButton* optNetto;
    forms::OptionButton* optBrutto;
    forms::TextBox* txtHinnoittelutapa; // hidden, neither loaded nor saved
    forms::TextBox* txtOletusyksikkokoodi;
    forms::TextBox* txtOletusALVkoodi;
    // While AsetaVastarahanPyoristys holds a value that is not empty, Perustieto answers
    // PENNINPYÖRISTYS with it instead of the file's value.
    forms::TextBox* txtPenninpyoristys;
    forms::TextBox* txtKuitinpyoristys;
    forms::Frame* Frame2;
    forms::OptionButton* optViitteemmeJaaEi;
    forms::OptionButton* optViitteemmeJaaKylla;
    forms::Frame* Frame3;
    forms::OptionButton* optToimitusJaaKylla;
    forms::OptionButton* optToimitusJaaEi;

    // "ALV"
    forms::TextBox* txtKanta1;
    // Rates and accounts go in pairs by number. The defaults pair 25,5 with 3000, 13,5 with 3001
    // and 10 with 3004, and leave the fourth pair empty.
    forms::TextBox* txtOletustili1;
    forms::TextBox* txtKanta2;
    forms::TextBox* txtOletustili2;
    forms::TextBox* txtKanta3;
    forms::TextBox* txtOletustili3;
    forms::TextBox* txtKanta4;
    forms::TextBox* txtOletustili4;
    // These two accounts have no rate box beside them. Their defaults are 3005 for OLETUSTILI0 and
    // 3006 for OLETUSTILIVEROTON.
    forms::TextBox* txtOletustili0;
    forms::TextBox* txtOletustiliVeroton;

    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

private:
    // Private here, so it is reached as an override through the base class.
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdValitseWtk_Click();
    void cmdValitseWak_Click();
    void NaytaVinkki();
    void txtViitenumeronMuodostus_GotFocus();
    void txtViitenumeronMuodostus_LostFocus();
};

} // namespace kolvek
