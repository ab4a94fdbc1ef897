// Putting a rebuilt card file in the old one's place.

#include "registers/cardfiles/kortistotiedosto.h"

#include "platform/runtime/error.h"
#include "registers/cardfiles/kortistotesti.h"
#include "support/toinenkirjoittaja.h"
#include "support/virheet.h"

#include <QFile>

using namespace kolvek;

namespace {

class KortistonKorvaus : public testtuki::KortistoTesti {
protected:
    QString kanta(const QString& nimi, int rivit)
    {
        const QString polku = yritysKansio() + nimi;
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255))"));
        for (int i = 0; i < rivit; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('x')"));
        db.Close();
        return polku;
    }
};

TEST_F(KortistonKorvaus, OnlyACheckedCopyReplacesTheCardFile)
{
    const QString kortisto = kanta(QStringLiteral("asiakas.zoc"), 3);
    const QByteArray ennen = lueTiedosto(kortisto);
    const QList<QPair<QString, qint64>> maarat{{QStringLiteral("Asiakkaat"), 3}};

    struct Tapaus {
        const char* miksi;
        int rivit;
        QList<QPair<QString, qint64>> maarat;
        int virhe;
    };
    const Tapaus tapaukset[] = {
        {"a row short", 2, maarat, 3049},
        {"a table missing", 3, {{QStringLiteral("Asiakkaat"), 3}, {QStringLiteral("Maksuehdot"), 0}}, 3049},
    };
    for (const Tapaus& t : tapaukset) {
        const QString tyo = kanta(QStringLiteral("asiakas.tmp"), t.rivit);
        EXPECT_EQ(testtuki::virhe([&] { se_KorvaaKortistoUudella(tyo, kortisto, t.maarat); }), t.virhe) << t.miksi;
        EXPECT_EQ(lueTiedosto(kortisto), ennen) << t.miksi;
        QFile::remove(tyo);
    }

    // Marked read-only: left alone.
    const QString tyo = kanta(QStringLiteral("asiakas.tmp"), 3);
    QFile::setPermissions(kortisto, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(testtuki::virhe([&] { se_KorvaaKortistoUudella(tyo, kortisto, maarat); }), 75);
    EXPECT_EQ(lueTiedosto(kortisto), ennen);

    // Checked: renamed into its place, with the old file's permissions.
    QFile::setPermissions(kortisto, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QByteArray uusi = lueTiedosto(tyo);
    se_KorvaaKortistoUudella(tyo, kortisto, maarat);
    EXPECT_EQ(lueTiedosto(kortisto), uusi);
    EXPECT_FALSE(QFile::exists(tyo));
    EXPECT_TRUE(QFile::permissions(kortisto) & QFile::WriteOwner);
    EXPECT_FALSE(QFile::permissions(kortisto) & (QFile::ReadOther | QFile::WriteGroup));
}

// The copy the field renaming keeps of a card file this program holds (a
// card written but not committed, or the renaming's own write hold): it
// reads the file without letting go of the locks, so another workstation's
// cards wait as they do with no copy made.
TEST_F(KortistonKorvaus, ACopyOfAHeldCardFileLetsNoOtherProgramWriteIntoIt)
{
    if (testtuki::ToinenKirjoittaja::lapsena())
        return;
    testtuki::ToinenKirjoittaja toinen;
    for (const bool muutos : {true, false}) {
        SCOPED_TRACE(muutos ? "a card not yet committed" : "the renaming's write hold");
        const QString kortisto = kanta(muutos ? QStringLiteral("asiakas.zoc") : QStringLiteral("pito.zoc"), 3);
        toinen.avaa(kortisto, QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('toinen')"));
        testtuki::OmaPito pito(kortisto, muutos, QStringLiteral("INSERT INTO Asiakkaat VALUES ('oma')"));

        se_KopioiKortisto(kortisto, yritysKansio() + QStringLiteral("asiakas.bak"));

        EXPECT_EQ(toinen.kirjoita(), testtuki::ToinenKirjoittaja::Odotti);
        pito.paasta();
        jet::Database luku = jet::OpenDatabase(kortisto, false, true);
        EXPECT_EQ(luku.TableDefs().Item(QStringLiteral("Asiakkaat")).RecordCount(), muutos ? 4 : 3);
        luku.Close();
    }
}

} // namespace
