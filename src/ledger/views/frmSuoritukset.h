#pragma once
// "Suoritukset": the payments of a period, on every account or on one, the
// view NaytaSuoritukset and NaytaSuorituksetTileittain build into
// rssudb.tmp. Its menu items do what the main window's of the same name do,
// on this window's own rows; their handlers report under this window's name
// with the main window's call site of the same item.

#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmSuoritukset : public forms::Form, public NakymanValikot {
public:
    frmSuoritukset();

    forms::DataControl* datSuoritukset;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdSuoritukset;
    forms::Panel* pnlMaksettu;
    forms::Panel* pnlSuoritusta;
    forms::Panel* pnlYlikorkoa;
    forms::Panel* pnlKassaAlea;
    // Keeps the sum panels under their columns.
    forms::ColumnPanels* Summapaneelit;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void grdSuoritukset_ColResize(int sarake, int& peru);
};

} // namespace kolvek
