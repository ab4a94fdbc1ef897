/*
 * Holds the hidden window that turns a written label text into a drawing on the printer page. The
 * constructor connects the label's change signal, and the handler compares the text with the last
 * one and picks the drawing by PiirtoTapa, which must therefore be set before the text is written.
 */
#include "printouts/giroform/frmPsLomakePiirto.h"

#include "printouts/giroform/lomakepiirto.h"
#include "printouts/giroform/rahatunnukset.h"

#include <QPixmap>

namespace kolvek {

frmPsLomakePiirto::frmPsLomakePiirto() : Form(QStringLiteral("frmPsLomakePiirto"))
{
    setCaption(QStringLiteral("Tilisiirtolomakkeen piirto-osa"));
    setClientSize(4800, 3600);
    lblTapa = new forms::Label(client(), QStringLiteral("lblTapa"));
    lblTapa->move(120, 120, 1200, 255);
    lblAction = new forms::Label(client(), QStringLiteral("lblAction"));
    lblAction->move(120, 480, 3000, 255);
    picEuro = new forms::PictureBox(client(), QStringLiteral("picEuro"));
    picEuro->move(120, 900, 1320, 1665);
    picEuro->setPicture(QPixmap::fromImage(EuroTunnus()));
    picMk = new forms::PictureBox(client(), QStringLiteral("picMk"));
    picMk->move(1560, 900, 1320, 2760);
    picMk->setPicture(QPixmap::fromImage(MarkkaTunnus()));
    lblAction->Change.connect(this, &frmPsLomakePiirto::lblAction_Change);
}

void frmPsLomakePiirto::lblAction_Change()
{
    // The label tells of every write; only a new text is a new request.
    if (lblAction->caption() == m_edellinenPyynto)
        return;
    // Stored before drawing: if the drawing fails, writing the same text again does not repeat it.
    m_edellinenPyynto = lblAction->caption();
    if (PiirtoTapa == QLatin1String("3") || PiirtoTapa == QLatin1String("4"))
        tulostaYlaRaamit();
    else
        tulostaTslomake();
}

} // namespace kolvek
