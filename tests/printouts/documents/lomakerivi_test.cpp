// Splitting a template line into words.

#include "printouts/documents/lomakerivi.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kolvek;

namespace {

// What one pass over a line yields: its words in order, and how often each of the two callbacks
// ran before the words ran out.
struct Luettu {
    QStringList sanat; // "teksti@sarake", "!" after a word ending the line
    int tabit = 0;
    int valit = 0;
};

// Asks for words until none is left. The space that ends a word is not counted: in "  Lasku  @NRO
// " the two leading spaces and the second of the two in the middle make 3. A tab outside a word
// runs both callbacks, so two leading tabs give 2 and 2.
Luettu lue(const QString& rivi)
{
    Luettu l;
    LomakerivinSanat sanat(rivi);
    while (const auto s = sanat.seuraava([&] { ++l.tabit; }, [&] { ++l.valit; }))
        l.sanat << s->teksti + u'@' + QString::number(s->sarake) + (s->loppuun ? QStringLiteral("!") : QString());
    return l;
}

} // namespace

TEST(Lomakerivi, WordsSplitAtSpacesAndTabsWithTheirColumns)
{
    const struct {
        const char* rivi;
        QStringList sanat;
        int tabit;
        int valit;
    } tapaukset[] = {
        {"@NIMI ", {"@NIMI@0"}, 0, 0},
        {"  Lasku  @NRO ", {"Lasku@2", "@NRO@9"}, 0, 3},
        {"a\tb ", {"a@0", "b@2"}, 1, 0},
        {"\t\tx ", {"x@2"}, 2, 2},
        // A "<...>" text keeps its spaces; the character after ">" is passed over.
        {"<Hyvä asiakas>X sitten ", {"Hyvä asiakas@0", "sitten@16"}, 0, 0},
        {"ab<c d>ef ", {"abc df@0"}, 0, 0},
        // Near the line's end it ends the line, whatever follows.
        {"  <loppu teksti>x ", {"loppu teksti@2!"}, 0, 2},
        {"<ei loppua ", {"ei loppua @0!"}, 0, 0},
        {" ", {}, 0, 1},
    };
    for (const auto& t : tapaukset) {
        const Luettu l = lue(QString::fromUtf8(t.rivi));
        EXPECT_EQ(l.sanat, t.sanat) << t.rivi;
        EXPECT_EQ(l.tabit, t.tabit) << t.rivi;
        EXPECT_EQ(l.valit, t.valit) << t.rivi;
    }
}

// The tab that ends "toka" is consumed together with that word, so the count is already 1 when the
// word is returned. The space left after it yields no word and adds no tab.
TEST(Lomakerivi, ReadsNoFurtherThanTheWordItGives)
{
    LomakerivinSanat sanat(QStringLiteral("eka toka\t "));
    int tabit = 0;
    const auto tab = [&] { ++tabit; };
    ASSERT_TRUE(sanat.seuraava(tab));
    EXPECT_EQ(tabit, 0);
    const auto toka = sanat.seuraava(tab);
    ASSERT_TRUE(toka);
    EXPECT_EQ(toka->teksti, QStringLiteral("toka"));
    EXPECT_EQ(tabit, 1);
    EXPECT_FALSE(sanat.seuraava(tab));
}
