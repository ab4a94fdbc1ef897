/*
 * Lets the user choose which of two places the cursor returns to in a new invoice. The choice goes
 * to and from the company's kursori.oma through a pair of helpers that are handed the whole
 * window: loading fills it, OK stores it and closes, and cancel only closes.
 */
#include "shell/settings/frmKursori.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    // Built anew at each call, so the path follows the current YritysKansio; the name is appended
    // as it is, so the folder must already end in a separator.
    return YritysKansio + QStringLiteral("kursori.oma");
}

} // namespace

frmKursori::frmKursori() : Form(QStringLiteral("frmKursori"))
{
    setCaption(QStringLiteral("Kursorin asetukset"));
    setClientSize(4800, 2160);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Uudessa laskussa kursori palaa"));
    Frame1->move(120, 120, 4560, 1260);
    optLaskOs = new forms::OptionButton(Frame1, QStringLiteral("optLaskOs"));
    optLaskOs->setCaption(QStringLiteral("asiakkaan nimi -taulukkoon"));
    optLaskOs->move(240, 360, 4080, 300);
    optAsno = new forms::OptionButton(Frame1, QStringLiteral("optAsno"));
    optAsno->setCaption(QStringLiteral("asiakasnumero-kenttään"));
    optAsno->move(240, 780, 4080, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(1800, 1560, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3300, 1560, 1335, 420);
    cmdOK->Click.connect(this, &frmKursori::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKursori::cmdPeruuta_Click);
}

void frmKursori::Form_Load()
{
    suojattu(4094, "frmKursori", "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmKursori::cmdOK_Click()
{
    suojattu(8306, "frmKursori", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Stored before Unload, while the buttons still hold the choice.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmKursori::cmdPeruuta_Click()
{
    suojattu(4095, "frmKursori", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
