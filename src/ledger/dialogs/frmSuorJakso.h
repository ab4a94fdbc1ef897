#pragma once
// "Suoritukset jaksolta": the period of the payments view. Loaded once a
// run: OK and Peruuta only hide it, so it keeps what was typed last; each
// load proposes the previous calendar month. Its boxes are kept in
// suorjaks.oma (shared with frmSuorTili) when it is unloaded.

#include "ledger/dialogs/jaksokentat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmSuorJakso : public forms::Form, public Jaksokentat {
public:
    frmSuorJakso();

    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// "&Suoritukset jaksolta..." of the ledger's main window: the dialog shown
// modally (fills the hook NaytaSuorJakso).
void NaytaSuorJaksoNyt();

} // namespace kolvek
