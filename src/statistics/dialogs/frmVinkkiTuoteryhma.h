#pragma once
// "Vinkki": how "*" and "?" pick product groups by a part of their name.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVinkkiTuoteryhma : public forms::Form {
public:
    frmVinkkiTuoteryhma();

    forms::Label* lblVinkki;
    forms::CommandButton* cmdSulje;

private:
    void cmdSulje_Click();
};

// Shows the hint window modally (the "Vinkki" buttons).
void NaytaTuoteryhmaVinkki();

} // namespace kolvek
