#pragma once
// The report window "Tuloste ruudulle": a child of the main window with a
// data grid over a report's record set and, under the grid, one sum box per
// column. The window only keeps the grid and the boxes laid out; the record
// set, the columns and the sums are the filler's (se_RsRuudulle).

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmRuudulle : public forms::Form {
    Q_OBJECT

public:
    frmRuudulle();
    // A window with the same controls under another name; not a child
    // window when `lapsi` is false (the modal copy).
    frmRuudulle(const QString& nimi, bool lapsi);

    forms::DataControl* datRuudulle;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdRuudulle;
    // Element 0 exists from the start; the filler loads one per further column.
    forms::ControlArray<forms::Panel> lblSumma{QStringLiteral("lblSumma")};

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void grdRuudulle_ColResize(int colIndex, int& cancel);
};

// The layout of a report window: the grid panel over all but the 400 twips
// at the bottom, and each visible column's sum box under it, from 320
// twips on. A column without a loaded sum box raises 340 (the boxes left of
// it are placed); other errors pass on as well.
void AsetteleRuudulle(frmRuudulle& ikkuna);

} // namespace kolvek
