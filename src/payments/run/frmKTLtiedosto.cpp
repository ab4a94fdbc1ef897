/*
 * Builds a read-only grid over the table KTL and turns the user's choice into the shared flag
 * Peruttu, which the calling run reads once the modal form has closed. Form_Load binds the hidden
 * data control that feeds the grid; both buttons go through sulje, which sets the flag, releases
 * the binding and unloads. The run can show the form twice, before and after OikaiseKTLtiedot, so
 * each load binds anew.
 */
#include "payments/run/frmKTLtiedosto.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmKTLtiedosto";

struct Sarake {
    const char* otsikko;
    const char* kentta;
    int leveys;
};

// Order matters: the constructor formats index 4 as an amount and Form_Load captions it, so a
// column inserted before Markkaa must shift both.
constexpr Sarake Sarakkeet[] = {
    {"Asiakas", "Asiakas", 1900},
    {"Viite", "Viitenumero", 2500},
    {"Kirjauspäivä", "Kirjauspäivä", 1250},
    {"Maksupäivä", "Maksupäivä", 1250},
    {"", "Markkaa", 1500},
    {"Epäonn", "EpäonnSyy", 800},
};

} // namespace

frmKTLtiedosto::frmKTLtiedosto() : Form(QStringLiteral("frmKTLtiedosto"))
{
    setCaption(QStringLiteral("Saapuneet suoritukset"));
    setClientSize(9840, 5400);
    datKTL = new forms::DataControl(this, QStringLiteral("datKTL"));
    datKTL->setVisible(false);
    grdKTL = new forms::DataGrid(this, QStringLiteral("grdKTL"));
    grdKTL->move(120, 120, 9600, 4500);
    for (int i = 0; i < int(std::size(Sarakkeet)); ++i) {
        forms::GridColumn& s = grdKTL->addColumn(i);
        s.setCaption(QString::fromUtf8(Sarakkeet[i].otsikko));
        s.setDataField(QString::fromUtf8(Sarakkeet[i].kentta));
        s.setWidth(Sarakkeet[i].leveys);
        s.setLocked(true);
        if (i == 4) {
            s.setNumberFormat(QStringLiteral("### ### ### ##0.00"));
            s.setAlignment(forms::dbgRight);
        }
    }
    grdKTL->setDataSource(datKTL);
    grdKTL->setAllowAddNew(false);
    grdKTL->setAllowDelete(false);
    grdKTL->setAllowUpdate(false);
    cmdJatka = new forms::CommandButton(this, QStringLiteral("cmdJatka"));
    cmdJatka->setCaption(QStringLiteral("&Jatka"));
    cmdJatka->move(6480, 4800, 1560, 420);
    cmdKeskeyta = new forms::CommandButton(this, QStringLiteral("cmdKeskeyta"));
    cmdKeskeyta->setCaption(QStringLiteral("&Keskeytä"));
    cmdKeskeyta->move(8160, 4800, 1560, 420);
    cmdJatka->Click.connect(this, &frmKTLtiedosto::cmdJatka_Click);
    cmdKeskeyta->Click.connect(this, &frmKTLtiedosto::cmdKeskeyta_Click);
}

void frmKTLtiedosto::Form_Load()
{
    suojattu(0, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        // Closing by the frame skips the rest of the run, as "&Keskeytä" does.
        Peruttu = -1;
        AlustaLomake(*this);
        // The column table leaves this caption empty: "mk" gives "Markkaa", any other unit
        // "Euroa", while the data field stays Markkaa.
        grdKTL->Columns(4).setCaption(YrityksenRahayksikko == QLatin1String("mk") ? QStringLiteral("Markkaa")
                                                                                : QStringLiteral("Euroa"));
        datKTL->setDatabaseName(KTLapuDB);
        datKTL->setRecordSource(QStringLiteral("KTL"));
        datKTL->Refresh();
    });
}

void frmKTLtiedosto::vapautaSidonta()
{
    datKTL->setDatabaseName(QString());
    datKTL->setRecordSource(QString());
    datKTL->Refresh();
}

// Peruttu is set before the unload: 0 lets the run go on, -1 ends it.
void frmKTLtiedosto::sulje(int peruttu)
{
    Peruttu = peruttu;
    vapautaSidonta();
    forms::Unload(this);
}

void frmKTLtiedosto::cmdJatka_Click()
{
    suojattu(0, Moduuli, "cmdJatka_Click", OsoitinPalautetaan, [this] { sulje(0); });
}

void frmKTLtiedosto::cmdKeskeyta_Click()
{
    suojattu(0, Moduuli, "cmdKeskeyta_Click", OsoitinPalautetaan, [this] { sulje(-1); });
}

void frmKTLtiedosto::Form_QueryUnload(int&, int unloadMode)
{
    // Only a close by the frame counts as a cancel here; an unload from sulje must keep the 0 that
    // cmdJatka_Click passed.
    if (unloadMode == forms::vbFormControlMenu)
        Peruttu = -1;
}

void frmKTLtiedosto::Form_Unload(int&)
{
    // This is the second release after sulje, but the only one after a close by the frame.
    nielaise("a binding already released has nothing to let go of", [this] { vapautaSidonta(); });
}

} // namespace kolvek
