/*
 * Keeps three choices about address look-up, each a check box. The constructor ticks them all,
 * Form_Load then reads the state file over those ticks, and cmdOK_Click writes the boxes back
 * before closing. The dialog applies nothing to an open invoice itself: the choices count where
 * the boxes are read.
 */
#include "invoicing/header/frmToimitusosoite.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// Each handler hands this to suojattu together with its own name and a number that no other
// handler here uses.
const char* const Lomake = "frmToimitusosoite";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("toimos.oma");
}

} // namespace

frmToimitusosoite::frmToimitusosoite() : Form(QStringLiteral("frmToimitusosoite"))
{
    setCaption(QStringLiteral("Toimitusosoitteen haun määritys"));
    setClientSize(6120, 3300);
    chkPidaToimitusosoitteena = new forms::CheckBox(this, QStringLiteral("chkPidaToimitusosoitteena"));
    chkPidaToimitusosoitteena->setCaption(
        // A check box does not wrap its caption: the lines are broken here.
        QStringLiteral("Jos toimitusosoite on sama kuin asiakasnumero, ja jos syötetään\ntämä "
                       "laskutusosoite-kenttään, vie tämä toimitusosoitteeksi ja\netsi vastaava laskutusosoite."));
    chkPidaToimitusosoitteena->move(120, 120, 5880, 900);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Hae automaattisesti"));
    Frame1->move(120, 1140, 5880, 1320);
    // This box and the next have Frame1 as their parent, so their positions count from the frame
    // and not from the form: moving the frame takes them along.
    chkHaeLaskOs = new forms::CheckBox(Frame1, QStringLiteral("chkHaeLaskOs"));
    chkHaeLaskOs->setCaption(QStringLiteral("laskutusosoite toimitusosoitteen perusteella"));
    chkHaeLaskOs->move(240, 360, 5400, 315);
    chkHaeToimOs = new forms::CheckBox(Frame1, QStringLiteral("chkHaeToimOs"));
    chkHaeToimOs->setCaption(QStringLiteral("toimitusosoite laskutusosoitteen perusteella"));
    chkHaeToimOs->move(240, 780, 5400, 315);
    // Ticked until the dialog is first saved.
    chkPidaToimitusosoitteena->setValue(1);
    chkHaeLaskOs->setValue(1);
    chkHaeToimOs->setValue(1);
    cmdOK = OKPainike(this);
    cmdOK->move(3120, 2700, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4665, 2700, 1335, 420);
    cmdOK->Click.connect(this, &frmToimitusosoite::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmToimitusosoite::cmdPeruuta_Click);
}

void frmToimitusosoite::Form_Load()
{
    // The constructor has run by now, so its ticks are what a box shows when nothing saved
    // replaces them.
    suojattu(4760, Lomake, "Form_Load", OsoitinPalautetaan, [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmToimitusosoite::cmdOK_Click()
{
    suojattu(4761, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The save comes before the unload because it is given the form with its boxes.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmToimitusosoite::cmdPeruuta_Click()
{
    // Nothing is written, so ticks changed before cancelling are lost and the next load reads the
    // earlier choices.
    suojattu(4762, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
