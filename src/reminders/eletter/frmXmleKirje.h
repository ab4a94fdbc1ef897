#pragma once
// "Tulostetaan laskut eKirje-muotoon": a range of saved invoices as letters
// of the postal service's e-letter print file. The inputs are kept in the
// company folder's ekirje.oma, the password only in memory.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmXmleKirje : public forms::Form {
public:
    frmXmleKirje();

    forms::Label* lblEkaLsno;
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    forms::Label* lblTiedosto;
    forms::TextBox* txtTiedosto;
    forms::Label* lblAsiakastunnus;
    forms::TextBox* txtAsiakastunnus;
    forms::Label* lblSalasana;
    forms::TextBox* txtSalasana;
    forms::Label* lblPalvelutoimenpiteet;
    forms::TextBox* txtPalvelutoimenpiteet;
    forms::Label* lblKirjeluokka;
    forms::TextBox* txtKirjeluokka;
    forms::Label* lblYhteystiedot;
    forms::TextBox* txtYhteystiedot;
    forms::Label* lblLomakePohja;
    forms::TextBox* txtLomakePohja;
    forms::Label* lblSahkoposti;
    forms::TextBox* txtSahkoposti;
    forms::Label* lblWWW;
    forms::TextBox* txtWWW;
    forms::ControlArray<forms::Label> lblTuoteSaranLeveys{QStringLiteral("lblTuoteSaranLeveys")};
    forms::ControlArray<forms::TextBox> txtTuoteSaranLeveys{QStringLiteral("txtTuoteSaranLeveys")};
    forms::Label* lblSaratYhtSeloste;
    forms::Label* lblSaratYht;
    forms::Label* lblMerkkitiheys;
    forms::Frame* fraPst;
    forms::ControlArray<forms::TextBox> txtPst{QStringLiteral("txtPst")};
    forms::CheckBox* chkEiViivakoodia;
    forms::Frame* fraMerkisto;
    forms::OptionButton* optASCII;
    forms::OptionButton* optEBCDIC;
    forms::OptionButton* optISO8559;
    forms::Frame* fraJalkeen;
    forms::OptionButton* optMuistio;
    forms::OptionButton* optSuorita;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdValitseKomento;
    forms::OptionButton* optEiToimenpiteita;
    forms::Frame* fraVinkki;
    forms::Label* lblAlaohje;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

    void alaohje(const QString& teksti);

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdValitseKomento_Click();
    void laskeSaratYht();
};

// Opens the dialog modally. Fills the hook NaytaXmleKirje.
void NaytaXmleKirjeNyt();
void se_KytkeXmleKirje();

} // namespace kolvek
