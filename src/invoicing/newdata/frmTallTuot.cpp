/*
 * Edits whether new products are added to the card file by themselves. Loading fills the check box
 * from talltuot.oma over the value set in the constructor, OK saves and closes, and cancelling
 * leaves the file untouched. TallennaUudetTuotteetNyt looks the value up under the name
 * chkTallenna, so that name must not change alone.
 */
#include "invoicing/newdata/frmTallTuot.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("talltuot.oma");
}

} // namespace

frmTallTuot::frmTallTuot() : Form(QStringLiteral("frmTallTuot"))
{
    setCaption(QStringLiteral("Uusien tuotteiden tallentuminen"));
    setClientSize(5400, 1380);
    chkTallenna = new forms::CheckBox(this, QStringLiteral("chkTallenna"));
    chkTallenna->setCaption(QStringLiteral("Tallenna uudet tuoteet automaattisesti tuotekortistoon"));
    chkTallenna->move(240, 180, 4920, 420);
    // Ticked, as the reader stops only on a stored "0": with nothing stored, the box shows what
    // happens.
    chkTallenna->setValue(1);
    cmdOK = OKPainike(this);
    cmdOK->move(2340, 780, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3840, 780, 1335, 420);
    cmdOK->Click.connect(this, &frmTallTuot::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTallTuot::cmdPeruuta_Click);
}

void frmTallTuot::Form_Load()
{
    suojattu(0, "frmTallTuot", "Form_Load", OsoitinPalautetaan, [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmTallTuot::cmdOK_Click()
{
    suojattu(0, "frmTallTuot", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmTallTuot::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
