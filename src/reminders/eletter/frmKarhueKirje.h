#pragma once
// The reminder dialog: payment reminders of every customer with overdue
// invoices into the postal e-letter print file.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "reminders/eletter/ekirje.h"
#include "reminders/eletter/karhuekirje.h"

namespace kolvek {

class frmKarhueKirje : public forms::Form {
public:
    frmKarhueKirje();

    // The options every e-letter dialog carries.
    eKirjeValinnat valinnat;
    forms::Frame* fraLeveydet;
    forms::ControlArray<forms::Label> lblTuoteSaranLeveys{QStringLiteral("lblTuoteSaranLeveys")};
    forms::ControlArray<forms::TextBox> txtTuoteSaranLeveys{QStringLiteral("txtTuoteSaranLeveys")};
    forms::Label* lblSaratYht;
    forms::Label* lblMaxLeveys;
    forms::Label* lblPerintateksti;
    forms::ControlArray<forms::TextBox> txtPerintateksti{QStringLiteral("txtPerintateksti")};
    forms::TextBox* txtYhteenveto;
    forms::CommandButton* cmdKarhua;
    forms::CommandButton* cmdPeruuta;

    // What the run takes from the boxes.
    KarhueKirjeAsetukset asetukset() const;

protected:
    void Form_Load() override;

private:
    void cmdKarhua_Click();
    void txtTuoteSaranLeveys_Change();
};

// Opens the dialog modally (the ledger window's menu item).
void NaytaKarhueKirjeNyt();

} // namespace kolvek
