/*
 * Asks for a past date and optional limits, then opens the list of invoices that were open on that
 * date. The constructor builds the controls and connects the two buttons; Form_Activate puts the
 * cursor in the date box. OK runs three checks in a row, each of which can stop the handler with
 * the dialog still showing, and after them hides the dialog and hands the texts to
 * NaytaAvoimetPerPvm. Nothing here unloads the form, so the boxes keep their contents while it is
 * hidden.
 */
#include "ledger/dialogs/frmKysyAvointenPvm.h"

#include "ledger/dialogs/jaksokentat.h"
#include "ledger/views/avoimetperpvm.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "shared/errors/virhesuoja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmKysyAvointenPvm";

// The position counts from ylempi, not from the form: a box inside a frame gets coordinates within
// that frame, as 150, 300 in both the invoice date and the customer frame.
forms::TextBox* tekstikentta(QWidget* ylempi, const char* nimi, int vasen, int ylin, int leveys)
{
    auto* t = new forms::TextBox(ylempi, QString::fromLatin1(nimi));
    t->move(vasen, ylin, leveys, 315);
    return t;
}

} // namespace

frmKysyAvointenPvm::frmKysyAvointenPvm() : Form(QStringLiteral("frmKysyAvointenPvm"))
{
    setCaption(QStringLiteral("Avoimet laskut per tietty mennyt pvm"));
    setClientSize(7800, 4680);

    lblPvm = new forms::Label(this, QStringLiteral("lblPvm"));
    lblPvm->setCaption(QStringLiteral("Anna päivämäärä, jolloin vallinnutta tilannetta haluat tarkastella."));
    lblPvm->setWordWrap(true);
    lblPvm->move(120, 120, 5880, 255);
    txtPvm = tekstikentta(this, "txtPvm", 120, 420, 1695);

    fraLaskutuspaiva = new forms::Frame(this, QStringLiteral("fraLaskutuspaiva"));
    fraLaskutuspaiva->setCaption(QStringLiteral("Vapaaehtoinen lisärajaus: Laskutuspäivä on välillä"));
    fraLaskutuspaiva->move(120, 900, 5880, 735);
    txtAlku = tekstikentta(fraLaskutuspaiva, "txtAlku", 150, 300, 1695);
    // The dash fills the gap between the boxes: txtAlku ends at 150 + 1695 = 1845, the label runs
    // from 1890 to 2145 and txtLoppu starts at 2190, which leaves 45 on each side.
    lblViiva = new forms::Label(fraLaskutuspaiva, QStringLiteral("lblViiva"));
    lblViiva->setCaption(QStringLiteral("-"));
    lblViiva->setAlignment(forms::vbCenter);
    lblViiva->move(1890, 330, 255, 255);
    txtLoppu = tekstikentta(fraLaskutuspaiva, "txtLoppu", 2190, 300, 1695);

    fraAsiakas = new forms::Frame(this, QStringLiteral("fraAsiakas"));
    fraAsiakas->setCaption(QStringLiteral("Vapaaehtoinen lisärajaus yhteen asiakkaaseen: Asiakasnumero on"));
    fraAsiakas->move(120, 1740, 5880, 735);
    txtAsno = tekstikentta(fraAsiakas, "txtAsno", 150, 300, 1695);

    fraTapa = new forms::Frame(this, QStringLiteral("fraTapa"));
    fraTapa->setCaption(QStringLiteral("Kumpaa laskentatapaa käytän?"));
    fraTapa->move(120, 2580, 5880, 735);
    optVanha = new forms::OptionButton(fraTapa, QStringLiteral("optVanha"));
    optVanha->setCaption(QStringLiteral("vanha, hidas"));
    optVanha->move(150, 330, 2295, 255);
    optUusi = new forms::OptionButton(fraTapa, QStringLiteral("optUusi"));
    optUusi->setCaption(QStringLiteral("uusi, nopea"));
    optUusi->move(2550, 330, 2295, 255);
    // The new method is preselected. cmdOK_Click reads optUusi alone, so with this button off the
    // choice counts as the old method.
    optUusi->setValue(true);

    lblSelitys = new forms::Label(this, QStringLiteral("lblSelitys"));
    lblSelitys->setCaption(QStringLiteral("Näytän laskut, jotka on laskutettu annettuna päivänä tai sitä ennen ja jotka "
                                          "olivat avoinna vielä tuona päivänä."));
    lblSelitys->setWordWrap(true);
    lblSelitys->move(120, 3480, 5880, 615);

    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->move(6240, 120, 1335, 375);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(6240, 600, 1335, 375);

    cmdOK->Click.connect(this, &frmKysyAvointenPvm::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKysyAvointenPvm::cmdPeruuta_Click);
}

void frmKysyAvointenPvm::Form_Activate()
{
    suojattu(48, Lomake, "Form_Activate", OsoitinPalautetaan, [this] { txtPvm->setFocus(); });
}

void frmKysyAvointenPvm::cmdOK_Click()
{
    suojattu(46, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The date itself as well: the view's statements cannot read a
        // text that is no date.
        if (!PaivaAnnettuEsimerkein(*txtPvm, QStringLiteral("Syötä päivämäärä esim. muodossa ")))
            return;
        // The third argument lets an empty box through, here and for the end date, because these
        // limits are optional. The main date above has no such leave.
        if (!PaivaAnnettuEsimerkein(*txtAlku, QStringLiteral("Syötä alkupäivä esim. muodossa "), true))
            return;
        if (!PaivaAnnettuEsimerkein(*txtLoppu, QStringLiteral("Syötä loppupäivä esim. muodossa "), true))
            return;
        Hide();
        // Trimming turns a box of blanks, which the checks accept as empty, into an empty text.
        // The customer number goes on without a check. The method is passed as the text uusi, or
        // as a null string for the old one.
        NaytaAvoimetPerPvm(txtPvm->text(), txtAlku->text().trimmed(), txtLoppu->text().trimmed(),
                           txtAsno->text().trimmed(), optUusi->value() ? QStringLiteral("uusi") : QString());
    });
}

void frmKysyAvointenPvm::cmdPeruuta_Click()
{
    suojattu(47, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { Hide(); });
}

void NaytaKysyAvointenPvmNyt()
{
    forms::get<frmKysyAvointenPvm>().Show(forms::vbModal);
}

} // namespace kolvek
