#pragma once
// The prices of a product card: the money columns of Tuotteet (the purchase
// price, the three sales prices and the money counters, the columns the
// euro changeover converted). A price comes onto an invoice row from the
// card and is summed, discounted and rounded there, so no price the
// program cannot hold as money (SuurinRahamaara) is taken where it enters
// a card: the register's cells, the re-pricing and the merges and imports.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// Whether the column (by name, in any letter case) is one of those prices.
bool fe_OnkoTuotteenHinta(const QString& sarake);

// "Tuotteen hinnat saavat olla enintään 922 337 203 685 477."
QString fe_HintojenRajaTeksti();
// The same after "Liian suuri luku. ", as the boxes say it.
QString fe_LiianSuuriHintaTeksti();

// A text typed into the price column (read as fe_yleisval reads it) past
// the money range is told in a box. True when it was told; another column
// or a text that is no number is not looked at.
bool IlmoitaLiianSuuriHinta(const QString& sarake, const QString& teksti);

// Whether a value that goes into the column is no price past the money
// range: a number as it stands, a text as fe_yleisval reads it; Null and
// any other column always are.
bool fe_TuotteenHintaRajoissa(const QString& sarake, const vb::Variant& arvo);
// Raises 6 with the words of fe_LiianSuuriHintaTeksti when it is not: a
// merge or an import refuses its whole file there, naming the row.
void se_TarkistaTuotteenHinta(const QString& sarake, const vb::Variant& arvo);

} // namespace kolvek
