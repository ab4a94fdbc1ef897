/*
 * Builds one icon from PNG resources and sets it application-wide.
 */
#include "app/kuvake.h"

#include <QApplication>

namespace kolvek {

QIcon OhjelmanKuvake()
{
    QIcon kuvake;
    // Size 16 names :/kolvek-laskutus-16.png; a new size needs its own PNG.
    for (int koko : {16, 32, 48, 256})
        kuvake.addFile(QStringLiteral(":/kolvek-laskutus-%1.png").arg(koko), QSize(koko, koko));
    return kuvake;
}

void AsetaOhjelmanKuvake()
{
    QApplication::setWindowIcon(OhjelmanKuvake());
}

} // namespace kolvek
