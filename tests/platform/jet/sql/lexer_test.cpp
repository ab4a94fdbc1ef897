// How statements split into tokens.

#include "sqltesti.h"

using namespace sqltesti;

namespace {

class Lexer : public SqlTesti {
protected:
    void SetUp() override
    {
        SqlTesti::SetUp();
        // The Summa values are distinct, so a row's Id in a result shows which comparison let it
        // through.
        nimet({{1, "a", nullptr, 0.25}, {2, "b", nullptr, 0.5}, {3, "c", nullptr, 1.5}, {4, "d", nullptr, 3}});
    }
};

TEST_F(Lexer, NumberStartingWithAPointIsANumberAfterAnyToken)
{
    // The text .3e1 must read as 3, so row 4, whose Summa is 3, isn't above it and nothing
    // matches. In the next case 1.5 - .5 leaves rows 3 and 4, and .75+.75 removes row 3.
    const struct {
        const char* lause;
        const char* rivit;
    } tapaukset[] = {
        {"SELECT .5 AS x", "0,5"},
        {"SELECT Id FROM Nimet WHERE Summa BETWEEN .5 AND 2", "2;3"},
        {"SELECT Id FROM Nimet WHERE Summa = .5", "2"},
        {"SELECT Id FROM Nimet WHERE Summa IN (.25, .5)", "1;2"},
        {"SELECT Id FROM Nimet WHERE Summa < -.3 OR Summa > .3e1", ""},
        {"SELECT Id FROM Nimet WHERE Summa > 1.5 - .5 AND NOT Summa = .75+.75", "4"},
        {"SELECT Summa * .5 FROM Nimet WHERE Id = 4", "1,5"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(rivit(QString::fromUtf8(t.lause)), QString::fromUtf8(t.rivit)) << t.lause;
}

} // namespace
