/*
 * Builds a small settings dialog with two options, fills it from a file in the company folder when
 * it loads, and writes it back on OK. The constructor creates the controls and sets a default
 * before the load puts the saved choice over it. OK also refreshes the shared HaeTunnisteAina,
 * while Cancel only unloads the form.
 */
#include "invoicing/numbers/frmLsTunn.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// Joined anew at each call, so it follows the current YritysKansio, which must end with a path
// separator because the name is appended directly.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("lstunnht.oma");
}

} // namespace

frmLsTunn::frmLsTunn() : Form(QStringLiteral("frmLsTunn"))
{
    setCaption(QStringLiteral("Laskun- ja reskontratunnisteen laskenta"));
    setClientSize(5400, 2880);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Seuraava tunniste lasketaan"));
    Frame1->move(120, 120, 5160, 1140);
    optVanhanPerusteella = new forms::OptionButton(Frame1, QStringLiteral("optVanhanPerusteella"));
    optVanhanPerusteella->setCaption(QStringLiteral("vanhan perusteella"));
    optVanhanPerusteella->move(240, 330, 4680, 300);
    // This name is also the key cmdOK_Click reads back from the file, so the two must stay the
    // same.
    optHaeAina = new forms::OptionButton(Frame1, QStringLiteral("optHaeAina"));
    optHaeAina->setCaption(QStringLiteral("aina uudelleen"));
    optHaeAina->move(240, 690, 4680, 300);
    // Without a saved choice every request searches: the dialog shows that.
    optHaeAina->setValue(true);
    lblHuom = new forms::Label(this, QStringLiteral("lblHuom"));
    lblHuom->setCaption(
        QStringLiteral("HUOM! Asetuksen muutos tulee voimaan vasta kun käynnistät laskutusohjelman uudelleen."));
    lblHuom->setWordWrap(true);
    lblHuom->move(120, 1380, 5160, 600);
    cmdOK = OKPainike(this);
    cmdOK->move(2400, 2280, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3900, 2280, 1335, 420);
    cmdOK->Click.connect(this, &frmLsTunn::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLsTunn::cmdPeruuta_Click);
}

void frmLsTunn::Form_Load()
{
    suojattu(5001, "frmLsTunn", "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmLsTunn::cmdOK_Click()
{
    suojattu(5002, "frmLsTunn", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        // Read after the save, or it would bring back the previous choice. An error raised by the
        // save skips both this and the unload.
        HaeTunnisteAina = fe_LueIniHiljaa(tilatiedosto(), QString(), QStringLiteral("optHaeAina"));
        forms::Unload(this);
    });
}

void frmLsTunn::cmdPeruuta_Click()
{
    suojattu(5003, "frmLsTunn", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
