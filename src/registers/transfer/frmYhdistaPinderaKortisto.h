#pragma once
// "Yhdistä Pindera-<mode word>kortisto": which field of the sibling card file
// fills each column of the register. One row per column: the column's name
// and a list of the sibling fields, its empty first item leaving the column
// unfilled. Rows 13 on stand in a second column. "&OK" sets Peruttu to 0 and
// hides the dialog; "&Peruuta" sets it to -1 and closes it. The dialog is
// built afresh for every merge.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

#include <QStringList>

namespace kolvek {

class frmYhdistaPinderaKortisto : public forms::Form {
public:
    frmYhdistaPinderaKortisto();

    // One row per register column, each list holding "" and the sibling
    // fields, at the empty item.
    void asetaKentat(const QStringList& sarakkeet, const QStringList& pinderaKentat);

    forms::Label* lblWinOtsake1;
    forms::Label* lblPinderaOtsake1;
    forms::Label* lblWinOtsake2;
    forms::Label* lblPinderaOtsake2;
    forms::ControlArray<forms::Label> lblWinKentta{QStringLiteral("lblWinKentta")};
    forms::ControlArray<forms::ComboBox> lstPinderaKentat{QStringLiteral("lstPinderaKentat")};
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
