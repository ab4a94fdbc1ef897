// The row store of the list grids: its bookmarks, ranges and the reports of
// both windows' sets, in one table.

#include "shell/periods/rivivarasto.h"

#include "support/ohjelmatesti.h"

#include <functional>

using namespace kolvek;

namespace {

// The fixture adds nothing of its own. The test reads raportit, the list of reports that it
// inherits and that it must empty itself between table rows.
class Rivivarastot : public testtuki::OhjelmaTesti {};

const vb::Variant Null = vb::Variant::Null();

// Text comes back in quotes while Null and Empty come back bare, so a string holding the word Null
// cannot pass for a real Null. Both are tested before toString is reached.
QString kuvaa(const vb::Variant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.isEmpty())
        return QStringLiteral("Empty");
    return u'"' + v.toString() + u'"';
}

// One window's functions for the same five operations, so that one table can be run against both
// sets. A function added to either set needs a field here and a value in both rows of sarjat.
struct Sarja {
    const char* nimi;
    std::function<int(const Rivivarasto&, const vb::Variant&, bool)> indeksi;
    std::function<vb::Variant(int)> kirjanmerkki;
    std::function<vb::Variant(const Rivivarasto&, const vb::Variant&, int)> suhteellinen;
    std::function<vb::Variant(const Rivivarasto&, const vb::Variant&, int)> solu;
    std::function<bool(Rivivarasto&, const vb::Variant&, int, const vb::Variant&)> tallenna;
    const char* raporttiPohja; // "%1" the call site
    // Number of the first call site in the reports; the others follow by one. For Vuodet, 32 is
    // the store, 33 the bookmark, 34 the index, 35 the cell and 36 the relative bookmark.
    int ensimmainen;          // store, bookmark, index, cell, relative from here on
};

TEST_F(Rivivarastot, BookmarksRangesAndReportsFollowTheTable)
{
    const Sarja sarjat[] = {
        {"Vuodet", IndexFromBookmarkVuodet, KirjanmerkkiRivistaVuodet, GetRelativeBookmarkVuodet, GetUserDataVuodet,
         StoreUserDataVuodet, "%1|frmVuodet|mnuTiedostoTiivista_Click", 32},
        {"Yritykset", IndexFromBookmarkYritykset, KirjanmerkkiRivistaYritykset, GetRelativeBookmarkYritykset,
         GetUserDataYritykset, StoreUserDataYritykset, "%1|frmYritykset|cmdPeruuta_Click", 18},
    };
    for (const Sarja& s : sarjat) {
        SCOPED_TRACE(s.nimi);
        Rivivarasto r;
        // Three rows of three columns, so row 3 and column 3 in the table below lie one past the
        // end.
        r.alusta(3, 3);
        // The letter tells the column and the digit the row: column 2 of row 1 holds "l1".
        for (int i = 0; i < 3; ++i)
            r.solut[i] = QStringList{QStringLiteral("t%1").arg(i), QStringLiteral("a%1").arg(i), QStringLiteral("l%1").arg(i)};
        // Builds the expected report from the call site's offset: 2 gives
        // "34|frmVuodet|mnuTiedostoTiivista_Click" for Vuodet and
        // "20|frmYritykset|cmdPeruuta_Click" for Yritykset.
        const auto raportti = [&](int siirto) { return QString::fromLatin1(s.raporttiPohja).arg(s.ensimmainen + siirto); };

        struct Tapaus {
            const char* mita;
            std::function<QString()> tulos;
            const char* odotettu;
            int raportti; // -1 none, else the offset of the operation's call site
        };
        // Bookmarks are texts of the row number with a blank in the sign's place, hence " 0" but
        // "-1". A number outside the rows gives index -2000 and no report, while a text that is no
        // number gives 0 or Empty and one report. The cases share r, so the one store that
        // succeeds stands last and cannot disturb the cells read before it.
        const Tapaus tapaukset[] = {
            {"bookmark of row 0", [&] { return kuvaa(s.kirjanmerkki(0)); }, "\" 0\"", -1},
            {"bookmark of row 12", [&] { return kuvaa(s.kirjanmerkki(12)); }, "\" 12\"", -1},
            {"bookmark of row -1", [&] { return kuvaa(s.kirjanmerkki(-1)); }, "\"-1\"", -1},
            {"index of Null, to the end", [&] { return QString::number(s.indeksi(r, Null, true)); }, "3", -1},
            {"index of Null", [&] { return QString::number(s.indeksi(r, Null, false)); }, "-1", -1},
            {"index of \" 2\"", [&] { return QString::number(s.indeksi(r, vb::Variant(" 2"), false)); }, "2", -1},
            {"index of \" 3\"", [&] { return QString::number(s.indeksi(r, vb::Variant(" 3"), false)); }, "-2000", -1},
            {"index of \"-1\"", [&] { return QString::number(s.indeksi(r, vb::Variant("-1"), true)); }, "-2000", -1},
            {"index of \"x\"", [&] { return QString::number(s.indeksi(r, vb::Variant("x"), false)); }, "0", 2},
            {"Null +1", [&] { return kuvaa(s.suhteellinen(r, Null, 1)); }, "\" 0\"", -1},
            {"Null -1", [&] { return kuvaa(s.suhteellinen(r, Null, -1)); }, "Null", -1},
            {"\" 1\" +1", [&] { return kuvaa(s.suhteellinen(r, vb::Variant(" 1"), 1)); }, "\" 2\"", -1},
            {"\" 2\" +1", [&] { return kuvaa(s.suhteellinen(r, vb::Variant(" 2"), 1)); }, "Null", -1},
            {"\" 2\" -2", [&] { return kuvaa(s.suhteellinen(r, vb::Variant(" 2"), -2)); }, "\" 0\"", -1},
            {"\" 0\" -1", [&] { return kuvaa(s.suhteellinen(r, vb::Variant(" 0"), -1)); }, "Null", -1},
            {"\" 3\" -1", [&] { return kuvaa(s.suhteellinen(r, vb::Variant(" 3"), -1)); }, "Null", -1},
            {"\"x\" +1", [&] { return kuvaa(s.suhteellinen(r, vb::Variant("x"), 1)); }, "Empty", 4},
            {"cell \" 1\" column 2", [&] { return kuvaa(s.solu(r, vb::Variant(" 1"), 2)); }, "\"l1\"", -1},
            {"cell \" 1\" column 3", [&] { return kuvaa(s.solu(r, vb::Variant(" 1"), 3)); }, "Null", -1},
            {"cell \" 1\" column -1", [&] { return kuvaa(s.solu(r, vb::Variant(" 1"), -1)); }, "Null", -1},
            {"cell \" 3\" column 0", [&] { return kuvaa(s.solu(r, vb::Variant(" 3"), 0)); }, "Null", -1},
            {"cell Null column 0", [&] { return kuvaa(s.solu(r, Null, 0)); }, "Null", -1},
            {"cell \"x\" column 0", [&] { return kuvaa(s.solu(r, vb::Variant("x"), 0)); }, "Empty", 3},
            {"store \" 3\" column 0", [&] { return QString::number(s.tallenna(r, vb::Variant(" 3"), 0, vb::Variant("u"))); }, "0", -1},
            {"store \" 0\" column 3", [&] { return QString::number(s.tallenna(r, vb::Variant(" 0"), 3, vb::Variant("u"))); }, "0", -1},
            {"store \"x\" column 0", [&] { return QString::number(s.tallenna(r, vb::Variant("x"), 0, vb::Variant("u"))); }, "0", 0},
            {"store a number in \" 0\" column 1", [&] {
                 // Result and cell are joined into one text: "1 2,5" means that the store returned
                 // true and that the number 2.5 is kept as text with a decimal comma.
                 const bool tehty = s.tallenna(r, vb::Variant(" 0"), 1, vb::Variant(2.5));
                 return QString::number(tehty) + u' ' + r.solut[0][1];
             }, "1 2,5", -1},
        };
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(t.mita);
            // The operation runs inside this comparison, so the reports can be looked at only
            // after it.
            EXPECT_EQ(t.tulos(), QString::fromUtf8(t.odotettu));
            if (t.raportti < 0) {
                EXPECT_TRUE(raportit.isEmpty());
            } else {
                // Must stop the test when it fails, because the next line reads the first element.
                ASSERT_EQ(raportit.size(), 1);
                EXPECT_EQ(testtuki::raporttirivi(raportit[0]), raportti(t.raportti));
                // Without this the report would still be there for the next row, which would then
                // fail whether it expects none or one.
                raportit.clear();
            }
        }
        // The failed stores changed nothing.
        EXPECT_EQ(r.solut[0], (QStringList{QStringLiteral("t0"), QStringLiteral("2,5"), QStringLiteral("l0")}));
    }
}

} // namespace
