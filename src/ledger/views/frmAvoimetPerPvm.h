#pragma once
// "Avoimet laskut per pvm": the invoices that were open on a past date, the
// view NaytaAvoimetPerPvm builds into rsapdb.tmp. Every ledger change
// unloads it.

#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmAvoimetPerPvm : public forms::Form, public NakymanValikot {
    Q_OBJECT

public:
    frmAvoimetPerPvm();

    forms::DataControl* datAvoimetPerPvm;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdAvoimetPerPvm;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlAvoinna;
    // Keeps the sum panels under their columns.
    forms::ColumnPanels* Summapaneelit;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& peru) override;
    void grdAvoimetPerPvm_ColResize(int sarake, int& peru);
};

} // namespace kolvek
