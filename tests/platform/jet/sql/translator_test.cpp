// The SQLite text that the translator builds: user text stays as written,
// whatever it holds.

#include "sqltesti.h"

using namespace sqltesti;

namespace {

class Translator : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        aja(QStringLiteral("CREATE TABLE T (Nimi TEXT (20), Luku DOUBLE, Kpl LONG, Pvm DATETIME, [a%2] TEXT (10))"));
    }
};

TEST_F(Translator, PercentDigitsInUserTextStayAsWritten)
{
    // Stored through the conversion of the target column.
    aja(QStringLiteral("INSERT INTO T (Nimi, Luku, Kpl, Pvm) VALUES ('p1', '%2', '%2', '1.%2.2024')"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi, Luku, Kpl, Pvm FROM T")), QStringLiteral("p1|Null|Null|Null"));
    aja(QStringLiteral("DELETE * FROM T"));
    aja(QStringLiteral("INSERT INTO T (Nimi, Kpl) VALUES ('%1', 1)"));
    aja(QStringLiteral("INSERT INTO T (Nimi, Kpl) SELECT IIf(Kpl = 1, 'ale %2', 0), 2 FROM T"));
    aja(QStringLiteral("UPDATE T SET Luku = IIf(Kpl = 2, '%3', 1)"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT Nimi, Kpl, Luku FROM T")), QStringLiteral("%1|1|1;ale %2|2|Null"));

    // TOP n PERCENT, with and without an order.
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Nimi FROM T WHERE Nimi <> '%1 %2'")), QStringLiteral("%1"));
    EXPECT_EQ(rivit(QStringLiteral("SELECT TOP 50 PERCENT Nimi FROM T WHERE Nimi <> '%1' ORDER BY Nimi")),
              QStringLiteral("ale %2"));

    // The crosstab's pivot compares with values that hold "%".
    EXPECT_EQ(sarakkeet(*db, QStringLiteral("TRANSFORM Count(*) SELECT Kpl FROM T GROUP BY Kpl PIVOT Nimi & '%2'")),
              QStringLiteral("Kpl|%1%2|ale %2%2"));
    EXPECT_EQ(rivit(QStringLiteral("TRANSFORM Count(*) SELECT Kpl FROM T GROUP BY Kpl PIVOT Nimi & '%2'")),
              QStringLiteral("1|1|0;2|0|1"));
}

TEST_F(Translator, TextLengthCheckHoldsForAColumnNamedWithPercent)
{
    aja(QStringLiteral("INSERT INTO T ([a%2]) VALUES ('0123456789')"));
    EXPECT_EQ(virhe([&] { aja(QStringLiteral("INSERT INTO T ([a%2]) VALUES ('0123456789ABCDEF')")); }), 3163);
    EXPECT_EQ(rivit(QStringLiteral("SELECT [a%2] FROM T")), QStringLiteral("0123456789"));
}

} // namespace
