/*
 * Shows a journal's rows in a modal grid and turns the button the user leaves by into the shared
 * flag Peruttu. se_RsRuudullePvk is the way in: it presets the flag, binds the caller's recordset
 * through the hidden data control, sets up the columns and then shows the window. The button
 * handlers only set the flag and unload the form, so the caller reads the answer from Peruttu once
 * the call returns. The layout is computed in one place, Form_Resize, which the constructor also
 * runs.
 */
#include "journals/database/frmRuudullePvk.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Twips: the button strip under the grid.
constexpr int Leveys = 13200;
constexpr int Korkeus = 6600;
constexpr int Painikkeet = 600;
constexpr int PainikeLeveys = 1935;
constexpr int PainikeKorkeus = 375;

// Grid columns are addressed by position, counted from zero in the column order of
// fe_PaivakirjanLuontilause: Tositenumero is 0, Tositelaji 2, Tunniste 10. A column added or moved
// there shifts these too.
constexpr int TositelajiSarake = 2;
constexpr int KustpSarake = 3;
constexpr int SeliteSarake = 5;
constexpr int Selite2Sarake = 6;
constexpr int SummaSarake = 9;
constexpr int TunnisteSarake = 10;

} // namespace

frmRuudullePvk::frmRuudullePvk() : Form(QStringLiteral("frmRuudullePvk"))
{
    setCaption(QStringLiteral("Päiväkirja ruudulle"));
    setClientSize(Leveys, Korkeus);
    datRuudulle = new forms::DataControl(this, QStringLiteral("datRuudulle"));
    datRuudulle->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(forms::Panel::bvNone);
    SSPanel1->move(0, 0, Leveys, Korkeus - Painikkeet);
    grdRuudulle = new forms::DataGrid(SSPanel1, QStringLiteral("grdRuudulle"));
    grdRuudulle->move(0, 0, Leveys, Korkeus - Painikkeet);
    grdRuudulle->setDataSource(datRuudulle);
    cmdLeikepoydalle = new forms::CommandButton(this, QStringLiteral("cmdLeikepoydalle"));
    cmdLeikepoydalle->setCaption(QStringLiteral("&Leikepoydälle"));
    cmdPaperille = new forms::CommandButton(this, QStringLiteral("cmdPaperille"));
    cmdPaperille->setCaption(QStringLiteral("&Paperille, poistu"));
    cmdPoistu = new forms::CommandButton(this, QStringLiteral("cmdPoistu"));
    cmdPoistu->setCaption(QStringLiteral("P&oistu"));
    cmdLeikepoydalle->Click.connect(this, &frmRuudullePvk::cmdLeikepoydalle_Click);
    cmdPaperille->Click.connect(this, &frmRuudullePvk::cmdPaperille_Click);
    cmdPoistu->Click.connect(this, &frmRuudullePvk::cmdPoistu_Click);
    Form_Resize();
}

void frmRuudullePvk::Form_Load()
{
    AlustaLomake(*this);
}

void frmRuudullePvk::Form_Resize()
{
    // A height that leaves no room above the button strip falls back to the design height, so the
    // grid never gets a zero or negative height.
    const int korkeus = scaleHeight() > Painikkeet ? int(scaleHeight()) : Korkeus;
    const int leveys = scaleWidth() > 0 ? int(scaleWidth()) : Leveys;
    SSPanel1->move(0, 0, leveys, korkeus - Painikkeet);
    grdRuudulle->move(0, 0, leveys, korkeus - Painikkeet);
    // Centres the buttons in the strip: at height 6600 this is 6000 + 225 / 2 = 6112, the half
    // twip dropped.
    const int y = korkeus - Painikkeet + (Painikkeet - PainikeKorkeus) / 2;
    cmdLeikepoydalle->move(120, y, PainikeLeveys, PainikeKorkeus);
    cmdPaperille->move(leveys - 2 * (PainikeLeveys + 120), y, PainikeLeveys, PainikeKorkeus);
    cmdPoistu->move(leveys - (PainikeLeveys + 120), y, PainikeLeveys, PainikeKorkeus);
}

void frmRuudullePvk::cmdLeikepoydalle_Click()
{
    // The copy walks a clone, which has its own current row, so the row selected in the grid stays
    // where it is.
    jet::Recordset klooni = datRuudulle->Recordset().Clone();
    se_RsLeikepoydalle(klooni);
}

void frmRuudullePvk::cmdPaperille_Click()
{
    Peruttu = 0;
    forms::Unload(this);
}

void frmRuudullePvk::cmdPoistu_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

void se_RsRuudullePvk(jet::Recordset& rs)
{
    suojattu(9938, "euro", "se_RsRuudullePvk", OsoitinPalautetaan, [&] {
        if (rs.Eof() && rs.Bof()) {
            forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), forms::vbInformation,
                          QStringLiteral("Tulostus ruudulle"));
            return;
        }
        // Set before the window opens, so closing it without a button counts as a cancel; only
        // cmdPaperille_Click changes it to 0.
        Peruttu = -1;
        frmRuudullePvk& ikkuna = forms::get<frmRuudullePvk>();
        ikkuna.datRuudulle->setRecordset(rs);
        ikkuna.grdRuudulle->ReBind();
        // UusiPaivakirja::lisaa writes neither Selite2 nor Tunniste, so for its rows these columns
        // would show only Nulls.
        ikkuna.grdRuudulle->Columns(Selite2Sarake).setVisible(false);
        ikkuna.grdRuudulle->Columns(TunnisteSarake).setVisible(false);
        ikkuna.grdRuudulle->Columns(SummaSarake).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
        ikkuna.grdRuudulle->Columns(TositelajiSarake).setWidth(900);
        ikkuna.grdRuudulle->Columns(KustpSarake).setWidth(1500);
        ikkuna.grdRuudulle->Columns(SeliteSarake).setWidth(2700);
        // Modal: the call returns only after the window is closed, when Peruttu holds the answer.
        ikkuna.Show(forms::vbModal);
    });
}

} // namespace kolvek
