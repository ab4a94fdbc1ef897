// A product row of the text file takes its price from the product's card,
// as a number typed into the window's row grid does. A card priced past
// what the program holds as money, or a price the row's quantity takes
// past it, refuses the whole file naming the row's line: no invoice of it
// is stored. A price just inside is stored as it stands.

#include "orders/textimport/laskujentuonti.h"

#include "platform/forms/seams.h"
#include "tuontitesti.h"

using namespace kolvek;
using namespace testtuki;

namespace {

class TuonninKortinHinnat : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        asetaPerustieto(QStringLiteral("OLETUSALVKOODI"), QStringLiteral("25,5"));
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("25,5"));
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
    }

    // An invoice of card 100 with the rows, closed by a star.
    static QStringList lasku(const QStringList& rivit)
    {
        return asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + rivit + QStringList{QStringLiteral("*")};
    }
};

TEST_F(TuonninKortinHinnat, ACardPricePastTheMoneyRangeRefusesTheFileNamingTheRowsLine)
{
    const struct {
        const char* miksi;
        double hinta;
        const char* alv;     // the card's VAT code
        const char* maara;   // the row's quantity
        bool otetaan;
    } tapaukset[] = {
        {"1e308", 1e308, "0", "1", false},
        {"just past", 922337203685478.0, "0", "1", false},
        {"the case as filed: 1e16 with VAT", 1e16, "25,5", "1", false},
        {"the quantity takes a price past it", 1e14, "0", "10", false},
        {"just inside", 922337203685477.0, "0", "1", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        jet::OpenDatabase(tuotekortisto()).Execute(QStringLiteral("DELETE * FROM Tuotteet"));
        lisaaHinnoiteltuTuote(QStringLiteral("P1"), QStringLiteral("Kallis"), t.hinta, QString::fromLatin1(t.alv));
        // Invoice 1 on lines 1-44, invoice 2 from line 45, its row from 74.
        const QStringList aineisto = lasku(rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"),
                                                QStringLiteral("10"), QStringLiteral("25,5")))
                                     + lasku(rivi(QStringLiteral("P1"), QString(), QString::fromLatin1(t.maara),
                                                  QStringLiteral("0"), QString()));
        if (!t.otetaan) {
            forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä 74 alkava tuoterivi, tuote P1: Liian suuri "
                                                       "luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                                                       "922 337 203 685 477."));
            forms::seams::expectMessage(
                QStringLiteral("Tiedoston rivillä 45 alkavaa laskua ei voitu tallentaa.\nYhtään laskua ei tuotu."));
        }
        // The customer's purchases of both invoices would pass the range:
        // the counter keeps its value, told after the run.
        if (t.otetaan)
            forms::seams::expectMessage(QStringLiteral(
                "Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                "Asiakas 100, Ostanut mk: Asiakkaan ostot saavat olla enintään 922 337 203 685 477."));
        TuoLaskutTiedostosta(tiedosto(aineisto));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
        if (t.otetaan) {
            EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, [a-hinta], [alv %], [alv mk], [brutto mk]")),
                      (QStringList{"|10|25,5|2,55|12,55", "P1|922337203685477|0|0|922337203685477"}));
            EXPECT_EQ(laskut(QStringLiteral("Loppusumma")), (QStringList{"12,55", "922337203685477"}));
        } else {
            EXPECT_TRUE(laskut().isEmpty());
            EXPECT_TRUE(tuoterivit(QStringLiteral("Tuotenumero")).isEmpty());
        }
        jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
            laskutus.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
    }
}

} // namespace
