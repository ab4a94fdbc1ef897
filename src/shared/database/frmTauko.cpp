/*
 * Shows a text and one button, and the button unloads the window once its question is answered
 * with yes. Nothing is stamped here: the code that shows the window does that.
 */
#include "shared/database/frmTauko.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

frmTauko::frmTauko() : Form(QStringLiteral("frmTauko"))
{
    setCaption(QStringLiteral("Tauko"));

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Olet kirjautunut tauolle."));
    cmdLopetaTauko = new forms::CommandButton(this, QStringLiteral("cmdLopetaTauko"));
    cmdLopetaTauko->setCaption(QStringLiteral("Lopeta tauko"));
    cmdLopetaTauko->setDefault(true);

    auto* ulko = new QVBoxLayout(client());
    ulko->setContentsMargins(18, 18, 18, 18);
    ulko->setSpacing(12);
    ulko->addWidget(Label1);
    auto* napit = new QHBoxLayout;
    napit->addStretch(1);
    napit->addWidget(cmdLopetaTauko);
    napit->addStretch(1);
    ulko->addLayout(napit);
    setClientSize(4800, 1500);

    cmdLopetaTauko->Click.connect(this, &frmTauko::cmdLopetaTauko_Click);
}

void frmTauko::cmdLopetaTauko_Click()
{
    // No is the preselected answer. Enter presses the window's default button and a second Enter
    // then answers No, so repeated Enter presses do not end the pause.
    if (forms::MsgBox(QStringLiteral("Leimaanko tauon päättyneeksi?"), forms::vbYesNo + forms::vbDefaultButton2,
                      QStringLiteral("Aikaleima tauolta"))
        == forms::vbYes)
        forms::Unload(this);
}

} // namespace kolvek
