// The rebuild of a customer card file under new column names, where the
// dialog does not reach.

#include "registers/cardfiles/kentannimet.h"

#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "support/lapsiohjelma.h"
#include "support/virheet.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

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

const char* const Lisaaja = "KOLVEK_KORTTIEN_LISAAJA";

// The other workstation: adds cards one at a time until told to stop,
// writing each card it was told stored, and each refusal with its words,
// into its log. A refused write opens the card file again. It waits for a
// lock as long as it takes, and leaves the file free between cards, as a
// user typing them does.
void lisaaKortteja(const QString& kansio)
{
    jet::sql::Connection::setBusyTimeout(60000);
    const QString kortisto = kansio + QStringLiteral("asiakas.zoc");
    QFile loki(kansio + QStringLiteral("lisatyt.txt"));
    ASSERT_TRUE(loki.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    jet::Database db = jet::OpenDatabase(kortisto);
    const QDeadlineTimer loppu(120000);
    for (int i = 1; !QFile::exists(kansio + QStringLiteral("seis")) && !loppu.hasExpired(); ++i) {
        try {
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('Toinen', '%1')").arg(i));
            loki.write(QByteArray::number(i) + '\n');
            if (i == 1)
                QFile(kansio + QStringLiteral("alkoi")).open(QIODevice::WriteOnly);
        } catch (const vb::Error& e) {
            loki.write("torjuttu " + QByteArray::number(e.number()) + ' ' + e.description().toUtf8() + '\n');
            db.Close();
            jet::CloseAllDatabases();
            db = jet::OpenDatabase(kortisto);
        }
        QThread::msleep(1);
    }
    db.Close();
}

// Another workstation adds cards while the fields are renamed: each card it
// was told stored is in the new file. A card that waited for the renaming
// meets the new file and is refused in words that say the card file was
// replaced, and goes in once the file is opened again.
TEST_F(KenttienNimeaminen, EveryCardAnotherProgramStoredMeanwhileIsInTheRenamedFile)
{
    if (qEnvironmentVariableIsSet(Lisaaja)) {
        lisaaKortteja(qEnvironmentVariable(Lisaaja));
        return;
    }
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
    const std::unique_ptr<QProcess> lapsi =
        testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QString::fromLatin1(Lisaaja), yritysKansio()}});
    ASSERT_TRUE(testtuki::odotaTiedostoa(yritysKansio() + QStringLiteral("alkoi")));

    se_NimeaKortistonKentat(polku, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Yhteys")}});

    QFile(yritysKansio() + QStringLiteral("seis")).open(QIODevice::WriteOnly);
    testtuki::odotaLoppuun(*lapsi);
    EXPECT_EQ(nimet(polku, QStringLiteral("Asiakkaat"))[18], QStringLiteral("Yhteys"));
    QSet<QString> tallennetut;
    for (const QByteArray& rivi : lueTiedosto(yritysKansio() + QStringLiteral("lisatyt.txt")).split('\n')) {
        if (rivi.startsWith("torjuttu "))
            EXPECT_TRUE(rivi.startsWith("torjuttu " + QByteArray::number(jet::sql::dbErrFileReplaced) + " Tietokanta '"))
                << rivi.toStdString();
        else if (!rivi.isEmpty())
            tallennetut.insert(QString::fromUtf8(rivi));
    }
    jet::Database db = jet::OpenDatabase(polku, false, true);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Nimi = 'Toinen'"),
                                         jet::dbOpenSnapshot);
    QSet<QString> uudessa;
    for (; !rs.Eof(); rs.MoveNext())
        uudessa.insert(rs.Fields().Item(0).Value().toString());
    rs.Close();
    EXPECT_EQ(db.TableDefs().Item(QStringLiteral("Asiakkaat")).RecordCount(), 600 + uudessa.size());
    db.Close();
    EXPECT_FALSE(tallennetut.isEmpty());
    EXPECT_EQ(tallennetut - uudessa, QSet<QString>()) << "cards told stored but lost";
}

} // namespace
