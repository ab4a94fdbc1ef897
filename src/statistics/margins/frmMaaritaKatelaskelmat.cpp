/*
 * Lets the user state whether the purchase prices of the product file are net or gross of value
 * added tax, and keeps the answer in a file of the company folder. Form_Load selects the current
 * answer, OK writes the file and closes the window, and cancelling closes it without writing.
 */
#include "statistics/margins/frmMaaritaKatelaskelmat.h"

#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostot.h"
#include "statistics/margins/katelaskenta.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("maarkate.oma");
}

} // namespace

frmMaaritaKatelaskelmat::frmMaaritaKatelaskelmat() : Form(QStringLiteral("frmMaaritaKatelaskelmat"))
{
    setCaption(QStringLiteral("Katelaskelmien määritykset"));
    setClientSize(4800, 2160);
    fraOstohinnat = new forms::Frame(this, QStringLiteral("fraOstohinnat"));
    fraOstohinnat->setCaption(QStringLiteral("Tuotekortiston ostohinnat ovat"));
    fraOstohinnat->move(120, 120, 4560, 1260);
    // Both options sit in the same frame, so selecting one clears the other.
    optNetto = new forms::OptionButton(fraOstohinnat, QStringLiteral("optNetto"));
    optNetto->setCaption(QStringLiteral("arvonlisäverottomia netto-hintoja"));
    optNetto->move(240, 360, 4140, 300);
    optBrutto = new forms::OptionButton(fraOstohinnat, QStringLiteral("optBrutto"));
    optBrutto->setCaption(QStringLiteral("arvonlisäverollisia brutto-hintoja"));
    optBrutto->move(240, 780, 4140, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(1800, 1560, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3300, 1560, 1335, 420);
    cmdOK->Click.connect(this, &frmMaaritaKatelaskelmat::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaKatelaskelmat::cmdPeruuta_Click);
}

// The saved file decides when it exists. Without it fe_OstohinnatBrutto picks the option, so the
// window opens with an answer selected even before the first OK.
void frmMaaritaKatelaskelmat::Form_Load()
{
    if (fe_OnkoTiedosto(tilatiedosto()))
        se_LueOletustekstit(tilatiedosto(), *this);
    else if (fe_OstohinnatBrutto())
        optBrutto->setValue(true);
    else
        optNetto->setValue(true);
}

void frmMaaritaKatelaskelmat::cmdOK_Click()
{
    // Has to come before the unloading, because the values are read from this form's controls.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void frmMaaritaKatelaskelmat::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
