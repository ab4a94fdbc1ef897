#include "printouts/giroform/rahatunnukset.h"

namespace kolvek {

// The pictures ship inside the program; the depths are those the giro
// forms were printed with.
QImage EuroTunnus()
{
    return QImage(QStringLiteral(":/picEuro.png")).convertToFormat(QImage::Format_RGB888);
}

QImage MarkkaTunnus()
{
    return QImage(QStringLiteral(":/picMk.png")).convertToFormat(QImage::Format_Mono);
}

} // namespace kolvek
