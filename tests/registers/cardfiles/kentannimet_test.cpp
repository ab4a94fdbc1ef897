// The rebuild of a customer card file under new column names, where the
// dialog does not reach.

#include "registers/cardfiles/kentannimet.h"

#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "support/virheet.h"

#include <QFile>

using namespace kolvek;

namespace {

class KenttienNimeaminen : public testtuki::KortistoTesti {
protected:
    QString kortisto(const char* nimi)
    {
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        const QString polku = yritysKansio() + QString::fromLatin1(nimi);
        LuoUusiTietokantaNyt(polku);
        KortistoRs.Close();
        KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        return polku;
    }
};

TEST_F(KenttienNimeaminen, ACardFileNamedLikeItsTwinIsNotRebuilt)
{
    for (const char* nimi : {"asiakas.bak", "asiakas.tmp"}) {
        const QString polku = kortisto(nimi);
        const QByteArray ennen = lueTiedosto(polku);
        EXPECT_EQ(testtuki::virhe([&] {
                      se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
                  }),
                  75)
            << nimi;
        EXPECT_EQ(lueTiedosto(polku), ennen) << nimi;
    }
}

TEST_F(KenttienNimeaminen, ACardFileTheProgramHoldsOpenIsNotReplaced)
{
    const QString polku = kortisto("asiakas.zoc");
    jet::Database auki = jet::OpenDatabase(polku);
    const QByteArray ennen = lueTiedosto(polku);

    EXPECT_EQ(testtuki::virhe([&] {
                  se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
              }),
              3045);
    EXPECT_EQ(lueTiedosto(polku), ennen);
    EXPECT_EQ(auki.TableDefs().Item(QStringLiteral("Asiakkaat")).Fields().Item(18).Name(),
              QStringLiteral("Yhteyshenkilö1"));
    auki.Close();

    se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
    EXPECT_EQ(nimet(polku, QStringLiteral("Asiakkaat"))[18], QStringLiteral("Yhteys"));
}

} // namespace
