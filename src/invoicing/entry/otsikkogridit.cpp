/*
 * Moves cells between the seven header grids and the program-state arrays behind them, with a text
 * bookmark as the link between a grid row and an array row. A read event steps from bookmark to
 * bookmark and fetches the cells of each row it reaches; a write event stores edited cells at one
 * bookmark. Both go through a per-grid set of function pointers into shared code that picks the
 * array, turns the bookmark into an index and checks the limits. Row counts are kept apart from
 * the arrays, so cell access checks both.
 */
#include "invoicing/entry/otsikkogridit.h"

#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmLasku";

// The two references point at the program state itself, so a store through them changes the
// document's header data. The offsets from kutsurivi are 0 for the relative bookmark, 1 for
// reading, 2 for storing and 3 for the index: Ots1 reports under 4609, 4610, 4611 and 4612.
struct Taulu {
    Otsikkotiedot& tiedot;
    int& rivit;
    int kutsurivi; // the four operations report under kutsurivi .. kutsurivi + 3
};

// Blocks of report numbers are four apart, so another grid would need its own free block of four.
// Summat leaves the switch and takes the last return, which gives the function a value on every
// path.
Taulu taulu(Otsikkogridi gridi)
{
    switch (gridi) {
    case Otsikkogridi::LaskOs: return {LaskOsTiedot, LaskMR, 4601};
    case Otsikkogridi::ToimOs: return {ToimOsTiedot, ToimMR, 4605};
    case Otsikkogridi::Ots1: return {Ots1Tiedot, Ots1MR, 4609};
    case Otsikkogridi::Ots2: return {Ots2Tiedot, Ots2MR, 4613};
    case Otsikkogridi::Ots3: return {Ots3Tiedot, Ots3MR, 4617};
    case Otsikkogridi::Ots4: return {Ots4Tiedot, Ots4MR, 4621};
    case Otsikkogridi::Summat: break;
    }
    return {SummaTiedot, SummaMR, 4625};
}

// Only a whole number below the row count is a row: with 5 rows " 3" gives 3, while " 5" and "2.5"
// give -2000. That value lies so far below zero that a step of one row from it is still outside
// the array.
int indeksi(const Taulu& t, const vb::Variant& kirjanmerkki, bool takaperin)
{
    if (kirjanmerkki.isNull())
        return takaperin ? t.rivit : -1;
    const double n = vb::Val(kirjanmerkki.toString());
    const int i = int(n);
    if (double(i) == n && i >= 0 && i < t.rivit)
        return i;
    return -2000;
}

// A cell of the array, as long as both the row count and the array have it.
bool solussa(const Taulu& t, int i, int sarake)
{
    // The negative results of indeksi (-1 and -2000) fail the first test, so callers need not
    // check them. The sizes are tested last because at() must not be reached with an index the
    // array lacks, even when the row count allows it.
    return i >= 0 && i < t.rivit && sarake >= 0 && sarake <= 1 && i < t.tiedot.size() &&
           sarake < t.tiedot.at(i).size();
}

int IndexFromBookmark(Otsikkogridi gridi, const char* nimi, const vb::Variant& kirjanmerkki, bool takaperin)
{
    const Taulu t = taulu(gridi);
    return arvoSuojattu(t.kutsurivi + 3, Moduuli, nimi, OsoitinPalautetaan, -2000,
                        [&] { return indeksi(t, kirjanmerkki, takaperin); });
}

vb::Variant GetRelativeBookmark(Otsikkogridi gridi, const char* nimi, const vb::Variant& kirjanmerkki, int siirto)
{
    const Taulu t = taulu(gridi);
    return arvoSuojattu(t.kutsurivi, Moduuli, nimi, OsoitinPalautetaan, vb::Variant::Null(), [&] {
        // Null is taken as -1 whatever the direction, so a step of 1 from it reaches row 0 and a
        // step of -1 gives -2, which is answered with Null.
        const int i = indeksi(t, kirjanmerkki, false) + siirto;
        return i >= 0 && i < t.rivit ? KirjanmerkkiRivista(i) : vb::Variant::Null();
    });
}

vb::Variant GetUserData(Otsikkogridi gridi, const char* nimi, const vb::Variant& kirjanmerkki, int sarake)
{
    const Taulu t = taulu(gridi);
    return arvoSuojattu(t.kutsurivi + 1, Moduuli, nimi, OsoitinPalautetaan, vb::Variant::Null(), [&] {
        const int i = indeksi(t, kirjanmerkki, false);
        return solussa(t, i, sarake) ? t.tiedot.at(i).at(sarake) : vb::Variant::Null();
    });
}

bool StoreUserData(Otsikkogridi gridi, const char* nimi, const vb::Variant& kirjanmerkki, int sarake,
                   const vb::Variant& arvo)
{
    const Taulu t = taulu(gridi);
    return arvoSuojattu(t.kutsurivi + 2, Moduuli, nimi, OsoitinPalautetaan, false, [&] {
        const int i = indeksi(t, kirjanmerkki, false);
        if (!solussa(t, i, sarake))
            return false;
        // t is a const copy, but its tiedot is a reference, so the assignment lands in the shared
        // array. A refused cell has returned before this and changes nothing.
        t.tiedot[i][sarake] = arvo;
        return true;
    });
}

} // namespace

// indeksi reads this text back into the row number, so the two must keep to the same form: 12
// becomes " 12" and is read as 12 again.
vb::Variant KirjanmerkkiRivista(int indeksi)
{
    return vb::Variant((indeksi >= 0 ? QStringLiteral(" ") : QString()) + QString::number(indeksi));
}

// One name gives the enum value, the function names and the operation name used in error reports,
// so these cannot drift apart. Nimi must therefore be spelled exactly as in Otsikkogridi.
#define KOLVEK_OTSIKKOGRIDI(Nimi)                                                                   \
    vb::Variant GetRelativeBookmark##Nimi(const vb::Variant& kirjanmerkki, int siirto)              \
    {                                                                                               \
        return GetRelativeBookmark(Otsikkogridi::Nimi, "GetRelativeBookmark" #Nimi, kirjanmerkki, siirto); \
    }                                                                                               \
    vb::Variant GetUserData##Nimi(const vb::Variant& kirjanmerkki, int sarake)                     \
    {                                                                                               \
        return GetUserData(Otsikkogridi::Nimi, "GetUserData" #Nimi, kirjanmerkki, sarake);         \
    }                                                                                               \
    bool StoreUserData##Nimi(const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo)  \
    {                                                                                               \
        return StoreUserData(Otsikkogridi::Nimi, "StoreUserData" #Nimi, kirjanmerkki, sarake, arvo); \
    }                                                                                               \
    int IndexFromBookmark##Nimi(const vb::Variant& kirjanmerkki, bool takaperin)                   \
    {                                                                                               \
        return IndexFromBookmark(Otsikkogridi::Nimi, "IndexFromBookmark" #Nimi, kirjanmerkki, takaperin); \
    }
KOLVEK_OTSIKKOGRIDI(LaskOs)
KOLVEK_OTSIKKOGRIDI(ToimOs)
KOLVEK_OTSIKKOGRIDI(Ots1)
KOLVEK_OTSIKKOGRIDI(Ots2)
KOLVEK_OTSIKKOGRIDI(Ots3)
KOLVEK_OTSIKKOGRIDI(Ots4)
KOLVEK_OTSIKKOGRIDI(Summat)
#undef KOLVEK_OTSIKKOGRIDI

namespace {

// Pointers to one grid's own operations let the two event functions below be written once, while
// an error is still reported under that grid's operation name.
struct Operaatiot {
    vb::Variant (*suhteellinen)(const vb::Variant&, int);
    vb::Variant (*arvo)(const vb::Variant&, int);
    bool (*tallenna)(const vb::Variant&, int, const vb::Variant&);
};

Operaatiot operaatiot(Otsikkogridi gridi)
{
    switch (gridi) {
    case Otsikkogridi::LaskOs: return {GetRelativeBookmarkLaskOs, GetUserDataLaskOs, StoreUserDataLaskOs};
    case Otsikkogridi::ToimOs: return {GetRelativeBookmarkToimOs, GetUserDataToimOs, StoreUserDataToimOs};
    case Otsikkogridi::Ots1: return {GetRelativeBookmarkOts1, GetUserDataOts1, StoreUserDataOts1};
    case Otsikkogridi::Ots2: return {GetRelativeBookmarkOts2, GetUserDataOts2, StoreUserDataOts2};
    case Otsikkogridi::Ots3: return {GetRelativeBookmarkOts3, GetUserDataOts3, StoreUserDataOts3};
    case Otsikkogridi::Ots4: return {GetRelativeBookmarkOts4, GetUserDataOts4, StoreUserDataOts4};
    case Otsikkogridi::Summat: break;
    }
    return {GetRelativeBookmarkSummat, GetUserDataSummat, StoreUserDataSummat};
}

} // namespace

// The start row itself is not read, because the step comes before the fetch. Going backwards from
// " 4" with a three-row buffer puts rows 3, 2 and 1 into buffer rows 0, 1 and 2.
void LueOtsikkorivit(Otsikkogridi gridi, forms::RowBuffer& puskuri, const vb::Variant& alku, bool takaperin)
{
    const Operaatiot op = operaatiot(gridi);
    const int suunta = takaperin ? -1 : 1;
    vb::Variant kirjanmerkki = alku;
    int luettu = 0;
    for (int r = 0; r < puskuri.RowCount(); ++r) {
        kirjanmerkki = op.suhteellinen(kirjanmerkki, suunta);
        if (kirjanmerkki.isNull())
            break;
        for (int c = 0; c < puskuri.ColumnCount(); ++c)
            puskuri.setValue(r, c, op.arvo(kirjanmerkki, c));
        puskuri.setBookmark(r, kirjanmerkki);
        ++luettu;
    }
    // Set only after the loop, which uses the same count as its limit. With 7 rows in the array, a
    // Null start and a buffer of 10, the count becomes 7.
    puskuri.setRowCount(luettu);
}

// Only buffer row 0 is read. A Null kohta becomes index -1 and is refused at the first cell that
// is not Null, so writing never adds a row to the array.
void KirjoitaOtsikkorivi(Otsikkogridi gridi, forms::RowBuffer& puskuri, const vb::Variant& kohta)
{
    const Operaatiot op = operaatiot(gridi);
    for (int c = 0; c < puskuri.ColumnCount(); ++c) {
        const vb::Variant arvo = puskuri.Value(0, c);
        if (arvo.isNull())
            continue;
        if (!op.tallenna(kohta, c, arvo)) {
            puskuri.setRowCount(0);
            return;
        }
    }
}

} // namespace kolvek
