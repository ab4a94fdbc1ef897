/*
 * The dialog's whole state is one check box. Form_Load fills it from the state file, cmdOK_Click
 * applies it to the invoice window, saves it and closes, and cmdPeruuta_Click closes without doing
 * either. AsetaTabulointijarjestys applies the same choice from outside the dialog, and both ways
 * end in asetaJarjestys, so the index pairs stand in one place.
 */
#include "invoicing/header/frmMaaritaTabulointijarjestys.h"

#include "invoicing/entry/frmLasku.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmMaaritaTabulointijarjestys";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("maartab.oma");
}

// The grid's index is one above the customer box's in both orders, so the address still follows
// its customer when the pair moves.
void asetaJarjestys(bool toimitusEnsin)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.txtToimAsno->setTabIndex(toimitusEnsin ? 2 : 36);
    lasku.grdToimOs->setTabIndex(toimitusEnsin ? 3 : 37);
}

} // namespace

frmMaaritaTabulointijarjestys::frmMaaritaTabulointijarjestys() : Form(QStringLiteral("frmMaaritaTabulointijarjestys"))
{
    setCaption(QStringLiteral("Määritä tabulointijärjestys"));
    setClientSize(6000, 1380);
    chkToimOs = new forms::CheckBox(this, QStringLiteral("chkToimOs"));
    chkToimOs->setCaption(QStringLiteral("Laskutusosoitteesta toimitusosoitteen kautta muihin otsikkotietoihin"));
    chkToimOs->move(120, 180, 5760, 315);
    cmdOK = OKPainike(this);
    cmdOK->move(3000, 780, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4545, 780, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaTabulointijarjestys::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaTabulointijarjestys::cmdPeruuta_Click);
}

void frmMaaritaTabulointijarjestys::Form_Load()
{
    suojattu(4770, Lomake, "Form_Load", OsoitinPalautetaan, [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmMaaritaTabulointijarjestys::cmdOK_Click()
{
    suojattu(4771, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        asetaJarjestys(chkToimOs->value() == forms::CheckBox::vbChecked);
        // Saved while the form is still loaded, because the form itself is what the save is given.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmMaaritaTabulointijarjestys::cmdPeruuta_Click()
{
    suojattu(4772, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void AsetaTabulointijarjestys()
{
    // A value other than vbChecked counts as unticked and puts the pair at 36 and 37.
    asetaJarjestys(forms::get<frmMaaritaTabulointijarjestys>().chkToimOs->value() == forms::CheckBox::vbChecked);
}

} // namespace kolvek
