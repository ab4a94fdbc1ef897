/*
 * Builds the open-invoices window: a read-only grid bound to a hidden data control, with two sum
 * panels under it that follow their columns. The constructor creates the controls, has
 * LuoAvointenValikot add the menus, and connects the grid's double click and column resize. Layout
 * is split between two functions: AsetteleAvoimetLaskut sets the vertical places from the window
 * height, and SijoitaSummapaneelit sets the panels' left edges and widths from the grid's columns.
 * Form_Load runs both, a window resize only the first and a column resize only the second. Record
 * source and sums are not set here.
 */
#include "ledger/mainwindow/frmAvoimetLaskut.h"

#include "ledger/mainwindow/avoimetvalikot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmAvoimetLaskut";

// Twips: the band under the grid and the sum panels in it, and what the
// grid's border and record selectors take left of column 0.
constexpr int Summakaista = 325;
// Measured from the window's bottom edge: a panel 275 high whose top is 300 above the bottom
// leaves 25 twips free above and below it in the 325 band.
constexpr int SummanEtaisyys = 300;
constexpr int SummanKorkeus = 275;
constexpr int GridinReunus = 250;

// Indexes into AvointenSarakkeet and so grid column numbers. They must be changed together with
// the table's order, or the sums stand under the wrong columns.
constexpr int Laskutettu = 5;
constexpr int Avoinna = 6;

constexpr int AlkuLeveys = 15600;
constexpr int AlkuKorkeus = 6600;

} // namespace

// The position in this table is the grid's column index. An empty format leaves the column
// unformatted and with its default alignment.
const AvointenSarake AvointenSarakkeet[8] = {
    {"Asiakas", "zAsiakkaan nimi", 2619, ""},
    {"As.no", "zAsiakasnumero", 1296, ""},
    {"Ls.no", "zLaskunnumero", 1693, ""},
    {"Laskun pvm", "zLaskun pvm", 2090, ""},
    {"Eräpäivä", "zEräpäivä", 1693, ""},
    {"Laskutettu", "zLaskutettu mk", 2090, "### ### ### ##0.00"},
    {"Avoinna", "zAvoinna mk", 2090, "### ### ### ##0.00"},
    {"Ylipäiviä", "zYlipäiviä", 1296, ""},
};

frmAvoimetLaskut::frmAvoimetLaskut() : Form(QStringLiteral("frmAvoimetLaskut"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Avoimet laskut"));
    setClientSize(AlkuLeveys, AlkuKorkeus);

    datAvoimetLaskut = new forms::DataControl(this, QStringLiteral("datAvoimetLaskut"));
    datAvoimetLaskut->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(forms::Panel::bvNone);
    SSPanel1->move(0, 0, AlkuLeveys, AlkuKorkeus - Summakaista);
    grdAvoimetLaskut = new forms::DataGrid(SSPanel1, QStringLiteral("grdAvoimetLaskut"));
    grdAvoimetLaskut->move(0, 0, AlkuLeveys, AlkuKorkeus - Summakaista);
    for (int i = 0; i < 8; ++i) {
        const AvointenSarake& s = AvointenSarakkeet[i];
        forms::GridColumn& sarake = grdAvoimetLaskut->addColumn(i);
        sarake.setCaption(QString::fromUtf8(s.otsikko));
        sarake.setDataField(QString::fromUtf8(s.kentta));
        sarake.setWidth(s.leveys);
        // True when the format string has at least one character, which holds for the two amount
        // columns only.
        if (*s.muoto) {
            sarake.setNumberFormat(QString::fromUtf8(s.muoto));
            sarake.setAlignment(forms::vbRightJustify);
        }
    }
    // The list is read-only: changes go through the menus' dialogs.
    grdAvoimetLaskut->setAllowAddNew(false);
    grdAvoimetLaskut->setAllowUpdate(false);
    grdAvoimetLaskut->setAllowDelete(false);
    grdAvoimetLaskut->setDataSource(datAvoimetLaskut);

    // The panels get no place here; Form_Load gives them one through the two layout functions.
    const auto summa = [this](const QString& nimi) {
        auto* p = new forms::Panel(this, nimi);
        p->setBevelOuter(forms::Panel::bvInset);
        p->setAlignment(forms::vbRightJustify);
        return p;
    };
    pnlLaskutettu = summa(QStringLiteral("pnlLaskutettu"));
    pnlAvoinna = summa(QStringLiteral("pnlAvoinna"));
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    // The menu pointers have no initialiser in the class, and Form_Load uses mnuTyovaihe and
    // mnuYritys, so the menus must exist before the window loads.
    LuoAvointenValikot(*this);

    grdAvoimetLaskut->DblClick.connect(this, &frmAvoimetLaskut::grdAvoimetLaskut_DblClick);
    grdAvoimetLaskut->ColResize.connect(this, &frmAvoimetLaskut::grdAvoimetLaskut_ColResize);
}

void frmAvoimetLaskut::Form_Load()
{
    suojattu(216, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        mnuTyovaihe->setVisible(TyovaiheetKaytossa != 0);
        mnuYritys->setVisible(TyovaiheetKaytossa != 0);
        // The grid first takes the whole window; AsetteleAvoimetLaskut then shortens it for the
        // sum band. In a window of 325 twips or less that step is skipped and this size stays.
        SSPanel1->move(0, 0, scaleWidth(), scaleHeight());
        grdAvoimetLaskut->move(0, 0, SSPanel1->width(), SSPanel1->height());
        AsetteleAvoimetLaskut(*this);
        SijoitaSummapaneelit(*this);
    });
}

void frmAvoimetLaskut::Form_Resize()
{
    // Only heights and tops depend on the window's size, so the sum panels' left edges are left
    // alone.
    suojattu(4069, Moduuli, "Form_Resize", OsoitinPalautetaan, [this] { AsetteleAvoimetLaskut(*this); });
}

// Nothing reads the layout back: the window opens with its design widths.
void frmAvoimetLaskut::Form_Unload(int&)
{
    se_TallennaGridLeveydet(*this, QStringLiteral("rsavoin"));
}

void frmAvoimetLaskut::grdAvoimetLaskut_DblClick()
{
    suojattu(218, Moduuli, "grdAvoimetLaskut_DblClick", OsoitinPalautetaan, [this] { KorjaaTapahtumaa(*this); });
}

void frmAvoimetLaskut::grdAvoimetLaskut_ColResize(int, int&)
{
    suojattu(4068, Moduuli, "grdAvoimetLaskut_ColResize", OsoitinPalautetaan,
             [this] { SijoitaSummapaneelit(*this); });
}

void SijoitaSummapaneelit(frmAvoimetLaskut& ikkuna)
{
    // With the design widths, the grid at left 0 and nothing scrolled, Laskutettu starts at 250 +
    // 2619 + 1296 + 1693 + 2090 + 1693 = 9641 and Avoinna at 9641 + 2090 = 11731. With the first
    // column scrolled out, both move left by 2619.
    const forms::DataGrid& grid = *ikkuna.grdAvoimetLaskut;
    int piilossa = 0;
    for (int i = 0; i < grid.leftCol(); ++i)
        piilossa += int(grid.Columns(i).width());
    int vasen = grid.left() + GridinReunus - piilossa;
    for (int i = 0; i < Laskutettu; ++i)
        vasen += int(grid.Columns(i).width());
    ikkuna.pnlLaskutettu->move(vasen, ikkuna.pnlLaskutettu->top(), int(grid.Columns(Laskutettu).width()));
    vasen += int(grid.Columns(Laskutettu).width());
    ikkuna.pnlAvoinna->move(vasen, ikkuna.pnlAvoinna->top(), int(grid.Columns(Avoinna).width()));
}

void AsetteleAvoimetLaskut(frmAvoimetLaskut& ikkuna)
{
    // At a height of 6600 the grid gets 6275 and the sum panels stand at 6300. At 325 or less the
    // grid keeps its last size, since the subtraction would leave it no height, but the panels are
    // still moved.
    const int korkeus = ikkuna.scaleHeight();
    if (korkeus > Summakaista) {
        ikkuna.SSPanel1->move(0, 0, ikkuna.scaleWidth(), korkeus - Summakaista);
        ikkuna.grdAvoimetLaskut->move(0, 0, ikkuna.SSPanel1->width(), ikkuna.SSPanel1->height());
    }
    for (forms::Panel* p : {ikkuna.pnlLaskutettu, ikkuna.pnlAvoinna})
        p->move(p->left(), korkeus - SummanEtaisyys, p->width(), SummanKorkeus);
}

} // namespace kolvek
