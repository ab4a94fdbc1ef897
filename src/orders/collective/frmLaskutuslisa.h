#pragma once
// "Laskutuslisä keräilylaskuihin": the extra rows written to every invoice
// of a collective run, typed into Tuoterivit of lasklisa.tmp in the company
// folder, and whether they are used (chkKaytetaan, kept in lasklisa.oma).

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"

#include <QString>

namespace kolvek {

class frmLaskutuslisa : public forms::Form {
public:
    frmLaskutuslisa();

    forms::CheckBox* chkKaytetaan;
    forms::Panel* pnlTuoterivit;
    forms::DataControl* dat;
    forms::DataGrid* grdTuoterivit;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// lasklisa.tmp and lasklisa.oma of the company folder.
QString LaskutuslisaKanta();
QString LaskutuslisaAsetukset();
// Whether the extra rows are to be added: key chkKaytetaan of lasklisa.oma
// reads "1".
bool LaskutuslisaKaytossa();

} // namespace kolvek
