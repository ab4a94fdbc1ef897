#include "shell/startup/frmSalasana.h"

#include "platform/forms/basiccontrols.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

frmSalasana::frmSalasana() : Form(QStringLiteral("frmSalasana"))
{
    setCaption(QStringLiteral("KOLVEK LASKUTUS"));

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Salasana"));
    txtSalasana = new forms::TextBox(this, QStringLiteral("txtSalasana"));
    txtSalasana->setPasswordChar(QStringLiteral("*"));
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);

    auto* ulko = new QVBoxLayout(client());
    ulko->setContentsMargins(14, 14, 14, 14);
    ulko->setSpacing(8);
    ulko->addWidget(Label1);
    ulko->addWidget(txtSalasana);
    auto* napit = new QHBoxLayout;
    napit->addStretch(1);
    napit->addWidget(cmdOK);
    ulko->addLayout(napit);
    ulko->addStretch(1);
    setClientSize(4200, 1650);

    cmdOK->Click.connect(this, &frmSalasana::cmdOK_Click);
}

void frmSalasana::cmdOK_Click()
{
    Hide();
}

} // namespace kolvek
