#pragma once
// Shortcuts into the print primitives that windows may use.

#include <QString>

namespace kolvek {

// Prints a text of several lines: each part before a CR LF pair with
// se_Print (one line step each), then the rest after the last pair, so a
// text ending in CR LF ends with an empty line.
void se_PrintRivit(const QString& teksti);
// The printer measures in centimetres and keeps its current font on the job.
void se_AloitaSenttisivu();

} // namespace kolvek
