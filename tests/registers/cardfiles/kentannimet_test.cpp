// The rebuild of a customer card file under new column names, where the
// dialog does not reach.

#include "registers/cardfiles/kentannimet.h"

#include "platform/jet/sql/errors.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "shared/system/tyolukko.h"
#include "support/lukonodotus.h"
#include "support/toinenkirjoittaja.h"
#include "support/virheet.h"

#include <QFile>
#include <QSet>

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

// The tables the program keeps in the card file go into the renamed file:
// a filtered set another workstation made, under the register's new names,
// and the marks of the counter batches the file has taken.
TEST_F(KenttienNimeaminen, TheFilteredSetAndTheCounterMarksGoIntoTheRenamedFile)
{
    const QString polku = kortisto("asiakas.zoc");
    {
        jet::Database db = jet::OpenDatabase(polku);
        for (int i = 1; i <= 3; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero, Yhteyshenkilö1, Alennus) "
                                      "VALUES ('Asiakas %1', '100%1', 'Henkilö %1', %1)")
                           .arg(i));
        db.Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero <> '1002'"));
        db.Execute(QStringLiteral("CREATE TABLE [zzKirjatut] (Erä TEXT (255), Osa TEXT (255))"));
        db.Execute(QStringLiteral("INSERT INTO zzKirjatut (Erä, Osa) VALUES ('erä 7', 'asiakas')"));
        db.Close();
    }
    jet::CloseAllDatabases();

    se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});

    EXPECT_EQ(nimet(polku, QStringLiteral("zzRajattu")), nimet(polku, QStringLiteral("Asiakkaat")));
    EXPECT_EQ(nimet(polku, QStringLiteral("zzRajattu"))[18], QStringLiteral("Yhteys"));
    EXPECT_EQ(rivit(polku, QStringLiteral("SELECT Numero, Yhteys, Alennus FROM zzRajattu")),
              (QStringList{"1001|Henkilö 1|1", "1003|Henkilö 3|3"}));
    EXPECT_EQ(rivit(polku, QStringLiteral("zzKirjatut")), QStringList{"erä 7|asiakas"});
}

// Another workstation adds cards while the fields are renamed: each card it
// was told stored is in the new file. A card that waited for the renaming
// meets the new file and is refused in words that say the card file was
// replaced, and goes in once the file is opened again.
TEST_F(KenttienNimeaminen, EveryCardAnotherProgramStoredMeanwhileIsInTheRenamedFile)
{
    if (testtuki::JatkuvaKirjoittaja::lapsena())
        return;
    const QString polku = kortisto("asiakas.zoc");
    {
        jet::Database db = jet::OpenDatabase(polku);
        jet::Transaction kerralla(db);
        for (int i = 0; i < 600; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('Oma', 'o%1')").arg(i));
        kerralla.Commit();
        db.Close();
    }
    jet::CloseAllDatabases();
    testtuki::JatkuvaKirjoittaja toinen(
        polku, QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('Toinen', '%1')"), tilapaisKansio());

    se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});

    toinen.lopeta();
    EXPECT_EQ(nimet(polku, QStringLiteral("Asiakkaat"))[18], QStringLiteral("Yhteys"));
    for (const QString& t : toinen.torjunnat())
        EXPECT_TRUE(t.startsWith(QString::number(jet::sql::dbErrFileReplaced) + QStringLiteral(" Tietokanta '")))
            << t.toStdString();
    jet::Database db = jet::OpenDatabase(polku, false, true);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Nimi = 'Toinen'"),
                                         jet::dbOpenSnapshot);
    QSet<QString> uudessa;
    for (; !rs.Eof(); rs.MoveNext())
        uudessa.insert(rs.Fields().Item(0).Value().toString());
    rs.Close();
    EXPECT_EQ(db.TableDefs().Item(QStringLiteral("Asiakkaat")).RecordCount(), 600 + uudessa.size());
    db.Close();
    EXPECT_FALSE(toinen.tallennetut().isEmpty());
    for (const QString& n : toinen.tallennetut())
        EXPECT_TRUE(uudessa.contains(n)) << "card " << n.toStdString() << " was told stored but is lost";
}

// The work file ("asiakas.tmp") another program holds is its own: the
// renaming leaves it and the card file alone and says which file is in use.
TEST_F(KenttienNimeaminen, AWorkFileAnotherProgramHoldsIsLeftAloneAndTheCardFileAsItWas)
{
    if (!testtuki::Lukonpitaja::lapsena().isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(testtuki::Lukonpitaja::lapsena());
        ASSERT_TRUE(lukko);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString polku = kortisto("asiakas.zoc");
    const QString tyo = yritysKansio() + QStringLiteral("asiakas.tmp");
    kirjoitaTiedosto(tyo, "toisen työ");
    testtuki::Lukonpitaja toinen(tyo);
    ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
    const QByteArray ennen = lueTiedosto(polku);

    QString sanat;
    EXPECT_EQ(testtuki::virhe([&] {
                  try {
                      se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});
                  } catch (const vb::Error& e) {
                      sanat = e.description();
                      throw;
                  }
              }),
              3045);

    EXPECT_TRUE(sanat.contains(tyo)) << sanat.toStdString();
    EXPECT_EQ(lueTiedosto(tyo), QByteArray("toisen työ"));
    EXPECT_EQ(lueTiedosto(polku), ennen);
    toinen.loppuun();
}

} // namespace
