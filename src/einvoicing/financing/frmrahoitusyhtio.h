#pragma once
// "Laskusaatavarahoitus - laskuaineiston siirtotiedosto (OKO, Nordea)": the
// financing company's transfer file of a number range. The dialog's state
// is kept in rahoitusoko.oma of the company folder, except the password,
// which only the dialog holds for the rest of the program run.

#include "einvoicing/financing/rahoitustiedosto.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/othercontrols.h"

namespace kolvek {

class frmrahoitusyhtio : public forms::Form {
public:
    frmrahoitusyhtio();

    forms::Label* lblLaskusta;
    forms::TextBox* txtLaskusta;
    forms::Label* lblLaskuun;
    forms::TextBox* txtLaskuun;
    forms::Label* lblTiedosto;
    forms::TextBox* txtTiedosto;
    forms::CommandButton* cmdSelaaTiedosto;
    forms::Label* lblSovellustunnus;
    forms::TextBox* txtSovellustunnus;
    forms::Label* lblSovellustunnusVihje;
    forms::Label* lblMyyjanYtunnus;
    forms::TextBox* txtMyyjanYtunnus;
    forms::Label* lblSopimusnumero;
    forms::TextBox* txtSopimusnumero;
    forms::Label* lblRahoitusyhtio;
    forms::TextBox* txtRahoitusyhtio;
    forms::Label* lblSiirtaja;
    forms::TextBox* txtSiirtaja;
    forms::Label* lblSiirtoluettelonnumero;
    forms::TextBox* txtSiirtoluettelonnumero;
    forms::Label* lblSalasana;
    // Not a text box: the dialog-state file never holds it.
    forms::MaskedEdit* txtSalasana;
    forms::Label* lblrahyhtkohtv;
    forms::TextBox* txtrahyhtkohtv;
    forms::Label* lblokotieto1;
    forms::TextBox* txtokotieto1;
    forms::Label* lblvaralla;
    forms::TextBox* txtvaralla;
    forms::Frame* fraOstajanYtunnus;
    forms::ControlArray<forms::OptionButton> optOstajanYtiedossa{QStringLiteral("optOstajanYtiedossa")};
    forms::Frame* fraJalkeen;
    forms::OptionButton* opteimuuta;
    forms::OptionButton* optMuistiossa;
    forms::OptionButton* optKomento;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdSelaaKomento;
    forms::CommandButton* cmdOk;
    forms::CommandButton* cmdTestaa;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

    // Writes the file from the dialog's current values.
    Ajotulos TallennaLinjaLaskut();
    RahoitusAsetukset asetukset() const;

private:
    void Form_Load() override;
    void cmdOk_Click();
    void cmdTestaa_Click();
    void cmdPeruuta_Click();
    void cmdSelaaTiedosto_Click();
    void cmdSelaaKomento_Click();
};

// rahoitusoko.oma in the company folder.
QString fe_RahoitusAsetustiedosto();
// The dialog state without the password; an old password line is dropped.
void se_TallennaRahoitusTila(frmrahoitusyhtio& f);
void se_LueRahoitusTila(frmrahoitusyhtio& f);

// Opens the dialog modally. Fills the hook NaytaRahoitusyhtio.
void NaytaRahoitusyhtioNyt();
void se_KytkeRahoitus();

} // namespace kolvek
