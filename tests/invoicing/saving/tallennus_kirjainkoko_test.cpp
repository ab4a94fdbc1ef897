// Saves of a company whose folder the program was given in capitals for a
// folder in small letters (a settings file carried over from the old
// program, the quick start's folder as typed): the files are found in any
// case, and each is the one connection it is under its own spelling.

#include "invoicing/saving/tallennus.h"

#include "support/kyselyt.h"
#include "tallennustesti.h"

#include <QFileInfo>

using namespace kolvek;
using namespace testtuki;

namespace {

class TallennusIsoinKirjaimin : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // The window's work files stay as they were made; from here on the
        // company's files are reached through the capitals.
        YritysKansio = ohjelmaKansio() + QStringLiteral("YRITYS/");
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        ASSERT_FALSE(QFileInfo::exists(LaskutusTietokannanPolku));
        // The basic settings name the card files in the same capitals.
        mallikannat();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        lisaaTuote(QStringLiteral("1"), 10);
    }
};

TEST_F(TallennusIsoinKirjaimin, EverySaveIsStoredWithIdentifiersOfItsOwnAndNothingWaitsOnItself)
{
    for (int i = 1; i <= 5; ++i)
        tallennaVirranLasku(QString::number(i), {{QStringLiteral("1"), 1, 12.2}});

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 5);
    const QStringList tunnisteet =
        kyselynRivit(LaskutusTietokannanPolku, QStringLiteral("SELECT Laskuntunniste, Laskunnumero FROM Laskuotsikot"));
    EXPECT_EQ(tunnisteet, (QStringList{"1|1", "2|2", "3|3", "4|4", "5|5"}));
    const QStringList reskontra =
        kyselynRivit(LaskutusTietokannanPolku, QStringLiteral("SELECT Reskontratunniste, Laskuntunniste FROM Reskontra"));
    EXPECT_EQ(reskontra, (QStringList{"1|1", "2|2", "3|3", "4|4", "5|5"}));
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 5);
    EXPECT_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 5);
}

} // namespace
