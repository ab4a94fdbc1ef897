/*
 * Keeps one yes or no choice about the printed total in a file of the company folder. The checkbox
 * is filled from the file on loading and written back by OK. Both buttons also set the shared
 * Peruttu before the window goes, 0 for OK and -1 for cancel, so code that showed the dialog can
 * tell them apart afterwards.
 */
#include "printouts/settings/frmLoppusummanTulostuminen.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("loppusum.oma");
}

} // namespace

frmLoppusummanTulostuminen::frmLoppusummanTulostuminen() : Form(QStringLiteral("frmLoppusummanTulostuminen"))
{
    setCaption(QStringLiteral("Loppusumman tulostumisen määritys"));
    setClientSize(6240, 1500);
    chkEiLoppusummaa = new forms::CheckBox(this, QStringLiteral("chkEiLoppusummaa"));
    chkEiLoppusummaa->setCaption(
        QStringLiteral("Ei tulosteta loppusummaa alaosan tilisiirto-osan loppusumma-laatikkoon"));
    chkEiLoppusummaa->move(240, 240, 5880, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(3240, 900, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4725, 900, 1335, 420);
    cmdOK->Click.connect(this, &frmLoppusummanTulostuminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLoppusummanTulostuminen::cmdPeruuta_Click);
}

void frmLoppusummanTulostuminen::Form_Load()
{
    suojattu(4058, "frmLoppusummanTulostuminen", "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmLoppusummanTulostuminen::cmdOK_Click()
{
    suojattu(4059, "frmLoppusummanTulostuminen", "cmdOK_Click", OsoitinPalautetaan, [this] {
        Peruttu = 0;
        // Saved while the window is still loaded, since the value is taken from its checkbox.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmLoppusummanTulostuminen::cmdPeruuta_Click()
{
    // Nothing is written here, so the file keeps the earlier choice.
    Peruttu = -1;
    forms::Unload(this);
}

} // namespace kolvek
