/*
 * Checks that wildcard characters in typed text get bracketed to match literally, while text
 * without them passes unchanged.
 */
#include "ledger/dialogs/sqlteksti.h"

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

TEST(SqlTeksti, PatternCharactersOfATypedTextMatchThemselves)
{
    EXPECT_EQ(fe_LikeKirjaimellisesti(QStringLiteral("a*b?c#d[e]")), QStringLiteral("a[*]b[?]c[#]d[[]e]"));
    EXPECT_EQ(fe_LikeKirjaimellisesti(QStringLiteral("Kolvek Oy")), QStringLiteral("Kolvek Oy"));
}

} // namespace
