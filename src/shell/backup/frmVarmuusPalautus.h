#pragma once
// "Varmuuskopion palautus": which parts of a diskette backup to restore.
// Nothing shows it yet; its buttons set Peruttu and hide it. The program
// restores no backup: the period list's menu item tells how it is done by
// hand.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVarmuusPalautus : public forms::Form {
public:
    frmVarmuusPalautus();

    forms::Frame* fraPalautettavat;
    forms::CheckBox* chkZeb;
    forms::CheckBox* chkZoc;
    forms::CheckBox* chkZup;
    forms::CheckBox* chkOma;
    forms::CheckBox* chkLom;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The period list's "Palauta varmuuskopio a:-asemasta...": says in a box
// that the program restores no backup and how one is restored by hand.
void se_KerroVarmuuskopionPalautus();
// The box's text, with the company folder the backup goes back into.
QString fe_VarmuuskopionPalautusohje(const QString& yrityskansio);

} // namespace kolvek
