/*
 * Lists the invoices that can be reopened in a read-only grid and hands the chosen one to
 * PalautaAvoimeksiLasku. The constructor builds the controls and connects the clicks, and
 * Form_Load fills the hidden data control from fe_PalautaAvoimeksiKysely. The grid is bound to
 * that control, so the button reads the identifier from the control's current row and not from the
 * grid.
 */
#include "ledger/maintenance/frmPalautaAvoimeksi.h"

#include "ledger/maintenance/palautaavoimeksi.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmPalautaAvoimeksi";

} // namespace

frmPalautaAvoimeksi::frmPalautaAvoimeksi() : Form(QStringLiteral("frmPalautaAvoimeksi"))
{
    setCaption(QStringLiteral("Valitse lasku, jonka haluat palauttaa avoimeksi"));
    setClientSize(9600, 4800);
    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    grd = new forms::DataGrid(this, QStringLiteral("grd"));
    grd->move(60, 60, 9480, 4080);
    grd->setAllowAddNew(false);
    grd->setAllowDelete(false);
    grd->setAllowUpdate(false);
    grd->setDataSource(dat);
    cmdPalautaAvoimeksi = new forms::CommandButton(this, QStringLiteral("cmdPalautaAvoimeksi"));
    cmdPalautaAvoimeksi->setCaption(QStringLiteral("Palauta &avoimeksi"));
    cmdPalautaAvoimeksi->move(5880, 4260, 2000, 375);
    cmdPoistu = new forms::CommandButton(this, QStringLiteral("cmdPoistu"));
    cmdPoistu->setCaption(QStringLiteral("&Poistu"));
    // Makes Esc work as this button.
    cmdPoistu->setCancel(true);
    cmdPoistu->move(8040, 4260, 1500, 375);

    cmdPalautaAvoimeksi->Click.connect(this, &frmPalautaAvoimeksi::cmdPalautaAvoimeksi_Click);
    cmdPoistu->Click.connect(this, &frmPalautaAvoimeksi::cmdPoistu_Click);
}

void frmPalautaAvoimeksi::Form_Load()
{
    suojattu(0, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // The path and the query have to be in place before Refresh opens the record set, and the
        // grid's columns are touched only after ReBind.
        dat->setDatabaseName(LaskutusTietokannanPolku);
        dat->setRecordSource(fe_PalautaAvoimeksiKysely());
        dat->Refresh();
        grd->ReBind();
        // Identifier, number, customer number and date: narrower than the grid's own.
        for (int sarake : {0, 1, 2, 4})
            grd->Columns(sarake).setWidth(grd->Columns(sarake).width() * 0.8);
        // "Laskutettu" and "Avoinna", counted from 0 in the query's column list. These numbers and
        // the ones above have to follow any change in that SELECT.
        for (int sarake : {5, 6})
            grd->Columns(sarake).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
    });
}

void frmPalautaAvoimeksi::cmdPalautaAvoimeksi_Click()
{
    suojattu(0, Lomake, "cmdPalautaAvoimeksi_Click", OsoitinPalautetaan, [this] {
        const jet::Recordset rs = dat->Recordset();
        // An empty list has no current row; the click then does nothing and the window stays open.
        if (rs.isNothing() || rs.Eof() || rs.Bof())
            return;
        // The result is not used, so the window closes after a No as well.
        PalautaAvoimeksiLasku(rs(QStringLiteral("Laskuntunniste")).Value().toStringOr());
        forms::Unload(this);
    });
}

void frmPalautaAvoimeksi::cmdPoistu_Click()
{
    suojattu(0, Lomake, "cmdPoistu_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
