#pragma once
// "Erääntyneet laskut": the invoices due before the ledger's today, the view
// NaytaEraantyneetLaskut builds into rserdb.tmp.

#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmEraantyneetLaskut : public forms::Form, public NakymanValikot {
    Q_OBJECT

public:
    frmEraantyneetLaskut();

    forms::DataControl* datEraantyneetLaskut;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdEraantyneetLaskut;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlAvoinna;
    // Keeps the sum panels under their columns.
    forms::ColumnPanels* Summapaneelit;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void grdEraantyneetLaskut_ColResize(int sarake, int& peru);
};

} // namespace kolvek
