/*
 * Lets the user choose how free text on a row is treated for its VAT code and unit, and keeps the
 * choice in a file of the company folder. Loading the form hands it to a shared reading routine,
 * and OK hands it to the matching saving routine before unloading. Both use the same path and the
 * whole form, so the controls themselves are the only state between the two. Cancel unloads
 * without saving.
 */
#include "invoicing/rows/frmALVkayttaytyminen.h"

#include "invoicing/rows/rividialogit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmALVkayttaytyminen";

} // namespace

frmALVkayttaytyminen::frmALVkayttaytyminen() : Form(QStringLiteral("frmALVkayttaytyminen"))
{
    setCaption(QStringLiteral("Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen"));
    setClientSize(7680, 1800);
    optUusiTuote = new forms::OptionButton(this, QStringLiteral("optUusiTuote"));
    optUusiTuote->setCaption(
        QStringLiteral("&oletus-ALV-koodi ja oletusyksikkö (teksti tulkitaan uudeksi tuotteeksi)"));
    optUusiTuote->move(240, 240, 7320, 300);
    optTekstirivi = new forms::OptionButton(this, QStringLiteral("optTekstirivi"));
    optTekstirivi->setCaption(
        QStringLiteral("&nolla ja tyhjä (teksti tulkitaan vapaaksi selittäväksi tekstiksi)"));
    optTekstirivi->move(240, 660, 7320, 300);
    // The default is set while the form is built, before Form_Load, so the file read there comes
    // after it and is not overwritten by it.
    optTekstirivi->setValue(true);
    cmdOK = OKPainike(this);
    cmdOK->move(4740, 1200, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(6225, 1200, 1335, 420);
    cmdOK->Click.connect(this, &frmALVkayttaytyminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmALVkayttaytyminen::cmdPeruuta_Click);
}

void frmALVkayttaytyminen::Form_Load()
{
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(YritysKansio + ALVkayttaytyminenTiedosto, *this); });
}

void frmALVkayttaytyminen::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saving must come before Unload, because the values are taken from this form's controls.
        // If saving throws, Unload is skipped.
        se_TallennaOletustekstit(YritysKansio + ALVkayttaytyminenTiedosto, *this);
        forms::Unload(this);
    });
}

void frmALVkayttaytyminen::cmdPeruuta_Click()
{
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaALVkayttaytyminenNyt()
{
    forms::get<frmALVkayttaytyminen>().Show(forms::vbModal);
}

} // namespace kolvek
