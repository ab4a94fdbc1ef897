#include "ledger/dialogs/sqlteksti.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(SqlTeksti, ValuesBecomeQuotedTextsAndLiteralPatterns)
{
    EXPECT_EQ(fe_SqlTeksti(QStringLiteral("1001")), QStringLiteral("'1001'"));
    EXPECT_EQ(fe_SqlTeksti(QStringLiteral("O'Neill")), QStringLiteral("'O''Neill'"));
    EXPECT_EQ(fe_SqlTeksti(vb::Variant::Null()), QStringLiteral("''"));
    EXPECT_EQ(fe_LikeKirjaimellisesti(QStringLiteral("a*b?c#d[e]")), QStringLiteral("a[*]b[?]c[#]d[[]e]"));
}

} // namespace
