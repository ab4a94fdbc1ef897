/*
 * Asks which quantity and money fields are to be zeroed for all products, and has the choice
 * confirmed; NollaaVarastoNyt does the zeroing. It shows the window modally, goes on only if
 * Peruttu comes back as 0, and then reads the ticks straight from the check boxes. The buttons
 * therefore hide the window instead of unloading it.
 */
#include "registers/stock/frmNollaaVarasto.h"

#include "platform/forms/msgbox.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/valuutta.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmNollaaVarasto::frmNollaaVarasto() : Form(QStringLiteral("frmNollaaVarasto"))
{
    setCaption(QStringLiteral("Nollaa varasto (kaikkien tuotteiden valitut kentät nolliksi)"));
    setClientSize(5400, 4500);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral("Tällä toiminnolla nollataan tuotekortiston kaikkien tuotteiden valitut kentät."));
    lblOhje->setWordWrap(true);
    lblOhje->move(180, 120, 5040, 480);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Nollattavat kentät"));
    Frame1->move(180, 720, 5040, 3000);
    // Row 0 stands at 300 and each next one 330 lower, so row 7 runs from 2610 to 2910 within the
    // frame's height of 3000. A ninth box would need a taller frame.
    const auto valinta = [this](const QString& nimi, const QString& teksti, int rivi) {
        auto* c = new forms::CheckBox(Frame1, nimi);
        c->setCaption(teksti);
        c->move(240, 300 + rivi * 330, 4560, 300);
        return c;
    };
    chkVarastossaKpl = valinta(QStringLiteral("chkVarastossaKpl"), QStringLiteral("Varastossa kpl"), 0);
    chkOstettuKpl = valinta(QStringLiteral("chkOstettuKpl"), QStringLiteral("Ostettu kpl"), 1);
    chkOstettu = valinta(QStringLiteral("chkOstettu"), QStringLiteral("Ostettu mk"), 2);
    chkMyytyKpl = valinta(QStringLiteral("chkMyytyKpl"), QStringLiteral("Myyty kpl"), 3);
    chkMyyty = valinta(QStringLiteral("chkMyyty"), QStringLiteral("Myyty mk"), 4);
    chkTulossaKpl = valinta(QStringLiteral("chkTulossaKpl"), QStringLiteral("Tulossa kpl"), 5);
    chkMenossaKpl = valinta(QStringLiteral("chkMenossaKpl"), QStringLiteral("Menossa kpl"), 6);
    chkLaskuttamattaKpl = valinta(QStringLiteral("chkLaskuttamattaKpl"), QStringLiteral("Laskuttamatta kpl"), 7);
    cmdOK = OKPainike(this);
    cmdOK->move(2340, 3900, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3840, 3900, 1335, 420);
    cmdOK->Click.connect(this, &frmNollaaVarasto::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmNollaaVarasto::cmdPeruuta_Click);
}

void frmNollaaVarasto::Form_Load()
{
    suojattu(0, "frmNollaaVarasto", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // Only the captions follow the currency unit. The table columns are still named "Ostettu
        // mk" and "Myyty mk", and NollaaVarastoNyt pairs the boxes with those names.
        chkOstettu->setCaption(QStringLiteral("Ostettu ") + fe_Rahayksikko());
        chkMyyty->setCaption(QStringLiteral("Myyty ") + fe_Rahayksikko());
    });
}

void frmNollaaVarasto::cmdOK_Click()
{
    // An answer other than Yes returns to the open dialog with the ticks as they were.
    if (forms::MsgBox(QStringLiteral("Nollataan kaikkien tuotteiden valitut kentät. Nollataanko ?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("VARASTOSALDOJEN NOLLAUS"))
        != forms::vbYes)
        return;
    // Set before Hide, which ends the modal Show: the caller tests Peruttu straight after it.
    Peruttu = 0;
    Hide();
}

void frmNollaaVarasto::cmdPeruuta_Click()
{
    // The same value the caller sets before Show, so this button and the window's close box both
    // count as a cancel.
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
