/*
 * Asks for a list's title in a modal dialog. Both buttons hide the form instead of unloading it,
 * so that KysyListanOtsikkoNyt can still read the text box after Show returns.
 */
#include "journals/lists/frmOtsikko.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmOtsikko";

} // namespace

frmOtsikko::frmOtsikko() : Form(QStringLiteral("frmOtsikko"))
{
    setCaption(QStringLiteral("Otsikko"));
    setClientSize(6000, 1500);
    lblOtsikko = SijoitettuSeloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Otsikko"), 240, 240, 900);
    txtOtsikko = SijoitettuKentta(this, QStringLiteral("txtOtsikko"), 1140, 240, 4620);
    cmdOK = OKPainike(this);
    cmdOK->move(2940, 840, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4425, 840, 1335, 420);
    cmdOK->Click.connect(this, &frmOtsikko::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmOtsikko::cmdPeruuta_Click);
}

void frmOtsikko::cmdOK_Click()
{
    suojattu(5001, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Peruttu is set before Hide, so the answer is ready when the modal Show ends.
        Peruttu = 0;
        Hide();
        forms::DoEvents();
    });
}

void frmOtsikko::cmdPeruuta_Click()
{
    suojattu(5002, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        Hide();
    });
}

// The text comes back after Cancel too, as it was left in the box, so a caller must test Peruttu
// to tell the two apart. The caption and title are set again before each showing.
QString KysyListanOtsikkoNyt(const QString& kuvateksti, const QString& oletus)
{
    frmOtsikko& ikkuna = forms::get<frmOtsikko>();
    ikkuna.setCaption(kuvateksti);
    ikkuna.txtOtsikko->setText(oletus);
    ikkuna.Show(forms::vbModal);
    return ikkuna.txtOtsikko->text();
}

} // namespace kolvek
