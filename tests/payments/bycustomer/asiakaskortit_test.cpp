// The customer card standing in for what a ledger row lacks: only the part
// the row has not, and the names of the lists in the database's order.

#include "payments/bycustomer/asiakaskortit.h"

#include "ledger/mainwindow/avoimettesti.h"

using namespace kolvek;

namespace {

// Number 2002 has a card here with all four parts filled, and the tests use 2003 as the number
// without one.
class Kortilta : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        kortti(QStringLiteral("2002"), QStringLiteral("Vanha Asiakas Oy"), QStringLiteral("Osasto B"),
               QStringLiteral("Kuja 2"), QStringLiteral("00200 HELSINKI"), QString());
    }
};

} // namespace

TEST_F(Kortilta, OnlyWhatTheRowLacksComesFromTheCard)
{
    // The parts do not fall back one by one. A blank name is taken from the card, and the card's
    // extra name comes along only if the row's own is blank too. The address and place are taken
    // only when both are blank, so a row with just "20100 TURKU" keeps its empty street rather
    // than mix two addresses.
    const struct {
        const char* nimi;
        const char* numero;
        Vastaanottaja rivin;
        QStringList odotettu;
    } tapaukset[] = {
        {"nothing", "2002", {}, {"Vanha Asiakas Oy", "Osasto B", "Kuja 2", "00200 HELSINKI"}},
        {"blanks, the number padded", " 2002 ", {"   ", "  ", " ", " "},
         {"Vanha Asiakas Oy", "Osasto B", "Kuja 2", "00200 HELSINKI"}},
        {"the name alone", "2002", {"Vanha Oy", "", "", ""}, {"Vanha Oy", "", "Kuja 2", "00200 HELSINKI"}},
        {"the address alone", "2002", {"", "", "Tie 9", "20100 TURKU"},
         {"Vanha Asiakas Oy", "Osasto B", "Tie 9", "20100 TURKU"}},
        {"half an address and an extra name", "2002", {"", "Kassa", "", "20100 TURKU"},
         {"Vanha Asiakas Oy", "Kassa", "", "20100 TURKU"}},
        {"no card", "2003", {}, {"", "", "", ""}},
    };
    // One object answers all the cases, so the last one also shows that the card found for 2002 is
    // not carried over to 2003.
    Asiakaskortit kortit;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Vastaanottaja v = kortit.taydenna(QString::fromLatin1(t.numero), t.rivin);
        EXPECT_EQ((QStringList{v.nimi, v.lisanimi, v.osoite, v.paikka}), t.odotettu);
    }
}

TEST_F(Kortilta, ARowsNameStaysAndANamelessRowTakesTheCardsOrKeepsItsOwnWithoutOne)
{
    const vb::Variant Null = vb::Variant::Null();
    // Blanks count as no name, even 37 of them, but without a card the row's value comes back
    // unchanged: Null stays Null and two spaces stay two spaces.
    const struct {
        const char* numero;
        vb::Variant rivin;
        vb::Variant odotettu;
    } tapaukset[] = {
        {"2002", vb::Variant(QStringLiteral("Vanha Oy")), vb::Variant(QStringLiteral("Vanha Oy"))},
        {"2002", Null, vb::Variant(QStringLiteral("Vanha Asiakas Oy"))},
        {" 2002", vb::Variant(QString(37, u' ')), vb::Variant(QStringLiteral("Vanha Asiakas Oy"))},
        {"2003", Null, Null},
        {"2003", vb::Variant(QStringLiteral("  ")), vb::Variant(QStringLiteral("  "))},
    };
    Asiakaskortit kortit;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.numero + (" " + t.rivin.toStringOr()).toStdString());
        // The variants themselves are compared, because toStringOr gives a text for Null as well.
        EXPECT_TRUE(kortit.nimi(QString::fromLatin1(t.numero), t.rivin).identical(t.odotettu));
    }
}

TEST(NimienJarjestys, NullComesFirstThenTheFinnishOrderWithoutRegardToCase)
{
    // Listed in the expected order, so an index is its name's rank. Null, the empty text and the
    // blanks are three different ranks, and Å and Ö follow Z.
    const vb::Variant nimet[] = {vb::Variant::Null(), vb::Variant(QString()), vb::Variant(QStringLiteral("  ")),
                                 vb::Variant(QStringLiteral("aalto")), vb::Variant(QStringLiteral("Berg")),
                                 vb::Variant(QStringLiteral("Zeta")), vb::Variant(QStringLiteral("Åke")),
                                 vb::Variant(QStringLiteral("Öberg"))};
    const int n = int(std::size(nimet));
    // Each pair is compared both ways round, so "aalto" (3) against "Berg" (4) must be negative
    // and the reverse positive.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j));
            const int c = fe_NimienJarjestys(nimet[i], nimet[j]);
            EXPECT_EQ(c < 0, i < j);
            EXPECT_EQ(c == 0, i == j);
        }
    }
    // Names differing only in case tie, so they cannot stand in the list above, where only equal
    // indices may give 0.
    EXPECT_EQ(fe_NimienJarjestys(vb::Variant(QStringLiteral("AALTO")), vb::Variant(QStringLiteral("aalto"))), 0);
}
