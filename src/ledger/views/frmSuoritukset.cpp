/*
 * Builds the payments window, where a hidden data control feeds a ten-column grid and four sum
 * panels follow amount columns. The constructor creates the controls, ties the panels to columns
 * by position and hands the data control to the shared menu builder. Loading and resizing the
 * window run the same layout call, while dragging a column edge only moves the panels. The
 * handlers run inside suojattu, which gets the form's and the handler's names for its report.
 */
#include "ledger/views/frmSuoritukset.h"

#include "ledger/lists/korstulosta.h"
#include "ledger/views/nakymaikkuna.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/sumpanels.h"
#include "shared/errors/virhesuoja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmSuoritukset";

} // namespace

frmSuoritukset::frmSuoritukset() : Form(QStringLiteral("frmSuoritukset"))
{
    setMdiChild(true);
    setCaption(QStringLiteral("Suoritukset"));
    setClientSize(15600, 6000);

    datSuoritukset = new forms::DataControl(this, QStringLiteral("datSuoritukset"));
    datSuoritukset->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    grdSuoritukset = new forms::DataGrid(SSPanel1, QStringLiteral("grdSuoritukset"));
    LisaaNakymanSarakkeet(*grdSuoritukset, {{"Tos.no", "zTositenumero", 1032, false},
                                            {"Ls.no", "zLaskunnumero", 1693, false},
                                            {"Asiakas", "zAsiakkaan nimi", 1826, false},
                                            {"Laskutettu", "zLaskutettu mk", 1826, true},
                                            {"Maksupäivä", "zMaksupäivä", 1693, false},
                                            {"Maksettu", "zMaksettu mk", 1826, true},
                                            {"Suoritusta", "zSuoritusta mk", 1826, true},
                                            {"Ylikorkoa", "zYlikorkoa mk", 1561, true},
                                            {"Kassa-alea", "zKassa-alea mk", 1693, true},
                                            {"kp-tili", "zKpTili", 1164, false}});
    // The invoiced column keeps the shorter format of its design.
    grdSuoritukset->Columns(3).setNumberFormat(QStringLiteral("### ### ##0.00"));
    grdSuoritukset->setDataSource(datSuoritukset);
    pnlMaksettu = UusiSummapaneeli(*this, QStringLiteral("pnlMaksettu"));
    pnlSuoritusta = UusiSummapaneeli(*this, QStringLiteral("pnlSuoritusta"));
    pnlYlikorkoa = UusiSummapaneeli(*this, QStringLiteral("pnlYlikorkoa"));
    pnlKassaAlea = UusiSummapaneeli(*this, QStringLiteral("pnlKassaAlea"));
    Summapaneelit = new forms::ColumnPanels(*grdSuoritukset);
    // Positions count from 0 in the order of the column list above: Laskutettu is 3, Maksettu 5
    // and Kassa-alea 8. Adding, removing or moving a column ahead of these means changing the
    // numbers here and the 3 used for the number format.
    Summapaneelit->attach(5, pnlMaksettu);
    Summapaneelit->attach(6, pnlSuoritusta);
    Summapaneelit->attach(7, pnlYlikorkoa);
    Summapaneelit->attach(8, pnlKassaAlea);
    new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    NakymanKuvaus k{Lomake, "rssujaks"};
    k.jarjesta = "Järjestä ...";
    k.kopioi = "&Kopioi leikepöydälle";
    k.ohjeet = true;
    k.luettelo = SuoritustenLuetteloPaperille;
    // The window is passed twice because it is both the form and, through its second base class,
    // the NakymanValikot.
    LuoNakymanValikot(*this, *this, *datSuoritukset, k);

    // Connected after Summapaneelit is created, since the handler goes straight through that
    // pointer.
    grdSuoritukset->ColResize.connect(this, &frmSuoritukset::grdSuoritukset_ColResize);
}

void frmSuoritukset::Form_Load()
{
    suojattu(216, Lomake, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        NaytaNakymanVaihevalikot(*this);
        AsetteleNakymaikkuna(*this, *SSPanel1, *grdSuoritukset, *Summapaneelit);
    });
}

void frmSuoritukset::Form_Resize()
{
    suojattu(4069, Lomake, "Form_Resize", OsoitinPalautetaan,
             [this] { AsetteleNakymaikkuna(*this, *SSPanel1, *grdSuoritukset, *Summapaneelit); });
}

void frmSuoritukset::grdSuoritukset_ColResize(int, int&)
{
    // A dragged column edge leaves the window's size alone, so the panels are placed again without
    // a full layout.
    suojattu(4068, Lomake, "grdSuoritukset_ColResize", OsoitinPalautetaan, [this] { Summapaneelit->place(); });
}

} // namespace kolvek
