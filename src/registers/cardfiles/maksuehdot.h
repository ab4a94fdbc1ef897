#pragma once
// The payment terms of a customer card file (its table Maksuehdot) as a
// customer card names them: the card's Maksuehto is the code of one of
// them, or empty for the first. Invoice entry takes the term whose code is
// exactly the card's text; any other text leaves the invoice on the first
// term without a word, so a code of no term is refused where it is typed.

#include "platform/jet/database.h"

#include <QList>
#include <QPair>
#include <QString>

namespace kolvek {

// Koodi and Teksti of each term in stored order; none when the file has no
// Maksuehdot.
QList<QPair<QString, QString>> fe_KortistonMaksuehdot(const jet::Database& kortisto);

// What is said of a code of no term: the codes there, each with its term,
// and where the terms are kept.
QString fe_TuntematonMaksuehtoTeksti(const QString& koodi, const QList<QPair<QString, QString>>& ehdot);

// A typed code (a blank text is none) of no term of the card file is told
// in a box. True when it was told.
bool IlmoitaTuntematonMaksuehto(const jet::Database& kortisto, const QString& teksti);

} // namespace kolvek
