// Document numbers read from their texts as Val reads them, but exactly,
// and only where they can be counted on: whole numbers of at most 15
// digits.

#include "invoicing/numbers/laskettavanumero.h"

#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

#include <gtest/gtest.h>

using namespace kolvek;

TEST(LaskettavaNumero, TheLeadingNumberIsReadAsValReadsItWhereItIsAWholeNumberOfFifteenDigits)
{
    const struct {
        const char* teksti;
        std::optional<qint64> arvo;
    } tapaukset[] = {
        {"41", 41},
        {"15K", 15},
        {"", 0},
        {"abc", 0},
        {"0", 0},
        {" 4 2 ", 42},
        {"-5", -5},
        {"41.0", 41},
        {"1E3", 1000},
        {"1.5d1", 15},
        {"0E400", 0},
        {"&H10", 16},
        {"999999999999999", 999999999999999},
        {"999999999999999K", 999999999999999},
        {"000000000000000000041", 41},
        // Past what is counted: 16 digits, past 2^53, past 2^63, beyond any
        // Double, the exponent form Str writes of 16 digits, a fraction.
        {"1000000000000000", std::nullopt},
        {"9007199254740993", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"9223372036854775808K", std::nullopt},
        {"1E400", std::nullopt},
        {"9.22337203685478E+18", std::nullopt},
        {"1E+15", std::nullopt},
        {"41.5", std::nullopt},
        {"1E-400", std::nullopt},
        {"&H7FFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const auto& t : tapaukset) {
        const QString teksti = QString::fromLatin1(t.teksti);
        EXPECT_EQ(fe_LaskettavaNumero(teksti), t.arvo) << t.teksti;
        // What is counted is the number Val reads.
        if (t.arvo) {
            EXPECT_EQ(vb::Val(teksti), double(*t.arvo)) << t.teksti;
        }
    }
}

TEST(LaskettavaNumero, TheNextNumberIsOneMoreUpToFifteenDigits)
{
    EXPECT_EQ(fe_SeuraavaLaskettava(41), 42);
    EXPECT_EQ(fe_SeuraavaLaskettava(-1), 0);
    EXPECT_EQ(fe_SeuraavaLaskettava(999999999999998), 999999999999999);
    EXPECT_EQ(fe_SeuraavaLaskettava(999999999999999), std::nullopt);
}
