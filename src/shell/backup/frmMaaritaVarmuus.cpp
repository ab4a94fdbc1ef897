/*
 * Keeps one yes or no answer, whether a backup is offered on leaving, as a single line of text.
 * Loading turns the stored answer into the state of the check box. OK writes the box back as
 * "kyllä" or "ei" and closes the form.
 */
#include "shell/backup/frmMaaritaVarmuus.h"

#include "shared/settings/asetustiedostot.h"
#include "shared/system/dialogipohja.h"
#include "shell/backup/varmuustarjous.h"

namespace kolvek {

frmMaaritaVarmuus::frmMaaritaVarmuus() : Form(QStringLiteral("frmMaaritaVarmuus"))
{
    setCaption(QStringLiteral("Varmuuskopioinnin määritys"));
    setClientSize(4680, 1500);
    chkKysyVarmuus = new forms::CheckBox(this, QStringLiteral("chkKysyVarmuus"));
    chkKysyVarmuus->setCaption(QStringLiteral("kysy varmuuskopio aina lopetettaessa"));
    chkKysyVarmuus->move(240, 240, 4200, 315);
    cmdOK = OKPainike(this);
    cmdOK->move(1680, 840, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3120, 840, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaVarmuus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaVarmuus::cmdPeruuta_Click);
}

void frmMaaritaVarmuus::Form_Load()
{
    chkKysyVarmuus->setValue(fe_KysytaankoVarmuus() ? 1 : 0);
}

// The form closes whether or not the write succeeded, so the next load shows what the file really
// holds.
void frmMaaritaVarmuus::cmdOK_Click()
{
    // The writer keeps the old file on a failure and tells nothing (only a
    // lock another program never lets go of is reported).
    se_KirjoitaYksiRivi(fe_VarmuusTiedosto(),
                        chkKysyVarmuus->value() == 1 ? QStringLiteral("kyllä") : QStringLiteral("ei"));
    forms::Unload(this);
}

void frmMaaritaVarmuus::cmdPeruuta_Click()
{
    // Nothing is written here, so the stored answer stands whatever was ticked.
    forms::Unload(this);
}

void MaaritaVarmuuskopiointiNyt()
{
    forms::get<frmMaaritaVarmuus>().Show(forms::vbModal);
}

} // namespace kolvek
