/*
 * Two shortcuts that put together existing print routines and add no error handling.
 */
#include "shared/printing/tulostuslyhenteet.h"

#include "platform/printer/printerobject.h"
#include "platform/printer/scale.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"

#include <QStringList>

namespace kolvek {

void se_PrintRivit(const QString& teksti)
{
    // An empty text still gives one part, and so one empty line step.
    for (const QString& rivi : teksti.split(QStringLiteral("\r\n")))
        se_Print(rivi);
}

void se_AloitaSenttisivu()
{
    printer::Printer().setScaleMode(printer::vbCentimeters);
    se_SailytaTulostinfontti(vb::Variant(QStringLiteral("aloitus")));
}

} // namespace kolvek
