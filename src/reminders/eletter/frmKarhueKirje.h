#pragma once
// The reminder dialog: payment reminders of every customer with overdue
// invoices into the postal e-letter print file.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "reminders/eletter/karhuekirje.h"

namespace kolvek {

class frmKarhueKirje : public forms::Form {
public:
    frmKarhueKirje();

    forms::TextBox* txtTiedosto;
    forms::TextBox* txtAsiakastunnus;
    forms::TextBox* txtSalasana;
    forms::TextBox* txtPalvelutoimenpiteet;
    forms::TextBox* txtKirjeluokka;
    forms::TextBox* txtYhteystiedot;
    forms::TextBox* txtLomakePohja;
    forms::TextBox* txtSahkoposti;
    forms::TextBox* txtWWW;
    forms::TextBox* txtLisatieto;
    forms::Frame* fraLeveydet;
    forms::ControlArray<forms::Label> lblTuoteSaranLeveys{QStringLiteral("lblTuoteSaranLeveys")};
    forms::ControlArray<forms::TextBox> txtTuoteSaranLeveys{QStringLiteral("txtTuoteSaranLeveys")};
    forms::Label* lblSaratYht;
    forms::Label* lblMaxLeveys;
    forms::Frame* fraMerkisto;
    forms::OptionButton* optASCII;
    forms::OptionButton* optEBCDIC;
    forms::OptionButton* optISO8559;
    forms::Frame* fraJalkeen;
    forms::OptionButton* optMuistio;
    forms::OptionButton* optSuorita;
    forms::OptionButton* optEiToimenpiteita;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdValitseKomento;
    forms::Label* lblPerintateksti;
    forms::ControlArray<forms::TextBox> txtPerintateksti{QStringLiteral("txtPerintateksti")};
    forms::TextBox* txtYhteenveto;
    forms::CommandButton* cmdKarhua;
    forms::CommandButton* cmdPeruuta;
    forms::Frame* fraVinkki;
    forms::Label* lblAlaohje;

    // What the run takes from the boxes.
    KarhueKirjeAsetukset asetukset() const;
    // The hint under the dialog.
    void alaohje(const QString& teksti);

protected:
    void Form_Load() override;

private:
    void cmdKarhua_Click();
    void txtTuoteSaranLeveys_Change();
    void txtPerintateksti_Change(int index);
};

// Opens the dialog modally (the ledger window's menu item).
void NaytaKarhueKirjeNyt();

} // namespace kolvek
