/*
 * Builds the password prompt, one masked box above an OK button, for kysySalasana to show, read
 * and unload.
 */
#include "shell/startup/frmSalasana.h"

#include "platform/forms/basiccontrols.h"
#include "shared/system/dialogipohja.h"

#include <QVBoxLayout>

namespace kolvek {

frmSalasana::frmSalasana() : Form(QStringLiteral("frmSalasana"))
{
    setCaption(QStringLiteral("KOLVEK LASKUTUS"));

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Salasana"));
    txtSalasana = new forms::TextBox(this, QStringLiteral("txtSalasana"));
    txtSalasana->setPasswordChar(QStringLiteral("*"));
    cmdOK = OKPainike(this);

    auto* ulko = DialoginPalsta(this);
    ulko->addWidget(Label1);
    ulko->addWidget(txtSalasana);
    LisaaPainikerivi(ulko, {cmdOK});
    ulko->addStretch(1);
    setClientSize(4200, 1650);

    cmdOK->Click.connect(this, &frmSalasana::cmdOK_Click);
}

void frmSalasana::cmdOK_Click()
{
    // Hidden, not unloaded: kysySalasana looks the form up after Show returns, and an unloaded one
    // would give "" in place of the typed text.
    Hide();
}

} // namespace kolvek
