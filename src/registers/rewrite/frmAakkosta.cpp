/*
 * Builds the dialog of a permanent sort and notes only how it was left; no sorting happens here.
 * The constructor lays out two field lists beside a frame of five order buttons, loading picks the
 * ascending one, and each activation presets the answer to cancelled. The two command buttons set
 * Peruttu and hide the window. Both field lists stay empty in this code, so the opener must fill
 * them before it shows the dialog.
 */
#include "registers/rewrite/frmAakkosta.h"

#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

// Row n stands 260 + n * 300 down the frame: row 4 begins at 1460 and ends at 1730, inside the
// frame's height of 1800. A row 5 would end at 2030, so another choice needs a taller frame.
forms::OptionButton* vaihtoehto(forms::Frame* kehys, const char* nimi, const QString& teksti, int rivi)
{
    auto* o = new forms::OptionButton(kehys, QString::fromLatin1(nimi));
    o->setCaption(teksti);
    o->move(120, 260 + rivi * 300, 3240, 270);
    return o;
}

} // namespace

frmAakkosta::frmAakkosta() : Form(QStringLiteral("frmAakkosta"))
{
    setCaption(QStringLiteral("Aakkosta pysyvästi"));
    setClientSize(7080, 4560);
    lblKentat = new forms::Label(this, QStringLiteral("lblKentat"));
    lblKentat->setCaption(QStringLiteral("Ensisijainen kenttä, jonka mukaan järjestän"));
    lblKentat->move(120, 120, 3360, 255);
    lstKentat = new forms::ListBox(this, QStringLiteral("lstKentat"));
    lstKentat->move(120, 400, 3360, 1800);
    lblKentat2 = new forms::Label(this, QStringLiteral("lblKentat2"));
    lblKentat2->setCaption(QStringLiteral("Toissijainen kenttä, jonka mukaan järjestän"));
    lblKentat2->move(120, 2300, 3360, 255);
    lstKentat2 = new forms::ListBox(this, QStringLiteral("lstKentat2"));
    lstKentat2->move(120, 2580, 3360, 1560);
    lblHuomautus = new forms::Label(this, QStringLiteral("lblHuomautus"));
    lblHuomautus->setCaption(QStringLiteral("(Järjestys aina nouseva (0..9, A..Ö))"));
    lblHuomautus->move(120, 4200, 3360, 255);
    fraJarjestys = new forms::Frame(this, QStringLiteral("fraJarjestys"));
    fraJarjestys->setCaption(QStringLiteral("Järjestys"));
    fraJarjestys->move(3600, 400, 3360, 1800);
    optNouseva = vaihtoehto(fraJarjestys, "optNouseva", QStringLiteral("&Nouseva (0..9, A..Ö)"), 0);
    optLaskeva = vaihtoehto(fraJarjestys, "optLaskeva", QStringLiteral("&Laskeva (9..0, Ö..A)"), 1);
    optNumeerinen = vaihtoehto(fraJarjestys, "optNumeerinen", QStringLiteral("Numeerisesti (1,2,3,10,21...)"), 2);
    optPaikkaNouseva =
        vaihtoehto(fraJarjestys, "optPaikkaNouseva", QStringLiteral("&Postitoimipaikan mukaan (nouseva)"), 3);
    optPaikkaLaskeva =
        vaihtoehto(fraJarjestys, "optPaikkaLaskeva", QStringLiteral("Postitoimipaikan &mukaan (laskeva)"), 4);
    cmdOK = OKPainike(this);
    cmdOK->move(4200, 4020, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5625, 4020, 1335, 420);
    cmdOK->Click.connect(this, &frmAakkosta::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmAakkosta::cmdPeruuta_Click);
}

void frmAakkosta::Form_Load()
{
    suojattu(0, "frmAakkosta", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // Preset so that a direction is already chosen when the user goes straight to "&OK".
        optNouseva->setValue(true);
    });
}

void frmAakkosta::Form_Activate()
{
    // Left by anything but "&OK", the dialog counts as cancelled.
    Peruttu = -1;
}

void frmAakkosta::cmdOK_Click()
{
    suojattu(5041, "frmAakkosta", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The answer is set before Hide, so that it is in place for code that goes on once the
        // window disappears.
        Peruttu = 0;
        Hide();
    });
}

void frmAakkosta::cmdPeruuta_Click()
{
    suojattu(5042, "frmAakkosta", "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        // Hidden, not unloaded, as after "&OK": the opener does the unloading in both cases.
        Hide();
    });
}

} // namespace kolvek
