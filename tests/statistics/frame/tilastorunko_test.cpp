// The frame's SQL pieces: the period condition and the filters, with the
// values quoted, and the work database made anew.

#include "statistics/frame/tilastorunko.h"

#include "../tilastotesti.h"
#include "platform/runtime/dates.h"

using namespace kolvek;

namespace {

// Checks the SQL text built from a period and from a filter value, then the life of the temporary
// work database. The text tests compare whole strings, trailing space included, because the pieces
// are joined into longer statements. The last test runs real statements against the database file
// and creates it a second time.
class Tilastorunko : public testtuki::TilastoTesti {};

TEST_F(Tilastorunko, ThePeriodIsBothEndsIncludedInTheShortDateForm)
{
    Tilastojakso jakso;
    jakso.alku = vb::CDate(QStringLiteral("1.1.2005"));
    jakso.loppu = vb::CDate(QStringLiteral("31.12.2005"));
    EXPECT_EQ(jakso.alaotsikko(), QStringLiteral("Jakso: 1.1.2005 - 31.12.2005"));
    EXPECT_EQ(fe_JaksonEhto(jakso),
              QStringLiteral("WHERE (CDate([Päivämäärä]) BETWEEN DateValue('1.1.2005') AND DateValue('31.12.2005')) "));
    // Given a table name and false, the function qualifies the column with the table and drops the
    // outer parentheses.
    EXPECT_EQ(fe_JaksonEhto(jakso, QStringLiteral("Tuoterivit"), false),
              QStringLiteral("WHERE CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('1.1.2005') AND "
                             "DateValue('31.12.2005') "));
}

TEST_F(Tilastorunko, AFilterIsEqualityUnlessItHoldsAWildcardAndItsApostrophesAreDoubled)
{
    // A * or ? anywhere selects LIKE, otherwise =. An empty value still filters, on the empty
    // text. With pienilla both sides go to lower case, so Kynät* becomes kynät*.
    const struct {
        const char* arvo;
        bool pienilla;
        const char* ehto;
    } tapaukset[] = {
        {"A", false, "AND Tuoteryhmä = 'A' "},
        {"", false, "AND Tuoteryhmä = '' "},
        {"a*", false, "AND Tuoteryhmä LIKE 'a*' "},
        {"??aa", false, "AND Tuoteryhmä LIKE '??aa' "},
        {"O'Neil", false, "AND Tuoteryhmä = 'O''Neil' "},
        {"Kynät*", true, "AND LCase(Tuoteryhmä) LIKE 'kynät*' "},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.arvo);
        EXPECT_EQ(fe_TilastonSuodatin(QStringLiteral("Tuoteryhmä"), QString::fromUtf8(t.arvo), t.pienilla),
                  QString::fromUtf8(t.ehto));
    }
}

TEST_F(Tilastorunko, TheWorkDatabaseIsMadeAnewInTheTemporaryFolder)
{
    const QString polku = fe_LuoTilastonTyokanta();
    EXPECT_EQ(polku, tilapaisKansio() + QStringLiteral("~tilasto.tmp"));
    jet::Database k = jet::OpenDatabase(polku);
    k.Execute(QStringLiteral("CREATE TABLE zzVanha (a TEXT (255))"));
    se_PudotaTilastotaulu(k, QStringLiteral("zzVanha"));
    // Dropping a table that does not exist must pass silently.
    se_PudotaTilastotaulu(k, QStringLiteral("zzEiOle"));
    // Succeeds only if the drop above worked. The table is then left in place, so the second
    // creation has something to clear.
    k.Execute(QStringLiteral("CREATE TABLE zzVanha (a TEXT (255))"));
    k.Close();
    fe_LuoTilastonTyokanta();
    EXPECT_TRUE(taulut(polku).isEmpty());
}

} // namespace
