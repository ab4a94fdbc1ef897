/*
 * Edits one yes-or-no setting stored in the company folder: loading reads the stored state into
 * the check box, OK writes it back and closes, and cancelling closes without writing.
 * fe_AsiakkaanTallennusEhdotetaan reads the same file by the check box's name, so the file name
 * and the control name must match on both sides.
 */
#include "invoicing/newdata/frmMaaritaAsiakkaanTallentuminen.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("astall.oma");
}

} // namespace

frmMaaritaAsiakkaanTallentuminen::frmMaaritaAsiakkaanTallentuminen() : Form(QStringLiteral("frmMaaritaAsiakkaanTallentuminen"))
{
    setCaption(QStringLiteral("Määritä asiakastietojen tallentuminen"));
    setClientSize(5400, 1740);
    chkEhdotetaan = new forms::CheckBox(this, QStringLiteral("chkEhdotetaan"));
    // The caption is long: it is shown on two lines.
    chkEhdotetaan->setCaption(
        QStringLiteral("Ehdotetaan uusien tai muutettujen asiakastietojen tallentamista asiakaskortistoon\n"
                       "aina laskua/lähetettä/tilausta tallennettaessa ja tulostettaessa"));
    chkEhdotetaan->move(240, 180, 4920, 780);
    // Stands when the file holds no value, in line with the reader, which takes only "1" as yes.
    chkEhdotetaan->setValue(0);
    cmdOK = OKPainike(this);
    cmdOK->move(2340, 1140, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3840, 1140, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaAsiakkaanTallentuminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaAsiakkaanTallentuminen::cmdPeruuta_Click);
}

void frmMaaritaAsiakkaanTallentuminen::Form_Load()
{
    suojattu(0, "frmMaaritaAsiakkaanTallentuminen", "Form_Load", OsoitinPalautetaan, [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmMaaritaAsiakkaanTallentuminen::cmdOK_Click()
{
    suojattu(0, "frmMaaritaAsiakkaanTallentuminen", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved before unloading, while the control still holds its value; an error in saving
        // skips the unload.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmMaaritaAsiakkaanTallentuminen::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
