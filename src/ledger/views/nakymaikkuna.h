#pragma once
// What the ledger's view windows share: a Data control bound to a view's
// result table, a grid with fixed design columns inside SSPanel1, and sum
// panels under the money columns in a band under the grid. The windows open
// with their design widths every time.

#include <QString>

#include <initializer_list>

namespace forms {
class ColumnPanels;
class DataGrid;
class Form;
class Panel;
} // namespace forms

namespace kolvek {

// One design column: caption, field, width in twips, and whether it shows
// money ("### ### ### ##0.00").
struct NakymanSarake {
    const char* otsikko;
    const char* kentta;
    int leveys;
    bool raha;
};

// The grid's columns in order; the grid shows only, never edits.
void LisaaNakymanSarakkeet(forms::DataGrid& gridi, std::initializer_list<NakymanSarake> sarakkeet);

// A sum panel as the views show them: right-aligned, sunken.
forms::Panel* UusiSummapaneeli(forms::Form& ikkuna, const QString& nimi);

// The window's layout on every resize: SSPanel1 over the client area less
// the sum band of 300 twips, the grid filling it, the panels 275 high at
// the band's top.
void AsetteleNakymaikkuna(forms::Form& ikkuna, forms::Panel& SSPanel1, forms::DataGrid& gridi,
                          forms::ColumnPanels& summat);

} // namespace kolvek
