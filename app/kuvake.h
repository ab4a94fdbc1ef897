#pragma once
// The program's own icon, drawn in resources/kolvek-laskutus.svg and
// compiled in as PNGs (the SVG stays the source and the desktop file's).

#include <QIcon>

namespace kolvek {

// The icon in every size shipped.
QIcon OhjelmanKuvake();
// Makes it the icon of every window of the program.
void AsetaOhjelmanKuvake();

} // namespace kolvek
