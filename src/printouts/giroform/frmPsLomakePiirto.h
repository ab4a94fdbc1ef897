#pragma once
// "Tilisiirtolomakkeen piirto-osa", never shown: a drawing is asked for by
// setting the mode (lblTapa and PiirtoTapa) and writing a new request text
// into lblAction. A text equal to the last one draws nothing.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmPsLomakePiirto : public forms::Form {
public:
    frmPsLomakePiirto();

    forms::Label* lblTapa;
    forms::Label* lblAction;
    forms::PictureBox* picEuro;
    forms::PictureBox* picMk;

private:
    void lblAction_Change();

    QString m_edellinenPyynto;
};

} // namespace kolvek
