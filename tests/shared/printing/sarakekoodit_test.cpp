// The column-code grammar of the record-set reports: cell texts, alignment,
// both sum rules, the sum row, and the default lists on a real record set.

#include "shared/printing/sarakekoodit.h"

#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "shared/database/tietokannat.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

TEST(Sarakekoodit, EachCodeGivesItsCellTextAlignmentAndSumRule)
{
    // The codes differ in separator, rounding, alignment and summing independently. "o" keeps the
    // point of 1234.5 while "p" turns 12.5 into 12,5, and "r" is right-aligned without adding to a
    // sum. A half rounds away from zero: 12.25 under "y" gives 12,3 and 12.5 under "0" gives 13.
    const struct {
        const char* koodi;
        vb::Variant arvo;
        const char* solu;
        bool oikealle;
        bool summaa;
    } tapaukset[] = {
        {"v", vb::Variant(12.5), "12.5", false, false},
        {"", vb::Variant(-0.25), "-0.25", false, false},
        {"x", vb::Variant(QStringLiteral("  teksti ")), "  teksti ", false, false},
        {"V", vb::Variant(7), "7", false, false},
        {"o", vb::Variant(1234.5), "1234.5", true, false},
        {"p", vb::Variant(12.5), "12,5", false, false},
        {"y", vb::Variant(12.25), "12,3", true, false},
        {"r", vb::Variant(12.5), "12,50", true, false},
        {"R", vb::Variant(1234567.891), "1234567,89", true, false},
        {"0", vb::Variant(12.5), "13", true, true},
        {"0.0", vb::Variant(12.25), "12,3", true, true},
        {"0.00", vb::Variant(12.5), "12,50", true, true},
        {".", vb::Variant(12.5), "12,5", true, true},
        {"2", vb::Variant(12.5), "12.5", false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.koodi);
        // Without the second argument "2" is no code of its own, so 12.5 stays a left-aligned
        // "12.5" with no sum.
        const Sarakekoodi k = fe_Sarakekoodi(QString::fromUtf8(t.koodi));
        EXPECT_EQ(fe_SolunTeksti(t.arvo, k, Tekstimuoto::Kieliriippumaton), QString::fromUtf8(t.solu));
        EXPECT_EQ(fe_KoodiOikealle(k), t.oikealle);
        EXPECT_EQ(fe_KoodiSummaa(k), t.summaa);
    }
}

TEST(Sarakekoodit, TextCodesOfTheOtherEnginesUseTheRegionalSeparator)
{
    // For these codes the separator follows the Tekstimuoto argument, so the regional form gives a
    // comma.
    EXPECT_EQ(fe_SolunTeksti(vb::Variant(12.5), Sarakekoodi::Teksti, Tekstimuoto::Alueellinen), "12,5");
    EXPECT_EQ(fe_SolunTeksti(vb::Variant(12.5), Sarakekoodi::Oikealle, Tekstimuoto::Alueellinen), "12,5");
}

TEST(Sarakekoodit, TwoIsACodeOnlyWhereTheEngineTakesIt)
{
    // The true argument is what makes "2" a code, and it then gives two decimals and right
    // alignment.
    const Sarakekoodi k = fe_Sarakekoodi(QStringLiteral("2"), true);
    EXPECT_EQ(k, Sarakekoodi::KaksiDesimaaliaEiSummaa);
    EXPECT_EQ(fe_SolunTeksti(vb::Variant(3.0), k, Tekstimuoto::Alueellinen), "3,00");
    EXPECT_TRUE(fe_KoodiOikealle(k));
    EXPECT_FALSE(fe_KoodiSummaa(k));
    // A code that doesn't sum leaves its place in the sum row empty, even when a sum of 3 is
    // handed in.
    EXPECT_EQ(fe_SummarivinTeksti(k, 3), "");
}

TEST(Sarakekoodit, ADateUnderTheTextCodePrintsAsADate)
{
    const vb::Variant pvm = vb::Variant::fromDate(vb::DateSerial(2026, 12, 13));
    // The date keeps its own format under both codes and isn't turned into a number, even in the
    // language-neutral form.
    EXPECT_EQ(fe_SolunTeksti(pvm, Sarakekoodi::Teksti, Tekstimuoto::Kieliriippumaton), "13.12.2026");
    EXPECT_EQ(fe_SolunTeksti(pvm, Sarakekoodi::Sellaisenaan, Tekstimuoto::Kieliriippumaton), "13.12.2026");
}

TEST(Sarakekoodit, NullIsAnEmptyCellAndAddsNothing)
{
    for (const char* koodi : {"v", "p", "r", "0", "0.00", "."}) {
        SCOPED_TRACE(koodi);
        const Sarakekoodi k = fe_Sarakekoodi(QString::fromUtf8(koodi));
        EXPECT_EQ(fe_SolunTeksti(vb::Variant::Null(), k, Tekstimuoto::Kieliriippumaton), "");
        // Starting from 1 instead of 0 shows both a Null that adds something and one that resets
        // the sum.
        double summa = 1;
        se_LisaaSummaan(summa, k, vb::Variant::Null(), QString());
        EXPECT_EQ(summa, 1);
    }
}

// "0.00" sums the figures as printed, "." the stored values.
TEST(Sarakekoodit, PrintedFiguresAndRawValuesAreSummedByTheirOwnRules)
{
    const vb::Variant nelja(0.004);
    // Under "0.00" the two cells print 0,00 and add up to 0,00. Under "." the stored 0.004 is
    // added twice, giving 0.008. The raw sum is written with a point and a leading space where a
    // minus sign would stand.
    for (const auto& [koodi, summarivi] : {std::pair{"0.00", "0,00"}, std::pair{".", " 0.008"}}) {
        SCOPED_TRACE(koodi);
        const Sarakekoodi k = fe_Sarakekoodi(QString::fromUtf8(koodi));
        double summa = 0;
        for (int i = 0; i < 2; ++i)
            se_LisaaSummaan(summa, k, nelja, fe_SolunTeksti(nelja, k, Tekstimuoto::Kieliriippumaton));
        EXPECT_EQ(fe_SummarivinTeksti(k, summa), QString::fromUtf8(summarivi));
    }
    double summa = 0;
    // The stored values add up to 2.4, which would round to 2, so a 3 proves that the printed
    // figures were summed.
    for (const double arvo : {0.5, 0.5, 1.4}) // printed 1, 1, 1 under "0"
        se_LisaaSummaan(summa, Sarakekoodi::Kokonaisluku, vb::Variant(arvo),
                        fe_SolunTeksti(vb::Variant(arvo), Sarakekoodi::Kokonaisluku, Tekstimuoto::Kieliriippumaton));
    EXPECT_EQ(fe_SummarivinTeksti(Sarakekoodi::Kokonaisluku, summa), "3");
    EXPECT_EQ(fe_SummarivinTeksti(Sarakekoodi::YksiDesimaaliSumma, -2.25), "-2,3");
    // The minus takes the place of the leading space that a positive raw sum has.
    EXPECT_EQ(fe_SummarivinTeksti(Sarakekoodi::Raakasumma, -1.5), "-1.5");
    EXPECT_EQ(fe_SummarivinTeksti(Sarakekoodi::KaksiDesimaalia, 1.5), "");
}

TEST(Sarakekoodit, ARightAlignedCellEndsAtTheEdgeOnlyWhenItFits)
{
    // The column starts at 10 and is 2 wide, so text 0.5 wide starts at 10 + 2 - 0.5 = 11.5.
    EXPECT_DOUBLE_EQ(fe_SolunAlku(10, 2, 0.5, true), 11.5);
    // Text 2.5 wide would start at 9.5, inside the column before it, so it falls back to the
    // column's own start.
    EXPECT_DOUBLE_EQ(fe_SolunAlku(10, 2, 2.5, true), 10);
    EXPECT_DOUBLE_EQ(fe_SolunAlku(10, 2, 0.5, false), 10);
}

TEST(Sarakekoodit, DefaultWidthsShareThePageAsRegionalItems)
{
    // The five widths come to 17 of the 19.0 given, and the list ends in a semicolon.
    EXPECT_EQ(fe_OletusLeveydet(5, 19.0), "3,40;3,40;3,40;3,40;3,40;");
    EXPECT_EQ(fe_OletusLeveydet(0, 19.0), "");
}

class SarakekooditKannassa : public testtuki::OhjelmaTesti {};

TEST_F(SarakekooditKannassa, ListsGiveTheShownColumnsOfARealRecordSet)
{
    jet::Database db = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("koodit.mdb"), JetKieliasetus);
    // One field of each kind that the default codes have to tell apart: text, floating point, date
    // and whole number.
    db.Execute(QStringLiteral("CREATE TABLE T (Nimi TEXT(20), Summa DOUBLE, Pvm DATETIME, Maara LONG)"));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("T"), jet::dbOpenSnapshot);
    // The DOUBLE field gets a summing code by default, while the LONG is printed as plain text.
    EXPECT_EQ(fe_OletusKoodit(rs), "v;0.00;v;v;");

    // The second column has width 0 and is left out, so three of the four fields remain. The
    // heading "*" stands for an empty heading, and "3,5" is read with its decimal comma.
    const QList<Sarake> s = fe_Sarakkeet(rs, QStringLiteral("*;;Päivä"), QStringLiteral("2;0;3,5;1.5"),
                                         QStringLiteral("v;0.00;P;0"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].kentta, 0);
    EXPECT_EQ(s[0].otsikko, "");
    // The index is that of the field in the record set, not the place in the list, so dropping
    // Summa moves from 0 straight to 2.
    EXPECT_EQ(s[1].kentta, 2);
    EXPECT_FLOAT_EQ(s[1].leveys, 3.5f);
    EXPECT_EQ(s[1].otsikko, "Päivä");
    EXPECT_EQ(s[1].koodi, Sarakekoodi::Sellaisenaan);
    EXPECT_EQ(s[2].otsikko, "Maara"); // past the end of the heading list
    EXPECT_TRUE(s[2].oikealle);

    // With empty heading and code lists the headings come from the field names and the codes fall
    // back to Teksti. The widths alone decide which columns are shown.
    const QList<Sarake> kaikki = fe_Sarakkeet(rs, QString(), QStringLiteral("1;1;1;1"), QString());
    ASSERT_EQ(kaikki.size(), 4);
    EXPECT_EQ(kaikki[1].otsikko, "Summa");
    EXPECT_EQ(kaikki[1].koodi, Sarakekoodi::Teksti);
    rs.Close();
    db.Close();
}

} // namespace
