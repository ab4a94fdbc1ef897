#pragma once
// "ERIKOIS: Tulostetaan laskut xml-muotoon (Posti XML, Laskunet 1.0,
// vuodelta 2002)": a range of saved invoices into the postal service's
// earlier XML invoice model. The inputs are kept in xmlposti.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "reminders/postalxml/postixml.h"

namespace kolvek {

class frmXmlPostiLaskunet : public forms::Form, public PostiXmlKentat {
public:
    frmXmlPostiLaskunet();

    // Range, file, sender and receiver: PostiXmlKentat.
    forms::Label* lblEranTunniste;
    forms::TextBox* txtEranTunniste;
    forms::Label* lblMyyjanSahkoposti;
    forms::TextBox* txtMyyjanSahkoposti;
    forms::Frame* fraMuoto;
    forms::OptionButton* optVerkkolaskuksi;
    forms::OptionButton* optEKirjeeksi;
    forms::OptionButton* optTulostuspalveluun;
    forms::OptionButton* optEDI;
    forms::OptionButton* optXML;
    forms::Frame* fraMyyjanID;
    forms::OptionButton* optMyyjanIDy;
    forms::OptionButton* optMyyjanIDovt;
    forms::OptionButton* optMyyjanIDkr;
    forms::OptionButton* optMyyjanIDint;
    forms::TextBox* txtMyyjanID;
    forms::Frame* fraBuyer;
    forms::OptionButton* optBuyerTyhja;
    forms::OptionButton* optBuyerToim;
    forms::OptionButton* optBuyerLask;
    forms::CheckBox* chkToimituksetTuoteriveiksi;
    forms::TextBox* txtEkanRivinTeksti;
    forms::CheckBox* chkHierarchy;
    forms::Label* lblItemNamenOsa;
    forms::TextBox* txtItemNamenOsa;
    forms::Label* lblNroJuoksevia;
    forms::TextBox* txtNroJuoksevia;
    forms::Label* lblNroJuoksevia2;
    forms::Label* lblNroLopuille;
    forms::TextBox* txtNroLopuille;
    PostiXmlMaanErotin maanErotin;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Opens the dialog modally. Fills the hook NaytaXmlPostiLaskunet.
void NaytaXmlPostiLaskunetNyt();

} // namespace kolvek
