#pragma once
// The row store behind an unbound list grid: a table of texts kept by the
// window, and the five operations the grid's read and write events use. A
// row's bookmark is its index as text with the blank of a non-negative
// number (" 0", " 1", ...); Null is the place before the first row.
//
// The period list's grid uses the ...Vuodet set. The company list carries a
// ...Yritykset set over a table of its own that nothing calls: its grid is
// bound to the list database.

#include "platform/runtime/variant.h"

#include <QList>
#include <QStringList>

namespace kolvek {

struct Rivivarasto {
    QList<QStringList> solut; // rows of `sarakkeet` texts
    int rivit = 0;
    int sarakkeet = 0;

    // Empty rows of `sarakkeita` cells.
    void alusta(int riveja, int sarakkeita);
};

// The row index of a bookmark: for Null the row count when `loppuun` is set,
// else -1; a row of the table its index; any other -2000. After a reported
// error 0.
int IndexFromBookmarkVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun);
// The bookmark of a row index; Empty after a reported error.
vb::Variant KirjanmerkkiRivistaVuodet(int rivi);
// The bookmark `siirto` rows from the given one; Null outside the table,
// Empty after a reported error.
vb::Variant GetRelativeBookmarkVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int siirto);
// A cell's text; Null outside the table, Empty after a reported error.
vb::Variant GetUserDataVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake);
// Stores the value as text; false outside the table or after a reported
// error.
bool StoreUserDataVuodet(Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo);

int IndexFromBookmarkYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun);
vb::Variant KirjanmerkkiRivistaYritykset(int rivi);
vb::Variant GetRelativeBookmarkYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int siirto);
vb::Variant GetUserDataYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake);
bool StoreUserDataYritykset(Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo);

} // namespace kolvek
