#pragma once
// "Maksuehdot": the payment terms of the customer card file (Maksuehdot of
// KortistoTietokanta) in a grid where they are edited, added and deleted.
// "&OK" stores the edit of the current row and hides the window; there is
// no cancel.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmMaksuehdot : public forms::Form {
public:
    frmMaksuehdot();

    forms::DataControl* datMaksuehdot;
    forms::DataGrid* grdMaksuehdot;
    forms::Label* lblEsimerkki;
    forms::Label* lblVastaraha;
    forms::CommandButton* cmdOK;

    // The table read into the grid, its columns 500 and 3900 twips wide.
    void lueEhdot();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
};

} // namespace kolvek
