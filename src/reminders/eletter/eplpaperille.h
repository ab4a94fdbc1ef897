#pragma once
// An e-letter print file on the printer for checking: one sheet per letter,
// print lines placed by their line control and font code.

#include <QString>

namespace kolvek {

// Mode 2 prints the first three letters only; any other mode every letter.
void se_EPLPaperille(const QString& polku, int tila);

} // namespace kolvek
