/*
 * Shows invoices with their payments in a grid bound to a hidden Data control, with sum panels
 * under the billed and open amounts. The constructor builds the controls and menus, load and
 * resize share one layout call, and a column resize moves the panels alone. Unload matters most
 * here: it detaches the Data control from its rows and closes the database behind them.
 */
#include "ledger/views/frmAvoimetPerPvm.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/sumpanels.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmAvoimetPerPvm";

} // namespace

frmAvoimetPerPvm::frmAvoimetPerPvm() : Form(QStringLiteral("frmAvoimetPerPvm"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Avoimet laskut per pvm"));
    setClientSize(15600, 6000);

    datAvoimetPerPvm = new forms::DataControl(this, QStringLiteral("datAvoimetPerPvm"));
    datAvoimetPerPvm->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdAvoimetPerPvm = new forms::DataGrid(SSPanel1, QStringLiteral("grdAvoimetPerPvm"));
    // Column numbers count from 0 in this order, so Laskutettu is 5 and Avoinna 6, the numbers
    // given to attach() below. Maksu, number 8, gets no sum panel.
    LisaaNakymanSarakkeet(*grdAvoimetPerPvm, {{"Asiakas", "zAsiakkaan nimi", 2487, false},
                                              {"As.no", "zAsiakasnumero", 1032, false},
                                              {"Ls.no", "zLaskunnumero", 1826, false},
                                              {"Laskun pvm", "zLaskun pvm", 1826, false},
                                              {"Eräpäivä", "zEräpäivä", 1693, false},
                                              {"Laskutettu", "zLaskutettu mk", 2090, true},
                                              {"Avoinna", "zAvoinna mk", 1693, true},
                                              {"Maksupäivä", "zMaksupäivä", 1826, false},
                                              {"Maksu", "zMaksu mk", 2090, true}});
    grdAvoimetPerPvm->setDataSource(datAvoimetPerPvm);
    pnlLaskutettu = UusiSummapaneeli(*this, QStringLiteral("pnlLaskutettu"));
    pnlAvoinna = UusiSummapaneeli(*this, QStringLiteral("pnlAvoinna"));
    // Made after the columns, because the attached numbers refer to them.
    Summapaneelit = new forms::ColumnPanels(*grdAvoimetPerPvm);
    Summapaneelit->attach(5, pnlLaskutettu);
    Summapaneelit->attach(6, pnlAvoinna);

    NakymanKuvaus k{Lomake, "rsavopp"};
    k.etsi = "&Etsi ..";
    k.eurolaskin = "Euro&laskin...";
    k.kopioi = "&Kopioi leikepöydälle";
    // "&Luettelo" has no handler of its own in this window.
    k.luettelo = AvoimetPerPvmLuetteloPaperille;
    k.luettelonKutsukohta = 0;
    LuoNakymanValikot(*this, *this, *datAvoimetPerPvm, k);

    grdAvoimetPerPvm->ColResize.connect(this, &frmAvoimetPerPvm::grdAvoimetPerPvm_ColResize);
}

void frmAvoimetPerPvm::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        NaytaNakymanVaihevalikot(*this);
        // The first layout is done here with the call Form_Resize also uses, so both give the same
        // result.
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetPerPvm, *Summapaneelit);
    });
}

void frmAvoimetPerPvm::Form_Resize()
{
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdAvoimetPerPvm, *Summapaneelit); });
}

// Every ledger change unloads the window and the next build makes its files
// anew: the window lets its result database go with it.
void frmAvoimetPerPvm::Form_Unload(int&)
{
    // The database is fetched while the control still has its record source; after the next two
    // lines there may be nothing left to fetch it from.
    jet::Database kanta = datAvoimetPerPvm->Database();
    // The control gives up its source and its recordset before the database is closed, so the grid
    // is not left bound to rows of a closed database.
    datAvoimetPerPvm->setRecordSource(QString());
    datAvoimetPerPvm->setRecordset(jet::Recordset());
    // A window unloaded before its view was built has no database to close.
    if (kanta)
        kanta.Close();
}

void frmAvoimetPerPvm::grdAvoimetPerPvm_ColResize(int, int&)
{
    // The resize handler's arguments are not needed: place() works from the grid it was
    // constructed with.
    suojattu(4068, Lomake, "grdAvoimetPerPvm_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek
