#pragma once
// "Numeroiden tarkistus": whether a new customer or product row typed into
// a grid has its number checked against the register. Kept in numtark.oma
// of the company folder; the row view and the pick lists of invoice entry
// read it by key.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmNumeroidenTarkistus : public forms::Form {
public:
    frmNumeroidenTarkistus();

    forms::Frame* Frame1;
    forms::CheckBox* chkAsiakasnumero;
    forms::CheckBox* chkTuotenumero;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The dialog's state file.
QString NumeroidenTarkistuksenAsetukset();
// Whether the check of the key ("chkAsiakasnumero", "chkTuotenumero") is on:
// anything but exactly "0" is on, a missing file or key too.
bool fe_NumeroidenTarkistusPaalla(const QString& avain);

// Fills NaytaNumeroidenTarkistus.
void se_KytkeNumeroidenTarkistus();

} // namespace kolvek
