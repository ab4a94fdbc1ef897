/*
 * Keeps one yes/no choice, whether a customer's ledger figures are shown in invoice entry, in a
 * file of the company folder. Form_Load brings the saved state into the check box, OK writes it
 * back, and fe_NaytetaankoReskontratiedot answers from the box itself.
 */
#include "invoicing/entry/frmMaaritaReskontratietojenNayttaminen.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    // Built anew at each call, so the path follows the current value of YritysKansio.
    return YritysKansio + QStringLiteral("resnaytt.oma");
}

} // namespace

frmMaaritaReskontratietojenNayttaminen::frmMaaritaReskontratietojenNayttaminen()
    : Form(QStringLiteral("frmMaaritaReskontratietojenNayttaminen"))
{
    setCaption(QStringLiteral("Reskontratietojen näyttäminen"));
    setClientSize(8700, 1500);
    chkNaytetaan = new forms::CheckBox(this, QStringLiteral("chkNaytetaan"));
    chkNaytetaan->setCaption(QStringLiteral("Näytetään asiakkaan avointen ja erääntyneiden laskujen lukumäärä ja "
                                            "summa laskunsyöttöikkunassa"));
    chkNaytetaan->move(240, 240, 8280, 330);
    // The starting state is shown; Form_Load reads the saved state over it.
    chkNaytetaan->setValue(forms::CheckBox::vbChecked);
    cmdOK = OKPainike(this);
    cmdOK->move(5700, 870, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(7140, 870, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaReskontratietojenNayttaminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaReskontratietojenNayttaminen::cmdPeruuta_Click);
}

void frmMaaritaReskontratietojenNayttaminen::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

// The Part gives the dialog no handler: a failure is reported here under
// the dialog's own name.
void frmMaaritaReskontratietojenNayttaminen::cmdOK_Click()
{
    suojattu(4464, "frmMaaritaReskontratietojenNayttaminen", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        // Reached only when the save did not throw, so a failed save leaves the dialog open with
        // the choice still in it.
        forms::Unload(this);
    });
}

void frmMaaritaReskontratietojenNayttaminen::cmdPeruuta_Click()
{
    // An unsaved tick goes with the dialog; the next load reads the file again.
    forms::Unload(this);
}

bool fe_NaytetaankoReskontratiedot()
{
    // Any value but 0 counts as yes. The dialog is not unloaded here, so a later call can find it
    // still loaded and read the box without the file.
    return forms::get<frmMaaritaReskontratietojenNayttaminen>().chkNaytetaan->value() != 0;
}

} // namespace kolvek
