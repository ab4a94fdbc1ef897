// What the parser accepts and refuses.

#include "sqltesti.h"

using namespace sqltesti;

namespace {

class Parser : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        nimet({{1, "a", nullptr, 4}, {2, "b", nullptr, 3}, {3, "c", nullptr, 2}, {4, "d", nullptr, 1}});
    }
};

TEST_F(Parser, TopTakesOnlyAWholeNumberThatFits)
{
    for (const char* top : {"2.5", "99999999999999999999", "1e1", ".5", "x", "-1"}) {
        const QString lause = QStringLiteral("SELECT TOP %1 Id FROM Nimet").arg(QLatin1String(top));
        EXPECT_EQ(virhe([&] { rivit(lause); }), 3141) << top;
        EXPECT_EQ(virhe([&] { rivit(lause + QStringLiteral(" ORDER BY Summa")); }), 3141) << top;
    }
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 3 Id FROM Nimet")), QStringLiteral("1;2;3"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 9223372036854775807 Id FROM Nimet ORDER BY Summa")),
              QStringLiteral("4;3;2;1"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Id FROM Nimet ORDER BY Summa")), QStringLiteral("4;3"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 25 PERCENT Id FROM Nimet")), QStringLiteral("1"));
}

} // namespace
