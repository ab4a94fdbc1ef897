#pragma once
// The number columns of the cards that the program holds to what it holds
// as money (SuurinRahamaara): a product's prices and money counters (the
// columns the euro changeover converted), its quantities, and a customer's
// purchase counters. A price comes onto an invoice row from the card and is
// summed, discounted and rounded there, and the counters and the purchase
// into stock add to the rest, so no such number past the range is taken
// where it enters a card: the register's cells and boxes, the paste, the
// re-pricing, replace and "Muuta tietoa", the merges and imports, and the
// purchase into stock. The VAT code and the customer's discount are rates,
// checked as they come onto a document.

#include "platform/runtime/variant.h"

#include <QString>

namespace kolvek {

// "Tuotteen hinnat saavat olla enintään 922 337 203 685 477."
QString fe_HintojenRajaTeksti();
// The same after "Liian suuri luku. ", as the boxes say it.
QString fe_LiianSuuriHintaTeksti();

// The words of the column's limit (by name, in any letter case), as
// fe_HintojenRajaTeksti says a price's; "" for a column not held to the
// money range. The one list of those columns.
QString fe_SarakkeenRajaTeksti(const QString& sarake);
// Whether the column is one of them.
bool fe_OnkoRahanRajoissaPidettava(const QString& sarake);
// "Liian suuri luku. " and the column's words.
QString fe_LiianSuuriLukuTeksti(const QString& sarake);
// "sarakkeeseen Alennus tuleva arvo "kymmenen" ei ole luku": a text that
// is no number refused by a number column, named, as an import and the
// browse view's boxes tell it.
QString fe_EiLukuTeksti(const QString& sarake, const QString& teksti);

// A text typed into such a column (read as fe_yleisval reads it) past the
// money range is told in a box. True when it was told; another column or a
// text that is no number is not looked at.
bool IlmoitaLiianSuuriLuku(const QString& sarake, const QString& teksti);

// Whether a value that goes into the column is within the money range: a
// number as it stands, a text as fe_yleisval reads it; Null and any other
// column always are.
bool fe_KortinLukuRajoissa(const QString& sarake, const vb::Variant& arvo);
// Raises 6 with the words of fe_LiianSuuriLukuTeksti when it is not: a
// merge or an import refuses its whole file there, naming the row, and a
// paste its whole text, naming the line.
void se_TarkistaKortinLuku(const QString& sarake, const vb::Variant& arvo);

} // namespace kolvek
