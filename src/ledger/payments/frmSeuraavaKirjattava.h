#pragma once
// "Kirjaa suoritus" of a payment series: the number of the next invoice paid
// (or a search prefix and value), the payments recorded so far in the series
// and the commands to go on, search or end the series.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmSeuraavaKirjattava : public forms::Form {
public:
    frmSeuraavaKirjattava();

    forms::Label* lblLsno;
    forms::TextBox* txtLsno;
    forms::Label* lblOhje1;
    forms::Label* lblOhje2;
    forms::Label* lblOhje3;
    forms::Label* lblOhje4;
    forms::Label* lblOhje5;
    forms::Label* lblAiemminKirjatut;
    forms::DataControl* datAiemminKirjatut;
    forms::DataGrid* grdAiemminKirjatut;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdEtsi;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOK_Click();
    void cmdEtsi_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
