#pragma once
// The company's VAT classes as a product card, an invoice, order or
// delivery-note row may carry them: the rates of KANTA1 .. KANTA4 in use
// (an empty one is not) and 0. A rate of no class would be taxed in the VAT
// breakdown at another class's rate, so the saves refuse a row with an
// amount at such a rate, and the boxes where a rate is typed say so at once.

#include <QString>

namespace kolvek {

// Whether the percent is the rate of one of the classes.
bool fe_AlvKannassa(double prosentti);

// What is said of a percent of no class: `kohde` names whose percent it is
// ("Tuoterivin", "Tuotteen"), `prosentti` is its 15-digit form ("." or ","),
// `seuraus` what was left undone (", eikä laskua tallennettu"), and the
// classes in use with where to add one follow.
QString fe_AlvKannatonTeksti(const QString& kohde, const QString& prosentti, const QString& seuraus = QString());

// A typed percent (read as fe_yleisval reads it) of no class is told in a
// box; an empty text is no percent. True when it was told.
bool IlmoitaKannatonAlv(const QString& kohde, const QString& teksti);

} // namespace kolvek
