#include "printouts/giroform/rahatunnukset.h"

namespace kolvek {

// Blank until the pictures are drawn.
QImage EuroTunnus()
{
    QImage kuva(88, 111, QImage::Format_RGB888);
    kuva.fill(Qt::white);
    return kuva;
}

QImage MarkkaTunnus()
{
    QImage kuva(88, 184, QImage::Format_Mono);
    kuva.fill(1);
    return kuva;
}

} // namespace kolvek
