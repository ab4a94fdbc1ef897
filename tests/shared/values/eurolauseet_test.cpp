// Converting one money column by the fixed factor, plain (every decimal
// kept): the counter-currency printout's builders beside the rounding ones.

#include "shared/values/eurolauseet.h"

#include "platform/jet/recordset.h"
#include "shared/database/tietokannat.h"
#include "support/ohjelmatesti.h"

#include <cmath>

using namespace kolvek;

namespace {

class Eurolauseet : public testtuki::OhjelmaTesti {};

TEST_F(Eurolauseet, PlainBuildersConvertEveryValueWithoutRoundingAndLeaveOtherColumns)
{
    jet::Database kanta = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("muunnos.tmp"), JetKieliasetus);
    kanta.Execute(QStringLiteral("CREATE TABLE [Rivit 1] ([netto mk] DOUBLE, [brutto mk] DOUBLE, Muu DOUBLE)"));
    kanta.Execute(QStringLiteral("INSERT INTO [Rivit 1] VALUES (100, 100, 100)"));
    kanta.Execute(QStringLiteral("INSERT INTO [Rivit 1] VALUES (-1, -1, -1)"));
    kanta.Execute(QStringLiteral("INSERT INTO [Rivit 1] VALUES (Null, Null, Null)"));

    // Each call runs the update and also returns the statement it ran, so the text is checked here
    // and the stored values further down. The two calls work on different columns, so neither
    // undoes the other.
    EXPECT_EQ(MuunnaKenttaEuroiksi(kanta, QStringLiteral("Rivit 1"), QStringLiteral("netto mk")),
              QStringLiteral("UPDATE [Rivit 1] SET [netto mk] = [netto mk] / 5.94573"));
    EXPECT_EQ(MuunnaKenttaMarkoiksi(kanta, QStringLiteral("Rivit 1"), QStringLiteral("brutto mk")),
              QStringLiteral("UPDATE [Rivit 1] SET [brutto mk] = [brutto mk] * 5.94573"));

    // No order is asked for, so the loop relies on the rows coming back as they were inserted:
    // 100, then -1, then Null.
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Rivit 1"), jet::dbOpenSnapshot);
    // Column 0 is divided and column 1 multiplied: 100 gives about 16.81879 and 594.573. A value
    // rounded to 16.82 would miss the 1e-12 tolerance by far.
    const double odotetut[2][2] = {{100 / 5.94573, 100 * 5.94573}, {-1 / 5.94573, -1 * 5.94573}};
    for (int i = 0; i < 2; ++i, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_NEAR(rs(QStringLiteral("netto mk")).Value().toDouble(), odotetut[i][0], 1e-12);
        EXPECT_NEAR(rs(QStringLiteral("brutto mk")).Value().toDouble(), odotetut[i][1], 1e-12);
        EXPECT_EQ(rs(QStringLiteral("Muu")).Value().toDouble(), i == 0 ? 100.0 : -1.0);
    }
    // Null stays Null.
    EXPECT_TRUE(rs(QStringLiteral("netto mk")).Value().isNull());
    EXPECT_TRUE(rs(QStringLiteral("brutto mk")).Value().isNull());
    rs.Close();
    kanta.Close();
}

TEST_F(Eurolauseet, MissingTableReachesTheCallerAsError3078)
{
    jet::Database kanta = jet::CreateDatabase(tilapaisKansio() + QStringLiteral("muunnos.tmp"), JetKieliasetus);
    try {
        MuunnaKenttaEuroiksi(kanta, QStringLiteral("Tilausrivit"), QStringLiteral("a-hinta"));
        // Reached only if the call returns normally; without it, a conversion that silently
        // skipped the absent table would pass. An exception of another type is not caught here and
        // fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 3078);
    }
    kanta.Close();
}

} // namespace
