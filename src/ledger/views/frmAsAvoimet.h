#pragma once
// "Asiakkaan avoimet laskut": one customer's open invoices, the view
// NaytaAsAvoimet builds into rsaadb.tmp.

#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmAsAvoimet : public forms::Form, public NakymanValikot {
    Q_OBJECT

public:
    frmAsAvoimet();

    forms::DataControl* datAvoimetLaskut;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdAvoimetLaskut;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlAvoinna;
    // Keeps the sum panels under their columns.
    forms::ColumnPanels* Summapaneelit;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void grdAvoimetLaskut_ColResize(int sarake, int& peru);
    void grdAvoimetLaskut_DblClick();
};

} // namespace kolvek
