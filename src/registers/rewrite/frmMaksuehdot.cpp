/*
 * Builds the payment terms window, a grid bound to a hidden data control, and reads the table into
 * it. Form_Load fills the grid through lueEhdot. OK only hides the window, so a later opening
 * finds it still loaded and NaytaMaksuehdotNyt calls lueEhdot itself. Form_Activate puts the
 * cursor on the first cell, whatever row was left current.
 */
#include "registers/rewrite/frmMaksuehdot.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaksuehdot";

} // namespace

frmMaksuehdot::frmMaksuehdot() : Form(QStringLiteral("frmMaksuehdot"))
{
    setCaption(QStringLiteral("Maksuehdot"));
    setClientSize(5400, 4560);
    datMaksuehdot = new forms::DataControl(this, QStringLiteral("datMaksuehdot"));
    datMaksuehdot->setVisible(false);
    grdMaksuehdot = new forms::DataGrid(this, QStringLiteral("grdMaksuehdot"));
    grdMaksuehdot->move(120, 120, 5160, 3000);
    grdMaksuehdot->setAllowAddNew(true);
    grdMaksuehdot->setAllowUpdate(true);
    grdMaksuehdot->setEntryNavigation(true);
    grdMaksuehdot->setAllowDelete(true);
    grdMaksuehdot->setDataSource(datMaksuehdot);
    lblEsimerkki = new forms::Label(this, QStringLiteral("lblEsimerkki"));
    lblEsimerkki->setCaption(QStringLiteral("Esimerkki: 7 vrk netto"));
    lblEsimerkki->move(120, 3240, 3600, 255);
    lblVastaraha = new forms::Label(this, QStringLiteral("lblVastaraha"));
    lblVastaraha->setCaption(QStringLiteral("7 vrk netto#    tulostaa vastarahassa"));
    lblVastaraha->move(120, 3540, 3600, 255);
    cmdOK = OKPainike(this);
    cmdOK->move(3945, 3960, 1335, 420);
    cmdOK->Click.connect(this, &frmMaksuehdot::cmdOK_Click);
}

void frmMaksuehdot::lueEhdot()
{
    datMaksuehdot->setDatabaseName(KortistoTietokanta);
    datMaksuehdot->setRecordSource(QStringLiteral("Maksuehdot"));
    datMaksuehdot->Refresh();
    // The widths are set after ReBind, since rebinding lays the grid's columns out anew; set
    // before it they could be lost.
    grdMaksuehdot->ReBind();
    grdMaksuehdot->Columns(0).setWidth(500);
    grdMaksuehdot->Columns(1).setWidth(3900);
}

void frmMaksuehdot::Form_Load()
{
    suojattu(122, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        lueEhdot();
    });
}

void frmMaksuehdot::Form_Activate()
{
    suojattu(121, Lomake, "Form_Activate", OsoitinPalautetaan, [this] {
        // The first row of the table, not of the rows scrolled into view.
        grdMaksuehdot->setTopRow(0);
        grdMaksuehdot->setRow(0);
        grdMaksuehdot->setCol(0);
    });
}

void frmMaksuehdot::cmdOK_Click()
{
    suojattu(120, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Stored before the window hides: if UpdateRecord throws, Hide is not reached and the row
        // stays on screen to be corrected.
        datMaksuehdot->UpdateRecord();
        Hide();
    });
}

} // namespace kolvek
