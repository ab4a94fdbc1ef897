/*
 * Shows the hits of a search in a read-only grid and passes the chosen one to the part of the
 * document that asked for it. The caller sets HakuKonteksti and gives the record set to
 * naytaHakutulos; a double click or a quick key then ends in otaHakutulos, which picks the
 * receiver by the context. The form is hidden afterwards, not unloaded, so it can serve one search
 * after another. Column widths are read on activation and saved on deactivation, in a file that
 * also depends on the context.
 */
#include "invoicing/rows/frmLsHakutulos.h"

#include "invoicing/rows/tuotehaku.h"
#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmLsHakutulos";
// The button row above the grid panel.
constexpr int PainikeRivi = 500;

} // namespace

QString HakutuloksenLeveystiedosto()
{
    // Any context other than "lask.os.", even an unknown one, shares the second file.
    return YritysKansio
           + (HakuKonteksti == QLatin1String("lask.os.") ? QStringLiteral("lsasha.oma")
                                                          : QStringLiteral("levlshak.oma"));
}

frmLsHakutulos::frmLsHakutulos() : Form(QStringLiteral("frmLsHakutulos"))
{
    setCaption(QStringLiteral("Haun tulos"));
    setClientSize(9000, 3600);
    cmdNaytaKaikkiSarat = new forms::CommandButton(this, QStringLiteral("cmdNaytaKaikkiSarat"));
    cmdNaytaKaikkiSarat->setCaption(QStringLiteral("Näytä kaikki sarakkeet"));
    cmdNaytaKaikkiSarat->move(60, 60, 2400, 375);
    datHakutulos = new forms::DataControl(this, QStringLiteral("datHakutulos"));
    datHakutulos->setVisible(false);
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->move(0, PainikeRivi, 9000, 3100);
    grdHakutulos = new forms::DataGrid(SSPanel1, QStringLiteral("grdHakutulos"));
    grdHakutulos->move(0, 0, 9000, 3100);
    grdHakutulos->setAllowAddNew(false);
    grdHakutulos->setAllowDelete(false);
    grdHakutulos->setAllowUpdate(false);
    grdHakutulos->setDataSource(datHakutulos);

    cmdNaytaKaikkiSarat->Click.connect(this, &frmLsHakutulos::cmdNaytaKaikkiSarat_Click);
    grdHakutulos->DblClick.connect(this, &frmLsHakutulos::grdHakutulos_DblClick);
    grdHakutulos->KeyUp.connect(this, &frmLsHakutulos::grdHakutulos_KeyUp);
}

void frmLsHakutulos::Form_Load()
{
    suojattu(5000, Lomake, "Form_Load", OsoitinPalautetaan, [this] { AlustaLomake(*this); });
}

void frmLsHakutulos::naytaHakutulos(const jet::Recordset& hakutulos)
{
    // The record set goes in first, since ReBind builds the grid's columns from what the data
    // control holds.
    datHakutulos->setRecordset(hakutulos);
    grdHakutulos->ReBind();
}

void frmLsHakutulos::Form_Activate()
{
    suojattu(5000, Lomake, "Form_Activate", OsoitinPalautetaan,
             [this] { se_LueGridLeveydet(*this, HakutuloksenLeveystiedosto()); });
}

void frmLsHakutulos::Form_Deactivate()
{
    suojattu(5000, Lomake, "Form_Deactivate", OsoitinPalautetaan,
             [this] { se_TallennaGridLeveydet(*this, HakutuloksenLeveystiedosto()); });
}

void frmLsHakutulos::Form_Resize()
{
    suojattu(5001, Lomake, "Form_Resize", OsoitinPalautetaan, [this] {
        // A window no higher than the button row would give the panel a zero or negative height,
        // so the old layout is kept. At a height of 3600 the panel gets 3600 - 500 = 3100.
        if (scaleHeight() > PainikeRivi) {
            SSPanel1->move(0, PainikeRivi, scaleWidth(), scaleHeight() - PainikeRivi);
            grdHakutulos->move(0, 0, scaleWidth(), scaleHeight() - PainikeRivi);
        }
    });
}

void frmLsHakutulos::cmdNaytaKaikkiSarat_Click()
{
    suojattu(5000, Lomake, "cmdNaytaKaikkiSarat_Click", OsoitinPalautetaan, [this] {
        for (int i = 0; i < grdHakutulos->columnCount(); ++i) {
            forms::GridColumn& sarake = grdHakutulos->Columns(i);
            // A column dragged almost shut counts as hidden too: width 9 becomes 1500, while a
            // visible column of width 10 keeps its width.
            if (!sarake.visible() || sarake.width() < 10) {
                sarake.setWidth(1500);
                sarake.setVisible(true);
            }
        }
    });
}

void frmLsHakutulos::otaHakutulos()
{
    // Shared flag, nonzero while a hit is being taken. It is cleared only after DoEvents, so
    // events still waiting when the form hides also run with the flag set.
    HakutulosKasittelyssa = -1;
    if (HakuKonteksti == QLatin1String("lask.os.")) {
        HakutulosLaskOsGridiin();
        se_TallennaGridLeveydet(*this, YritysKansio + QStringLiteral("lsasha.oma"));
    } else if (HakuKonteksti == QLatin1String("toim.os.")) {
        // The receiving routines get no row argument; they depend on the chosen hit already being
        // the current one. With an unknown context nothing is taken, but the form still hides.
        HakutulosToimOsGridiin();
    } else if (HakuKonteksti == QLatin1String("tuoterivi")) {
        HakutulosTuoteriviGridiin();
    }
    Hide();
    forms::DoEvents();
    HakutulosKasittelyssa = 0;
}

void frmLsHakutulos::grdHakutulos_DblClick()
{
    suojattu(5002, Lomake, "grdHakutulos_DblClick", OsoitinPalautetaan, [this] { otaHakutulos(); });
}

void frmLsHakutulos::grdHakutulos_KeyUp(int& keyCode, int shift)
{
    suojattu(5003, Lomake, "grdHakutulos_KeyUp", OsoitinPalautetaan, [&] {
        // Only Ctrl with A to Z counts, which is 26 quick keys at most; other keys are left alone.
        if (!(shift & forms::vbCtrlMask) || keyCode < forms::vbKeyA || keyCode > forms::vbKeyA + 25)
            return;
        jet::Recordset hakutulos = datHakutulos->Recordset();
        // A letter past the last hit has no row (3021), which is reported.
        hakutulos.MoveFirst();
        // The letter's distance from A is the number of rows to move from the first hit: Ctrl+A
        // moves 0 and takes the first, Ctrl+C moves 2 and takes the third.
        hakutulos.Move(keyCode - forms::vbKeyA);
        if (hakutulos.Eof())
            vb::raise(3021);
        otaHakutulos();
    });
}

} // namespace kolvek
