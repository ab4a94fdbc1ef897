/*
 * Shows open invoices in a grid bound to a hidden Data control, with two sum panels that follow
 * their columns. The constructor builds controls, columns, panels and menus in that order, since
 * each step uses what the one before it made. Load and resize share one layout call, while a
 * column resize moves the panels alone. A double click edits the current invoice and then
 * refreshes the ledger windows.
 */
#include "ledger/views/frmAsAvoimet.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/mainwindow/avoimetvalikot.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/sumpanels.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmAsAvoimet";

} // namespace

frmAsAvoimet::frmAsAvoimet() : Form(QStringLiteral("frmAsAvoimet"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Asiakkaan avoimet laskut"));
    setClientSize(15000, 6000);

    datAvoimetLaskut = new forms::DataControl(this, QStringLiteral("datAvoimetLaskut"));
    datAvoimetLaskut->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdAvoimetLaskut = new forms::DataGrid(SSPanel1, QStringLiteral("grdAvoimetLaskut"));
    // The order of this list fixes the column numbers that attach() uses below, counted from 0:
    // Asiakas is 0, Laskutettu 5 and Avoinna 6. A column added before those two needs new numbers
    // there.
    LisaaNakymanSarakkeet(*grdAvoimetLaskut, {{"Asiakas", "zAsiakkaan nimi", 2619, false},
                                              {"As.no", "zAsiakasnumero", 1296, false},
                                              {"Ls.no", "zLaskunnumero", 1429, false},
                                              {"Laskun pvm", "zLaskun pvm", 2090, false},
                                              {"Eräpäivä", "zEräpäivä", 1693, false},
                                              {"Laskutettu", "zLaskutettu mk", 2090, true},
                                              {"Avoinna", "zAvoinna mk", 2090, true},
                                              {"Ylipäiviä", "zYlipäiviä", 1296, false}});
    grdAvoimetLaskut->setDataSource(datAvoimetLaskut);
    pnlLaskutettu = UusiSummapaneeli(*this, QStringLiteral("pnlLaskutettu"));
    pnlAvoinna = UusiSummapaneeli(*this, QStringLiteral("pnlAvoinna"));
    Summapaneelit = new forms::ColumnPanels(*grdAvoimetLaskut);
    Summapaneelit->attach(5, pnlLaskutettu);
    Summapaneelit->attach(6, pnlAvoinna);

    // The description has to be complete before the menu builder is called with it.
    NakymanKuvaus k{Lomake, "rsasavo"};
    k.kopioi = "&Kopioi leikepöydälle";
    k.muistutusJaTiliote = true;
    k.luettelo = AsAvointenLuetteloPaperille;
    LuoNakymanValikot(*this, *this, *datAvoimetLaskut, k);

    grdAvoimetLaskut->ColResize.connect(this, &frmAsAvoimet::grdAvoimetLaskut_ColResize);
    grdAvoimetLaskut->DblClick.connect(this, &frmAsAvoimet::grdAvoimetLaskut_DblClick);
}

void frmAsAvoimet::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        NaytaNakymanVaihevalikot(*this);
        // The same call as in Form_Resize, so the first showing does not depend on a resize having
        // come.
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetLaskut, *Summapaneelit);
    });
}

void frmAsAvoimet::Form_Resize()
{
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetLaskut, *Summapaneelit); });
}

void frmAsAvoimet::grdAvoimetLaskut_ColResize(int, int&)
{
    // A new column width leaves the window's own size alone, so placing the panels again is
    // enough.
    suojattu(4068, Lomake, "grdAvoimetLaskut_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

// The row edited, then every open ledger window read again (this one on
// its row) and the main window's row and column found again.
void frmAsAvoimet::grdAvoimetLaskut_DblClick()
{
    suojattu(218, Lomake, "grdAvoimetLaskut_DblClick", OsoitinPalautetaan, [this] {
        // Taken before the edit: the identifier finds the row again after the refresh, when the
        // current row can no longer be relied on.
        const QString tunniste =
            datAvoimetLaskut->Recordset()(QStringLiteral("zReskontratunniste")).Value().toStringOr();
        // Stays 0, the first column, when the main window is not open.
        int sarake = 0;
        if (auto* paa = dynamic_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut"))))
            sarake = paa->grdAvoimetLaskut->col();
        // MuutaTietoja runs first, so Peruttu is tested as the edit left it. A false result or a
        // nonzero Peruttu skips the refresh.
        if (!MuutaTietoja(tunniste) || Peruttu != 0)
            return;
        UudistaJaEtsiRivi(tunniste, sarake);
    });
}

} // namespace kolvek
