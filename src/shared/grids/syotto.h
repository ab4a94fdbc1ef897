#pragma once
// Grid entry helpers: the ditto entry (a cell typed as "." or "," takes the
// value of the same column in the row above), the check of typed values
// against the bound fields' types, and scrolling a grid to a column. The
// ditto routines run in the grid's BeforeColUpdate, before the typed text
// is stored; the two kinds of grid of the old program are one kind here, so
// each pair of twins shares its body.

#include <QString>

namespace forms {
class DataControl;
class GridBase;
} // namespace forms

namespace kolvek {

// Ditto from the Data control's record set: the record before the current
// one, or the last record when the grid stands on its new-row line.
void se_TrueGridPisteellaKopiointi(forms::GridBase& grid, forms::DataControl& data);
void se_GridPisteellaKopiointi(forms::GridBase& grid, forms::DataControl& data);
// Ditto from the grid's own row above; the top row shown gets "".
void se_GridPisteellaKopiointi2(forms::GridBase& grid, forms::DataControl* data = nullptr);
void se_TrueGridPisteellaKopiointi2(forms::GridBase& grid, forms::DataControl* data = nullptr);

// True when some column's value does not fit the record-set field at the
// same position (one message per faulty column); numbers that fit are
// stored as read.
bool fe_GridOnkoSyoteViallinen(forms::GridBase& grid, forms::DataControl& data);

// True when the text typed into the column's cell (in BeforeColUpdate)
// cannot be stored in the field the column is bound to: a number field's
// text that is no number the field holds, a date field's text that is no
// date. The user is told what is wrong; an empty cell (Null) is never
// faulty, nor is a column of another kind.
bool fe_GridSoluViallinen(forms::GridBase& grid, forms::DataControl& data, int sarake);

// The texts a refused cell is told with, for other checks of typed values
// to say it in the same words.
QString fe_VainNumeroitaViesti(const QString& otsikko, bool desimaalit);
QString fe_PaivamaaraViesti(const QString& otsikko);
QString fe_EiMahduViesti(const QString& luku, const QString& otsikko);

// Scrolls the grid so that its columns start at the given column.
void se_KelaaKentta(forms::GridBase& grid, int sarake);

} // namespace kolvek
