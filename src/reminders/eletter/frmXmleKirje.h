#pragma once
// "Tulostetaan laskut eKirje-muotoon": a range of saved invoices as letters
// of the postal service's e-letter print file. The inputs are kept in the
// company folder's ekirje.oma, the password only in memory.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "reminders/eletter/ekirje.h"

namespace kolvek {

class frmXmleKirje : public forms::Form {
public:
    frmXmleKirje();

    forms::Label* lblEkaLsno;
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    // File, header record, character set, after-file action and hints.
    eKirjeValinnat valinnat{*this, eKirjeDialogi::Lasku};
    forms::ControlArray<forms::Label> lblTuoteSaranLeveys{QStringLiteral("lblTuoteSaranLeveys")};
    forms::ControlArray<forms::TextBox> txtTuoteSaranLeveys{QStringLiteral("txtTuoteSaranLeveys")};
    forms::Label* lblSaratYhtSeloste;
    forms::Label* lblSaratYht;
    forms::Label* lblMerkkitiheys;
    forms::Frame* fraPst;
    forms::ControlArray<forms::TextBox> txtPst{QStringLiteral("txtPst")};
    forms::CheckBox* chkEiViivakoodia;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    void alaohje(const QString& teksti) { valinnat.alaohje(teksti); }

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void laskeSaratYht();
};

// Opens the dialog modally. Fills the hook NaytaXmleKirje.
void NaytaXmleKirjeNyt();
void se_KytkeXmleKirje();

} // namespace kolvek
