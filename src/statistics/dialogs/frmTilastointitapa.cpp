/*
 * Lets the user choose net or gross amounts for the stored sales figures and connects the
 * statistics functions to their hooks. The constructor selects gross, Form_Load then reads the
 * state file over that, OK writes the file and closes, and Cancel closes without writing. Reading
 * and writing take the path from the same function, so they meet in the same file.
 */
#include "statistics/dialogs/frmTilastointitapa.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "statistics/products/tuotetilastot.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    // Joined without a separator, so YritysKansio must already end in one; it is read on each
    // call, so the path follows the current company folder.
    return YritysKansio + QStringLiteral("tilatapa.oma");
}

} // namespace

frmTilastointitapa::frmTilastointitapa() : Form(QStringLiteral("frmTilastointitapa"))
{
    setCaption(QStringLiteral("Määritä tilastointitapa"));
    setClientSize(4800, 2160);
    fraTallennetaan = new forms::Frame(this, QStringLiteral("fraTallennetaan"));
    fraTallennetaan->setCaption(QStringLiteral("Tallennetaan asiakas- ja tuotekortistoihin"));
    fraTallennetaan->move(120, 120, 4560, 1260);
    optNetto = new forms::OptionButton(fraTallennetaan, QStringLiteral("optNetto"));
    // The access keys differ, E here and V for the gross option, since both captions would
    // otherwise begin with the same letter.
    optNetto->setCaption(QStringLiteral("v&erottomin hinnoin"));
    optNetto->move(240, 360, 4080, 300);
    optBrutto = new forms::OptionButton(fraTallennetaan, QStringLiteral("optBrutto"));
    optBrutto->setCaption(QStringLiteral("&verollisin hinnoin"));
    optBrutto->move(240, 780, 4080, 300);
    optBrutto->setValue(true);
    cmdOK = OKPainike(this);
    cmdOK->move(1800, 1560, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3300, 1560, 1335, 420);
    cmdOK->Click.connect(this, &frmTilastointitapa::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTilastointitapa::cmdPeruuta_Click);
}

void frmTilastointitapa::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmTilastointitapa::cmdOK_Click()
{
    // Saving comes before Unload, while the controls still hold the user's choice.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void frmTilastointitapa::cmdPeruuta_Click()
{
    forms::Unload(this);
}

void NaytaTilastointitapaNyt()
{
    forms::get<frmTilastointitapa>().Show(forms::vbModal);
}

// Hands over function addresses only and opens nothing; it has to run before the hooks are used.
void se_KytkeTilastot()
{
    NaytaTilastointitapa.aseta(&NaytaTilastointitapaNyt);
    MyyntiTuotteittain.aseta(&MyyntiTuotteittainNyt);
    KatelaskelmaTuotteittain.aseta(&KatelaskelmaTuotteittainNyt);
    NaytaKatelaskelmienMaaritykset.aseta(&NaytaKatelaskelmienMaarityksetNyt);
}

} // namespace kolvek
