/*
 * Answers a grid's reads, writes and moves over a table of texts addressed by bookmark. One helper
 * turns a bookmark into a row index, which is checked against the table's bounds before a cell is
 * reached or a neighbouring row's bookmark is made. The public functions form two sets that run
 * the same code and differ only in the module, routine and numbers an error is reported under. The
 * table belongs to the caller; until alusta sizes it, reads give Null and stores give false.
 */
#include "shell/periods/rivivarasto.h"

#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"

namespace kolvek {

namespace {

// Where one window's set reports its errors: the call sites of the store,
// bookmark, index, cell and relative-bookmark operations.
struct Raportointi {
    const char* moduuli;
    const char* rutiini;
    // The two constants below fill these by position, so a changed order here would silently shift
    // the reported numbers: in Vuodet, 35 is solu.
    int tallennus, kirjanmerkki, indeksi, solu, suhteellinen;
};

constexpr Raportointi Vuodet{"frmVuodet", "mnuTiedostoTiivista_Click", 32, 33, 34, 35, 36};
constexpr Raportointi Yritykset{"frmYritykset", "cmdPeruuta_Click", 18, 19, 20, 21, 22};

// The index without a handler of its own: the callers report.
int indeksi(const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun)
{
    if (kirjanmerkki.isNull())
        return loppuun ? r.rivit : -1;
    const int i = vb::CLng(kirjanmerkki);
    // With 3 rows " 2" gives 2, while " 3" and "-1" give -2000, so a bad bookmark is not mistaken
    // for the -1 of Null.
    return i >= 0 && i < r.rivit ? i : -2000;
}

bool solussa(const Rivivarasto& r, int rivi, int sarake)
{
    // Also turns away the -1 and -2000 of indeksi, so callers need no test of their own before
    // indexing solut.
    return rivi >= 0 && rivi < r.rivit && sarake >= 0 && sarake < r.sarakkeet;
}

int indeksiLta(const Raportointi& p, const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun)
{
    return arvoSuojattu(p.indeksi, p.moduuli, p.rutiini, OsoitinEnnallaan, 0,
                        [&] { return indeksi(r, kirjanmerkki, loppuun); });
}

vb::Variant kirjanmerkkiRivista(const Raportointi& p, int rivi)
{
    // No table is at hand to check the row against: -1 becomes "-1", which indeksi later answers
    // with -2000, not as the Null place.
    return arvoSuojattu(p.kirjanmerkki, p.moduuli, p.rutiini, OsoitinEnnallaan, vb::Variant(),
                        [&] { return vb::Variant(vb::Str(double(rivi))); });
}

vb::Variant suhteellinen(const Raportointi& p, const Rivivarasto& r, const vb::Variant& kirjanmerkki, int siirto)
{
    return arvoSuojattu(p.suhteellinen, p.moduuli, p.rutiini, OsoitinEnnallaan, vb::Variant(), [&] {
        // Uses indeksi rather than indeksiLta, so a failure is reported once, under this
        // operation's number. Null counts as -1: a move of 1 from it gives row 0, the bookmark "
        // 0".
        const int rivi = indeksi(r, kirjanmerkki, false) + siirto;
        if (rivi < 0 || rivi >= r.rivit)
            return vb::Variant::Null();
        return vb::Variant(vb::Str(double(rivi)));
    });
}

vb::Variant solu(const Raportointi& p, const Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake)
{
    return arvoSuojattu(p.solu, p.moduuli, p.rutiini, OsoitinEnnallaan, vb::Variant(), [&] {
        const int rivi = indeksi(r, kirjanmerkki, false);
        if (!solussa(r, rivi, sarake))
            return vb::Variant::Null();
        return vb::Variant(r.solut[rivi][sarake]);
    });
}

bool tallenna(const Raportointi& p, Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo)
{
    return arvoSuojattu(p.tallennus, p.moduuli, p.rutiini, OsoitinEnnallaan, false, [&] {
        const int rivi = indeksi(r, kirjanmerkki, false);
        if (!solussa(r, rivi, sarake))
            return false;
        // The value is kept as text, so a later read returns a string whatever type was stored.
        r.solut[rivi][sarake] = vb::CStr(arvo);
        return true;
    });
}

} // namespace

void Rivivarasto::alusta(int riveja, int sarakkeita)
{
    rivit = riveja;
    sarakkeet = sarakkeita;
    // Earlier contents are dropped. The bounds checks trust rivit and sarakkeet, not the size of
    // solut, so all three must change together.
    solut = QList<QStringList>(riveja, QStringList(sarakkeita));
}

int IndexFromBookmarkVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun)
{
    return indeksiLta(Vuodet, r, kirjanmerkki, loppuun);
}

vb::Variant KirjanmerkkiRivistaVuodet(int rivi)
{
    return kirjanmerkkiRivista(Vuodet, rivi);
}

vb::Variant GetRelativeBookmarkVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int siirto)
{
    return suhteellinen(Vuodet, r, kirjanmerkki, siirto);
}

vb::Variant GetUserDataVuodet(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake)
{
    return solu(Vuodet, r, kirjanmerkki, sarake);
}

bool StoreUserDataVuodet(Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo)
{
    return tallenna(Vuodet, r, kirjanmerkki, sarake, arvo);
}

int IndexFromBookmarkYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, bool loppuun)
{
    return indeksiLta(Yritykset, r, kirjanmerkki, loppuun);
}

vb::Variant KirjanmerkkiRivistaYritykset(int rivi)
{
    return kirjanmerkkiRivista(Yritykset, rivi);
}

vb::Variant GetRelativeBookmarkYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int siirto)
{
    return suhteellinen(Yritykset, r, kirjanmerkki, siirto);
}

vb::Variant GetUserDataYritykset(const Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake)
{
    return solu(Yritykset, r, kirjanmerkki, sarake);
}

bool StoreUserDataYritykset(Rivivarasto& r, const vb::Variant& kirjanmerkki, int sarake, const vb::Variant& arvo)
{
    return tallenna(Yritykset, r, kirjanmerkki, sarake, arvo);
}

} // namespace kolvek
