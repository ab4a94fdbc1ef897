/*
 * Lets the user choose whether an invoice, a delivery note or an order reduces the stock, and
 * keeps the choice in a file. Form_Load fills the form from the file, OK writes the form back to
 * it, and cancel closes without writing. Reading and saving both take the whole form, so no single
 * option is handled here.
 */
#include "registers/stock/frmVarastonVahentaminen.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Built anew at each call, so the path follows the current YritysKansio. Loading and saving share
// it and cannot drift apart.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("varavahe.oma");
}

} // namespace

frmVarastonVahentaminen::frmVarastonVahentaminen() : Form(QStringLiteral("frmVarastonVahentaminen"))
{
    setCaption(QStringLiteral("Varaston vähentäminen"));
    setClientSize(4560, 2400);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Varasto vähenee"));
    Frame1->move(120, 120, 4320, 1560);
    // The buttons have Frame1 as their common parent, which makes them one group: choosing one
    // clears the others.
    const auto vaihtoehto = [this](const QString& nimi, const QString& teksti, int rivi) {
        auto* o = new forms::OptionButton(Frame1, nimi);
        o->setCaption(teksti);
        o->move(240, 330 + rivi * 360, 3840, 300);
        return o;
    };
    optLaskusta = vaihtoehto(QStringLiteral("optLaskusta"), QStringLiteral("laskusta"), 0);
    optLahetteesta = vaihtoehto(QStringLiteral("optLahetteesta"), QStringLiteral("lähetteestä"), 1);
    optTilauksesta = vaihtoehto(QStringLiteral("optTilauksesta"), QStringLiteral("tilauksesta"), 2);
    cmdOK = OKPainike(this);
    cmdOK->move(1560, 1860, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3060, 1860, 1335, 420);
    cmdOK->Click.connect(this, &frmVarastonVahentaminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmVarastonVahentaminen::cmdPeruuta_Click);
}

void frmVarastonVahentaminen::Form_Load()
{
    suojattu(8308, "frmVarastonVahentaminen", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // The constructor selects none of the options; a stored choice is put in place here.
        se_LueOletustekstit(tilatiedosto(), *this);
    });
}

void frmVarastonVahentaminen::cmdOK_Click()
{
    suojattu(8306, "frmVarastonVahentaminen", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved while the controls still exist. If saving raises an error, the Unload below is
        // skipped and the dialog stays open.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmVarastonVahentaminen::cmdPeruuta_Click()
{
    suojattu(8307, "frmVarastonVahentaminen", "cmdPeruuta_Click", OsoitinPalautetaan,
             [this] { forms::Unload(this); });
}

} // namespace kolvek
