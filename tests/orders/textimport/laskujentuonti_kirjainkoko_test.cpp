// Invoices from a text file into a company whose folder the program was
// given in capitals for a folder in small letters: the number locks beside
// the files and the one connection of each file are found in any case.

#include "orders/textimport/laskujentuonti.h"

#include "tuontitesti.h"

#include <QFileInfo>

using namespace kolvek;
using namespace testtuki;

namespace {

class TuontiIsoinKirjaimin : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        YritysKansio = ohjelmaKansio() + QStringLiteral("YRITYS/");
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        ASSERT_FALSE(QFileInfo::exists(LaskutusTietokannanPolku));
        // The basic settings name the card files in the same capitals.
        mallikannat();
    }
    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        TuontiTesti::TearDown();
    }
};

TEST_F(TuontiIsoinKirjaimin, AnImportWithANewCustomerAndANewProductGoesInWhole)
{
    lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"), QStringLiteral("Oulu"));
    lisaaHinnoiteltuTuote(QStringLiteral("1"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("22"));
    const QStringList uudelle = asiakas(QString(), QStringLiteral("Uusi Oy"), QStringLiteral("Tie 2"),
                                        QStringLiteral("Turku")) +
                                tyhjaAsiakas() + QStringList(3) +
                                rivi(QStringLiteral("AT1"), QStringLiteral("Asennustyö"), QStringLiteral("2"),
                                     QStringLiteral("50")) +
                                QStringList{QStringLiteral("*")};
    const QStringList sadalle = asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) +
                                rivi(QStringLiteral("1"), QString(), QStringLiteral("4"), QStringLiteral("0"), QString());
    tiedosto(uudelle + sadalle);
    TuoLaskutTiedostosta(YritysKansio + QStringLiteral("tuonti.txt"));

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(laskut(QStringLiteral("Laskuntunniste, Laskunnumero, Asiakasnumero")),
              (QStringList{"1|1|101", "2|2|100"}));
    EXPECT_EQ(kortit(), (QStringList{"100|Virta Oy", "101|Uusi Oy"}));
    EXPECT_EQ(sarake(tuotekortisto(), QStringLiteral("SELECT Tuotenumero, [Myyty kpl] FROM Tuotteet ORDER BY Tuotenumero")),
              (QStringList{"1|4", "AT1|2"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
}

} // namespace
