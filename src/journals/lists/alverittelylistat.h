#pragma once
// The VAT breakdown lists of saved invoices and receipts (ALV-erittely), each
// for a title and a criterion (the text after WHERE): the full breakdown by
// every class with the widths of frmALVleveydet, the 22 % list and the
// 17 % / 0 % list. An empty selection gives "Ei tulostettavaa".

#include <QString>
#include <array>

namespace kolvek {

void TulostaALVerittelyListaNyt(const QString& otsikko, const QString& ehto);
void TulostaALVerittely22Nyt(const QString& otsikko, const QString& ehto);
void TulostaALVerittely170Nyt(const QString& otsikko, const QString& ehto);

// The right edges of the full list's columns for the six widths: the total
// column (index 6) at 19.5, the tax-free one at 17.5, each to its left one
// width further left.
struct AlvSarakkeet {
    std::array<double, 7> reuna;
    std::array<bool, 7> nakyy;
};
AlvSarakkeet fe_AlvSarakkeet(const std::array<double, 6>& leveydet);

} // namespace kolvek
