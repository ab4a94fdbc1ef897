// Invoices from a text file into a company whose folder the program was
// given in capitals for a folder in small letters: the number locks beside
// the files and the one connection of each file are found in any case, and
// two workstations reaching the billing database by other roads (other
// letters, a link to the file) take one number lock.

#include "orders/textimport/laskujentuonti.h"

#include "invoicing/numbers/numerolukko.h"
#include "shared/system/tyolukko.h"
#include "shell/periods/kirjoitusasut.h"
#include "support/kaksiohjelmaa.h"
#include "support/lapsiohjelma.h"
#include "tuontitesti.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

#include <utility>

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

class TuontiKahdellaKirjoitusasulla : public TuontiTesti {
protected:
    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        TuontiTesti::TearDown();
    }
};

// How the second program reaches the billing database "laskut.zeb" of the
// folder k: through the quick start given it in capitals, through the
// quick start given a link to the file, or by its name in capitals on a
// road that passes it on unresolved.
const char* const Tiet[] = {"isoin", "linkki", "ratkaisematta"};
const char* const TieMuuttuja = "KOLVEK_TUONNIN_TIE";

void tuleTieta(const QString& tie, const QString& k)
{
    const QString tiedosto = k + QStringLiteral("laskut.zeb");
    if (tie == QLatin1String("isoin")) {
        pikakaynnista(isoinKirjaimin(k, QStringLiteral("laskut.zeb")));
        EXPECT_EQ(LaskutusTietokannanPolku, tiedosto);
    } else if (tie == QLatin1String("linkki")) {
        pikakaynnista(k + QStringLiteral("linkki.zeb"));
        EXPECT_EQ(LaskutusTietokannanPolku, k + QStringLiteral("linkki.zeb"));
    } else {
        pikakaynnista(tiedosto);
        LaskutusTietokannanPolku = k + QStringLiteral("LASKUT.ZEB");
    }
    EXPECT_EQ(YritysKansio, k);
}

// One program is given the billing database as the disk spells it, the
// other by another road to the same file. While the first holds the number
// lock inside its group, the second finds it held, and one lock file is
// all there is; then the second imports meanwhile, waiting its turn. Both
// imports go in whole, every invoice and new card with a number of its own.
TEST_F(TuontiKahdellaKirjoitusasulla, TwoProgramsReachingTheBillingDatabaseByOtherRoadsTakeOneNumberLock)
{
    constexpr int Laskut = 10;
    if (KaksiOhjelmaa::lapsena()) {
        const QString k = KaksiOhjelmaa::kansio();
        const bool toinen = KaksiOhjelmaa::rooli() == QLatin1String("B");
        if (toinen)
            tuleTieta(qEnvironmentVariable(TieMuuttuja), k);
        else
            pikakaynnista(k + QStringLiteral("laskut.zeb"));
        QStringList rivit;
        for (int i = 0; i < Laskut; ++i)
            rivit << asiakas(QString(), KaksiOhjelmaa::rooli() + qEnvironmentVariable(TieMuuttuja) + QString::number(i),
                             QStringLiteral("Katu"),
                             QStringLiteral("Oulu")) +
                         tyhjaAsiakas() + QStringList(3) +
                         rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("10")) +
                         QStringList{QStringLiteral("*")};
        const QString polku = tiedosto(rivit, KaksiOhjelmaa::rooli() + QStringLiteral(".txt"));
        const QString sisalla = k + QStringLiteral("A.sisalla");
        const QString nahty = k + QStringLiteral("B.nahty");
        KaksiOhjelmaa::lahtoviiva();
        if (!toinen) {
            bool ensimmainen = true;
            se_AsetaTallennuksenKuuntelija([&](const QString&) {
                if (!std::exchange(ensimmainen, false))
                    return;
                // The first save of the group: the number lock is held.
                QFile(sisalla).open(QIODevice::WriteOnly);
                EXPECT_TRUE(odotaTiedostoa(nahty));
            });
        } else {
            ASSERT_TRUE(odotaTiedostoa(sisalla));
            {
                const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(fe_Numerolukko());
                EXPECT_EQ(lukko, nullptr) << "the other program's number lock is another file";
                EXPECT_EQ(QDir(k).entryList({QStringLiteral("*numerot.lock")}, QDir::Files).size(), 1)
                    << QDir(k).entryList(QDir::Files).join(u' ').toStdString();
            }
            QFile(nahty).open(QIODevice::WriteOnly);
        }
        TuoLaskutTiedostosta(polku);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    ASSERT_TRUE(QFile::link(LaskutusTietokannanPolku, yritysKansio() + QStringLiteral("linkki.zeb")));
    int tuotu = 0;
    for (const char* tie : Tiet) {
        SCOPED_TRACE(tie);
        jet::CloseAllDatabases();
        {
            KaksiOhjelmaa ohjelmat(yritysKansio(), {{QString::fromLatin1(TieMuuttuja), QString::fromLatin1(tie)}});
            ohjelmat.odota();
        }
        tuotu += 2 * Laskut;
        const QStringList numerot = kortit(QStringLiteral("Numero"));
        EXPECT_EQ(numerot.size(), tuotu);
        EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), tuotu);
        const QStringList tehdyt = laskut(QStringLiteral("Laskunnumero"));
        EXPECT_EQ(tehdyt.size(), tuotu);
        EXPECT_EQ(QSet<QString>(tehdyt.begin(), tehdyt.end()).size(), tuotu);
        EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
        // The next pair meets at a start line of its own.
        for (const QString& merkki : QDir(yritysKansio()).entryList(
                 {QStringLiteral("*.lahto"), QStringLiteral("*.sisalla"), QStringLiteral("*.nahty")}, QDir::Files))
            QFile::remove(yritysKansio() + merkki);
    }
}

} // namespace
