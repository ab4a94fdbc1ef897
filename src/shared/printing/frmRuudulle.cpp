/*
 * Builds the report window and keeps the sum boxes under the grid columns they belong to. The
 * constructor creates the controls, and loading, activating, resizing and dragging a column border
 * all lead to AsetteleRuudulle. That function works the positions out afresh from the current
 * sizes and remembers nothing between calls, so it can be repeated freely.
 */
#include "shared/printing/frmRuudulle.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "shared/errors/virhesuoja.h"

namespace kolvek {

namespace {

// Twips: the strip under the grid panel, the sum boxes' distance above the
// bottom, and the width of the grid's row selectors.
constexpr int Alakaista = 400;
// The box is 300 high and starts 350 above the bottom, which leaves 50 twips free on both sides of
// it in the 400 strip. Change the three values together.
constexpr int SummanEtaisyys = 350;
constexpr int Rivinvalitsin = 320;
constexpr int SummanKorkeus = 300;

} // namespace

frmRuudulle::frmRuudulle() : frmRuudulle(QStringLiteral("frmRuudulle"), true) {}

frmRuudulle::frmRuudulle(const QString& nimi, bool lapsi) : Form(nimi)
{
    setMdiChild(lapsi);
    setCaption(QStringLiteral("Tuloste ruudulle"));
    setClientSize(9600, 5400);

    datRuudulle = new forms::DataControl(this, QStringLiteral("datRuudulle"));
    datRuudulle->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(forms::Panel::bvNone);
    SSPanel1->move(0, 0, 9600, 5400 - Alakaista);
    grdRuudulle = new forms::DataGrid(SSPanel1, QStringLiteral("grdRuudulle"));
    grdRuudulle->move(0, 0, 9600, 5400 - Alakaista);
    grdRuudulle->setDataSource(datRuudulle);
    forms::Panel* summa = lblSumma.create(0, this);
    summa->setBevelOuter(forms::Panel::bvInset);
    summa->setAlignment(forms::vbRightJustify);
    // The height given here lasts, since the layout later moves the box without naming one.
    summa->move(Rivinvalitsin, 5400 - SummanEtaisyys, 1215, SummanKorkeus);
    summa->setVisible(false);

    grdRuudulle->ColResize.connect(this, &frmRuudulle::grdRuudulle_ColResize);
}

void frmRuudulle::Form_Load()
{
    // What the shell's window preparation gives every Data control; the
    // window has no menus for the user's rights to touch.
    datRuudulle->setConnectString(QStringLiteral("Access 2000;"));
    // The window can be loaded before the filler has added its boxes, so a missing box (340) just
    // ends the layout; the filler runs it again later.
    suojattu(7224, "frmRuudulle", "Form_Load", OsoitinEnnallaan,
             [&] { sietaen({340}, [&] { AsetteleRuudulle(*this); }); });
}

void frmRuudulle::Form_Activate()
{
    suojattu(8293, "frmRuudulle", "Form_Activate", OsoitinEnnallaan,
             [&] { sietaen({340}, [&] { AsetteleRuudulle(*this); }); });
}

void frmRuudulle::Form_Resize()
{
    suojattu(8203, "frmRuudulle", "Form_Resize", OsoitinEnnallaan,
             [&] { sietaen({340}, [&] { AsetteleRuudulle(*this); }); });
}

// Error 340 is not tolerated here as it is in the other handlers: a missing box goes on to
// suojattu.
void frmRuudulle::grdRuudulle_ColResize(int, int&)
{
    suojattu(8204, "frmRuudulle", "grdRuudulle_ColResize", OsoitinEnnallaan,
             [&] { AsetteleRuudulle(*this); });
}

void AsetteleRuudulle(frmRuudulle& ikkuna)
{
    const int korkeus = ikkuna.scaleHeight();
    // In a window no higher than the strip the panel would get a zero or negative height, so panel
    // and grid keep their last size.
    if (korkeus > Alakaista) {
        ikkuna.SSPanel1->move(0, 0, ikkuna.scaleWidth(), korkeus - Alakaista);
        // The grid fills its panel.
        ikkuna.grdRuudulle->move(0, 0, ikkuna.SSPanel1->width(), ikkuna.SSPanel1->height());
    }
    // Running left edge: widths 1200, hidden, 900 put box 0 at 320 and box 2 at 1520, because a
    // hidden column takes no room.
    int vasen = Rivinvalitsin;
    forms::DataGrid& grid = *ikkuna.grdRuudulle;
    for (int i = 0; i < grid.columnCount(); ++i) {
        const forms::GridColumn& sarake = grid.Columns(i);
        // Fetched before the visibility test, so a hidden column needs a loaded box too.
        forms::Panel* summa = ikkuna.lblSumma(i);
        if (sarake.visible()) {
            const int leveys = int(sarake.width());
            summa->move(vasen, korkeus - SummanEtaisyys, leveys);
            vasen += leveys;
        } else {
            // The layout hides boxes but does not show them: whether a column has a sum to show is
            // the filler's decision.
            summa->setVisible(false);
        }
    }
}

} // namespace kolvek
