/*
 * Checks which invoice number texts fe_LaskunumerotValilla picks for a numeric range, and in what
 * order. Number texts and identifiers go in as two parallel lists. The pairs that come back are
 * flattened by numerot to "number:id", so one comparison covers both the order and the chosen
 * identifier.
 */
#include "einvoicing/common/laskuvali.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

QStringList numerot(const QList<QPair<qint64, QString>>& l)
{
    QStringList t;
    for (const auto& [n, id] : l)
        t << QString::number(n) + u':' + id;
    return t;
}

TEST(Laskuvali, StoredNumbersOfTheRangeInAscendingOrderFirstHeaderWins)
{
    // "1003" stands at a and e, and a is returned; "0123", "123K" and " 1002" are near misses, so
    // 123 comes from f.
    const QStringList luvut{QStringLiteral("1003"), QStringLiteral("0123"), QStringLiteral("123K"),
                            QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("123"),
                            QStringLiteral(" 1002"), QStringLiteral("999"), QStringLiteral("1004"), QString()};
    const QStringList tunnisteet{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                                 QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i"), QStringLiteral("j")};
    EXPECT_EQ(numerot(fe_LaskunumerotValilla(luvut, tunnisteet, 123, 1003)),
              (QStringList{QStringLiteral("123:f"), QStringLiteral("999:h"), QStringLiteral("1001:d"),
                           QStringLiteral("1003:a")}));
    // The five are 123, 999, 1001, 1003 and 1004.
    EXPECT_EQ(numerot(fe_LaskunumerotValilla(luvut, tunnisteet, 1, 999999999)).size(), 5);
    EXPECT_EQ(numerot(fe_LaskunumerotValilla(luvut, tunnisteet, 1004, 1004)), QStringList{QStringLiteral("1004:i")});
    EXPECT_TRUE(fe_LaskunumerotValilla(luvut, tunnisteet, 1005, 2000).isEmpty());
    // Only whole steps from a fractional first number are searched: none of these.
    EXPECT_TRUE(fe_LaskunumerotValilla(luvut, tunnisteet, 0.5, 2000).isEmpty());
}

} // namespace
