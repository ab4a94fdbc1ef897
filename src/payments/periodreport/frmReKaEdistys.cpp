/*
 * Builds a small progress window whose left label holds fixed text, while the right one gets no
 * caption here and is filled in for each customer by the report run.
 */
#include "payments/periodreport/frmReKaEdistys.h"

#include "platform/forms/basiccontrols.h"

namespace kolvek {

frmReKaEdistys::frmReKaEdistys() : Form(QStringLiteral("frmReKaEdistys"))
{
    setCaption(QStringLiteral("Reskontran kausituloste"));
    setClientSize(4200, 1020);
    lblLasken = new forms::Label(client(), QStringLiteral("lblLasken"));
    lblLasken->setCaption(QStringLiteral("Lasken asiakasta"));
    lblLasken->move(240, 360, 1800, 255);
    lblAsiakas = new forms::Label(client(), QStringLiteral("lblAsiakas"));
    lblAsiakas->move(2100, 360, 1860, 255);
}

} // namespace kolvek
