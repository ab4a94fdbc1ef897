/*
 * Shows overdue invoices in a grid bound to a hidden Data control, with sum panels under two money
 * columns. The constructor makes the controls and then describes the wanted menus in one structure
 * that the shared builder turns into menu items. Load and resize run the same layout call, and a
 * column resize moves the panels alone. The window has no editing code of its own; what its menus
 * do comes from the shared builder.
 */
#include "ledger/views/frmEraantyneetLaskut.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/sumpanels.h"
#include "shared/errors/virhesuoja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmEraantyneetLaskut";

} // namespace

frmEraantyneetLaskut::frmEraantyneetLaskut() : Form(QStringLiteral("frmEraantyneetLaskut"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Erääntyneet laskut"));
    setClientSize(15600, 6000);

    datEraantyneetLaskut = new forms::DataControl(this, QStringLiteral("datEraantyneetLaskut"));
    datEraantyneetLaskut->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdEraantyneetLaskut = new forms::DataGrid(SSPanel1, QStringLiteral("grdEraantyneetLaskut"));
    // There is no invoice date column in this list, so the money columns come one place earlier
    // than they would with it: counted from 0, Laskutettu is 4 and Avoinna 5. The attach() calls
    // below depend on that order.
    LisaaNakymanSarakkeet(*grdEraantyneetLaskut, {{"Asiakas", "zAsiakkaan nimi", 2752, false},
                                                  {"As.no", "zAsiakasnumero", 1164, false},
                                                  {"Ls.no", "zLaskunnumero", 1826, false},
                                                  {"Eräpäivä", "zEräpäivä", 1826, false},
                                                  {"Laskutettu", "zLaskutettu mk", 2090, true},
                                                  {"Avoinna", "zAvoinna mk", 1826, true},
                                                  {"Ylipäiviä", "zYlipäiviä", 1296, false},
                                                  {"Karhuja", "zPeritty kertaa", 1296, false},
                                                  {"Karhupvm", "zViimeisin perintäpäivä", 1693, false}});
    grdEraantyneetLaskut->setDataSource(datEraantyneetLaskut);
    pnlLaskutettu = UusiSummapaneeli(*this, QStringLiteral("pnlLaskutettu"));
    pnlAvoinna = UusiSummapaneeli(*this, QStringLiteral("pnlAvoinna"));
    Summapaneelit = new forms::ColumnPanels(*grdEraantyneetLaskut);
    Summapaneelit->attach(4, pnlLaskutettu);
    Summapaneelit->attach(5, pnlAvoinna);

    // The switches that follow ask the shared builder for its optional menu entries, so they must
    // be set before LuoNakymanValikot is called.
    NakymanKuvaus k{Lomake, "rserla"};
    k.kirjaaSuoritus = true;
    k.korjaaJaPoista = true;
    k.uudistusavain = QStringLiteral("Erääntyneet");
    k.muistutusJaTiliote = true;
    k.postitustarrat = true;
    k.laskunTapahtumat = true;
    k.luettelo = EraantyneidenLuetteloPaperille;
    LuoNakymanValikot(*this, *this, *datEraantyneetLaskut, k);

    grdEraantyneetLaskut->ColResize.connect(this, &frmEraantyneetLaskut::grdEraantyneetLaskut_ColResize);
}

void frmEraantyneetLaskut::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        NaytaNakymanVaihevalikot(*this);
        // Runs after the form and its menus are set up, so the layout sees the window as it will
        // be shown.
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdEraantyneetLaskut, *Summapaneelit);
    });
}

void frmEraantyneetLaskut::Form_Resize()
{
    // Grid and panels are laid out together, because the panels' place depends on the grid's.
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdEraantyneetLaskut, *Summapaneelit); });
}

void frmEraantyneetLaskut::grdEraantyneetLaskut_ColResize(int, int&)
{
    // Without this the sums would stay at the old column edges when the user drags a border.
    suojattu(4068, Lomake, "grdEraantyneetLaskut_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek
