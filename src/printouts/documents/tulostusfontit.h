#pragma once
// The fonts of template printouts: the basic font, the font a template names
// between "[" and "]" (fontit.oma of the company folder) and constant texts
// printed with the bold mode.

#include <QString>

namespace kolvek {

// Times New Roman 10, or entry 1 of fontit.oma when it names a face.
void AsetaPerusfontti();
// "otsikko" entry 0 (14 pt bold over the basic font), "normaali" entry 1,
// a number n entry n + 1; "" the basic font.
void AsetaFontti(const QString& teksti);
// Prints the text at the current position without a line end; a text ending
// in "[" + spec + "]" takes that font. Bold unless the bold mode is "2".
void TulostaVakioteksti(const QString& teksti, const QString& lihavointi);

} // namespace kolvek
