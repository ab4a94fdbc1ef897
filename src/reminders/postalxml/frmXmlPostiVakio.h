#pragma once
// "Tulostetaan laskut xml-muotoon (PostiXML,Vakiokäyttöönottomalli)": a
// range of saved invoices into the postal service's XML invoice file, its
// standard model. The inputs are kept in the company folder's xmlvakio.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "reminders/postalxml/postixml.h"

namespace forms {
class CommonDialog;
}

namespace kolvek {

class frmXmlPostiVakio : public forms::Form, public PostiXmlKentat {
public:
    frmXmlPostiVakio();

    // Range, file, sender and receiver: PostiXmlKentat.
    forms::Label* lblYtunnus;
    forms::TextBox* txtYtunnus;
    forms::Label* lblOVTtunnus;
    forms::TextBox* txtOVTtunnus;
    forms::Label* lblTunnusohje;
    forms::Label* lblMyyjanSahkoposti;
    forms::TextBox* txtMyyjanSahkoposti;
    forms::Frame* fraLomakemalli;
    forms::OptionButton* optLomake1;
    forms::OptionButton* optLomake2;
    forms::OptionButton* optLomakeMuu;
    forms::TextBox* txtLomakeMuu;
    forms::Frame* fraKieli;
    forms::OptionButton* optSuomi;
    forms::OptionButton* optRuotsi;
    forms::OptionButton* optEnglanti;
    forms::OptionButton* optMuuKieli;
    forms::TextBox* txtMuuKieli;
    PostiXmlMaanErotin maanErotin;
    forms::Frame* fraJalkeen;
    forms::OptionButton* optMuistio;
    forms::OptionButton* optSuorita;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdValitseKomento;
    forms::OptionButton* optEiToimenpiteita;
    forms::CommonDialog* cdlKomento;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdValitseKomento_Click();
};

// Opens the dialog modally. Fills the hook NaytaXmlPostiVakio.
void NaytaXmlPostiVakioNyt();

} // namespace kolvek
