/*
 * Lets the user replace the main password through three masked boxes: the old password and the new
 * one typed twice. The constructor builds and connects the controls; OK packs the typed texts and
 * two messages into a Salasananvaihto and leaves all checking, hashing and writing to
 * fe_VaihdaSalasanat. Because vaihtoehtoinen is never filled in here, the alternative password and
 * the statistics setting stay as they are.
 */
#include "shell/startup/frmSalaAsetusPerus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/kirjautuminen.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kolvek {

frmSalaAsetusPerus::frmSalaAsetusPerus() : Form(QStringLiteral("frmSalaAsetusPerus"))
{
    setCaption(QStringLiteral("Salasanan asetus"));

    txtVanha = new forms::TextBox(this, QStringLiteral("txtVanha"));
    txtUusi1 = new forms::TextBox(this, QStringLiteral("txtUusi1"));
    txtUusi2 = new forms::TextBox(this, QStringLiteral("txtUusi2"));
    for (forms::TextBox* t : {txtVanha, txtUusi1, txtUusi2})
        t->setPasswordChar(QStringLiteral("*"));
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Vanha salasana"));
    Label2 = new forms::Label(this, QStringLiteral("Label2"));
    Label2->setCaption(QStringLiteral("Uusi salasana"));
    Label3 = new forms::Label(this, QStringLiteral("Label3"));
    Label3->setCaption(QStringLiteral("Uusi salasana"));

    auto* ulko = DialoginPalsta(this);
    auto* ruudut = new QGridLayout;
    // Column 1 takes the spare width, so the boxes grow with the window and the captions keep
    // theirs.
    ruudut->setColumnStretch(1, 1);
    ruudut->addWidget(Label1, 0, 0);
    ruudut->addWidget(txtVanha, 0, 1);
    ruudut->addWidget(Label2, 1, 0);
    ruudut->addWidget(txtUusi1, 1, 1);
    ruudut->addWidget(Label3, 2, 0);
    ruudut->addWidget(txtUusi2, 2, 1);
    ulko->addLayout(ruudut);
    LisaaPainikerivi(ulko, {cmdOK, cmdPeruuta});
    setClientSize(5400, 2300);

    cmdOK->Click.connect(this, &frmSalaAsetusPerus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSalaAsetusPerus::cmdPeruuta_Click);
}

void frmSalaAsetusPerus::cmdOK_Click()
{
    suojattu(7393, "frmSalaAsetusPerus", "cmdOK_Click", OsoitinPalautetaan, [this] {
        Salasananvaihto vaihto;
        vaihto.vanha = txtVanha->text();
        vaihto.uusi1 = txtUusi1->text();
        vaihto.uusi2 = txtUusi2->text();
        vaihto.vanhaVaarinViesti = QStringLiteral("Syötä vanha salasana oikein!");
        vaihto.uusiEriViesti = QStringLiteral("Syötä uusi salasana kahdesti samalla tavalla!");
        // False means the user has already been told what was wrong, so the form stays open with
        // the typed texts for another try. True also comes back when the user lacks the rights,
        // and then nothing was written. A raised error skips the Unload as well.
        if (fe_VaihdaSalasanat(vaihto))
            forms::Unload(this);
    });
}

void frmSalaAsetusPerus::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
