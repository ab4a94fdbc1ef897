#pragma once
// Grid column layouts: the width and visibility of each column of a form's
// grid in a key-and-value file, two lines per column i: "LEVEYS" + i + " = "
// + the width in twips, then "NÄKYY" + i + " = 0" for a shown and " = -1" for
// a hidden column. The grid of a form is its first bound data grid or
// pick-list grid in control order.

#include <QString>

namespace forms {
class Form;
class GridBase;
}

namespace kolvek {

// Rewrites the file for the form's grid; a form without a grid leaves an
// empty file. A file whose last read failed is left as it is
// (lukuvirheet.h). Failures are reported.
void se_TallennaGridLeveydet(forms::Form& lomake, const QString& polku);
// Applies the file to the form's grid, key by key: a column without a width
// line or narrower than 60 twips that is shown gets 1500. A missing file
// changes nothing.
void se_LueGridLeveydet(forms::Form& lomake, const QString& polku);
// "&Näytä kaikki sarat": every hidden column and every column narrower than
// 10 twips of the form's first data grid and first pick-list grid is shown
// 1500 twips wide.
void se_AvaaGridSarat(forms::Form& lomake);
// Applies the file to the grid in one pass over its lines (at most 41
// columns); a column without lines is hidden with width 0.
void se_LueGridLeveydetControl(forms::GridBase& gridi, const QString& polku);

} // namespace kolvek
