#include "registers/rowview/frmRivitila.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmRivitila::frmRivitila() : Form(QStringLiteral("frmRivitila"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Rivitila"));
    setClientSize(6000, 4000);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(0, 0, 6000, 4000);
    datKortisto = new forms::DataControl(SSPanel1, QStringLiteral("datKortisto"));
    datKortisto->setVisible(false);
    grdRivitila = new forms::DataGrid(SSPanel1, QStringLiteral("grdRivitila"));
    grdRivitila->move(0, 0, 6000, 4000);
    grdRivitila->setDataSource(datKortisto);
    grdRivitila->setAllowAddNew(true);
    grdRivitila->setAllowUpdate(true);
    datKortisto->Reposition += [this] { datKortisto_Reposition(); };
}

void frmRivitila::Form_Load()
{
    suojattu(0, "frmRivitila", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        datKortisto->setRecordset(KortistoRs);
        grdRivitila->ReBind();
    });
}

void frmRivitila::Form_Resize()
{
    if (!SSPanel1 || windowState() == forms::vbMinimized)
        return;
    SSPanel1->move(0, 0, scaleWidth(), scaleHeight());
    grdRivitila->move(0, 0, scaleWidth(), scaleHeight());
}

void frmRivitila::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close box leaves the window where it is.
    if (unloadMode == forms::vbFormControlMenu)
        cancel = -1;
}

void frmRivitila::datKortisto_Reposition()
{
    jet::Recordset rs = datKortisto->Recordset();
    if (!rs)
        return;
    setCaption(QStringLiteral("Rivitila - rivi ") + QString::number(rs.AbsolutePosition() + 1) + u'/'
               + QString::number(rs.RecordCount()));
}

} // namespace kolvek
