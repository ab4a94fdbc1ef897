#pragma once
// The data exchange between the invoice window's seven header grids and the
// header arrays of the document (program state): a grid holds no data of
// its own, it reads every row from its array and hands every edited row
// back. A row's bookmark is its index as the number-to-text conversion
// writes it, with the blank of a non-negative number: " 0", " 1", ...; Null
// is the place before the first row.
//
// Each grid has its own four operations (…LaskOs, …ToimOs, …Ots1 to …Ots4,
// …Summat) over its array and row count. An error is reported under the
// operation's name; the operation then gives Null, a refusal or -2000.

#include "platform/forms/unboundgrid.h"
#include "platform/runtime/variant.h"

namespace kolvek {

enum class Otsikkogridi { LaskOs, ToimOs, Ots1, Ots2, Ots3, Ots4, Summat };

// " 0" for 0, "-1" for -1.
vb::Variant KirjanmerkkiRivista(int indeksi);

#define KOLVEK_OTSIKKOGRIDI(Nimi)                                                                   \
    vb::Variant GetRelativeBookmark##Nimi(const vb::Variant& kirjanmerkki, int siirto);             \
    vb::Variant GetUserData##Nimi(const vb::Variant& kirjanmerkki, int sarake);                    \
    bool StoreUserData##Nimi(const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo); \
    int IndexFromBookmark##Nimi(const vb::Variant& kirjanmerkki, bool takaperin);
// Null bookmark: the row count backwards, -1 forwards; a bookmark of a row
// its index; anything else -2000.
KOLVEK_OTSIKKOGRIDI(LaskOs)
KOLVEK_OTSIKKOGRIDI(ToimOs)
KOLVEK_OTSIKKOGRIDI(Ots1)
KOLVEK_OTSIKKOGRIDI(Ots2)
KOLVEK_OTSIKKOGRIDI(Ots3)
KOLVEK_OTSIKKOGRIDI(Ots4)
KOLVEK_OTSIKKOGRIDI(Summat)
#undef KOLVEK_OTSIKKOGRIDI

// The grid's read event: up to the buffer's rows after (or before) the
// start, stopping at the array's end; the rows filled are told back.
void LueOtsikkorivit(Otsikkogridi gridi, forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin);
// The grid's write event: every cell of the row that is not Null is stored;
// the first refusal sets the buffer's row count to 0 (the grid's update is
// cancelled) and the rest are skipped.
void KirjoitaOtsikkorivi(Otsikkogridi gridi, forms::RowBuffer& puskuri, const vb::Variant& kohta);

} // namespace kolvek
