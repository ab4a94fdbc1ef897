#pragma once
// "Suoritukset jaksolta": the period and the bookkeeping account of the
// payments-by-account view. The account is carried over from the last use
// (suorjaks.oma, shared with the payments-by-period dialog); the dates are
// always the previous calendar month.

#include "ledger/dialogs/jaksokentat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmSuorTili : public forms::Form, public Jaksokentat {
public:
    frmSuorTili();

    forms::Label* lblKpTili;
    forms::TextBox* txtKpTili;
    forms::Label* lblKpTiliEsim;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
