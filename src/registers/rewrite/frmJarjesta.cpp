/*
 * Asks for one field and a direction and starts the temporary sort itself, instead of leaving an
 * answer to its opener. Loading lists the fields of KortistoRs, so the register must be open by
 * then. "&OK" copies the choices out of the controls, unloads the window and calls the sort of the
 * filtered set or of the register, as JarjestetaanRajattua says.
 */
#include "registers/rewrite/frmJarjesta.h"

#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "registers/filtered/rajaus.h"
#include "registers/rewrite/jarjestys.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

frmJarjesta::frmJarjesta() : Form(QStringLiteral("frmJarjesta"))
{
    setCaption(QStringLiteral("Järjestä"));
    setClientSize(6120, 3480);
    lblKentat = new forms::Label(this, QStringLiteral("lblKentat"));
    lblKentat->setCaption(QStringLiteral("Kenttä, jonka mukaan järjestän"));
    lblKentat->move(120, 120, 2880, 255);
    lstKentat = new forms::ListBox(this, QStringLiteral("lstKentat"));
    lstKentat->move(120, 400, 2880, 2940);
    fraJarjestys = new forms::Frame(this, QStringLiteral("fraJarjestys"));
    fraJarjestys->setCaption(QStringLiteral("Järjestys"));
    fraJarjestys->move(3120, 400, 2880, 900);
    optNouseva = new forms::OptionButton(fraJarjestys, QStringLiteral("optNouseva"));
    optNouseva->setCaption(QStringLiteral("&Nouseva (0..9, A..Ö)"));
    optNouseva->move(120, 260, 2640, 270);
    optLaskeva = new forms::OptionButton(fraJarjestys, QStringLiteral("optLaskeva"));
    optLaskeva->setCaption(QStringLiteral("&Laskeva (9..0, Ö..A)"));
    optLaskeva->move(120, 560, 2640, 270);
    cmdOK = OKPainike(this);
    cmdOK->move(3240, 2920, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4665, 2920, 1335, 420);
    cmdOK->Click.connect(this, &frmJarjesta::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmJarjesta::cmdPeruuta_Click);
}

void frmJarjesta::Form_Load()
{
    suojattu(46, "frmJarjesta", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        optNouseva->setValue(true);
        const jet::Fields kentat = KortistoRs.Fields();
        // Every field is added in the register's own order, so a row's number is also the field's
        // index in KortistoRs. The sort gets only that number: leaving a field out or sorting this
        // list would make it order by the wrong field.
        for (int i = 0; i < kentat.Count(); ++i)
            lstKentat->addItem(kentat.Item(i).Name());
        if (lstKentat->listCount() > 0)
            lstKentat->setListIndex(0);
    });
}

void frmJarjesta::cmdOK_Click()
{
    suojattu(44, "frmJarjesta", "cmdOK_Click", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        // All three values are taken into locals before Unload, because nothing of the form may be
        // relied on after it. Ascending goes on as -1 and descending as 0.
        const int kentta = lstKentat->listIndex();
        const int nouseva = optNouseva->value() ? -1 : 0;
        const int rajattua = JarjestetaanRajattua;
        // Unloaded first, so the dialog is already gone while the sort runs under the hourglass.
        forms::Unload(this);
        if (rajattua != 0)
            RajatutJarjestaKortit(kentta, nouseva);
        else
            JarjestaKortit(kentta, nouseva);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmJarjesta::cmdPeruuta_Click()
{
    suojattu(45, "frmJarjesta", "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
