// Databases: creating and opening files, read-only and locked files, open
// files that cannot be deleted, transactions, compaction and table
// definitions.

#include "daotesti.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/files.h"
#include "support/kayttajanoikeudet.h"
#include "support/vaurio.h"
#include "toinenohjelma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace daotesti;
using jet::Database;
using jet::Recordset;

namespace {

class Tietokanta : public DaoTesti {
protected:
    long rivit(const QString& taulu = QStringLiteral("Asiakkaat"))
    {
        return db.TableDefs()(taulu).RecordCount();
    }
    void lisaa(const QString& numero)
    {
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, 'Lisätty')"), {numero});
    }
    void vaurioitunut();
};

QStringList omatTaulut(const Database& db)
{
    QStringList out;
    const jet::TableDefs defs = db.TableDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        const QString n = defs(i).Name();
        if (!(defs(i).Attributes() & jet::dbSystemObject))
            out << n;
    }
    return out;
}

} // namespace

TEST_F(Tietokanta, FilesThatCannotBeOpenedGiveTheOldErrorNumbers)
{
    QFile vieras(polku(QStringLiteral("vanha.mdb")));
    ASSERT_TRUE(vieras.open(QIODevice::WriteOnly));
    vieras.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x5a'));
    vieras.close();
    const QString tyhja = kirjoitaTiedosto(polku(QStringLiteral("tyhja.zeb")), {});
    const QString tavu = kirjoitaTiedosto(polku(QStringLiteral("tavu.zeb")), "S");

    struct Tapaus {
        const char* mita;
        std::function<void()> teko;
        int virhe;
    } tapaukset[] = {
        {"create over an existing file", [&] { jet::CreateDatabase(polku(QStringLiteral("testi.tmp")), kieli); }, 3204},
        {"open a missing file", [&] { jet::OpenDatabase(polku(QStringLiteral("eiole.zeb"))); }, 3024},
        {"open a file of another engine", [&] { jet::OpenDatabase(polku(QStringLiteral("vanha.mdb"))); }, 3051},
        {"open an empty file", [&] { jet::OpenDatabase(tyhja); }, 3051},
        {"open a file of one byte", [&] { jet::OpenDatabase(tavu, true, true); }, 3051},
        {"read from an empty file",
         [&] { db.OpenRecordset(QStringLiteral("SELECT * FROM MSysAsetukset IN '%1'").arg(tyhja)); }, 3051},
        {"compact an empty file", [&] { jet::CompactDatabase(tyhja, polku(QStringLiteral("uusi.zeb"))); }, 3051},
        {"compact into an existing file",
         [&] { jet::CompactDatabase(polku(QStringLiteral("vanha.mdb")), polku(QStringLiteral("testi.tmp"))); }, 3204},
        {"compact a missing file",
         [&] { jet::CompactDatabase(polku(QStringLiteral("eiole.zeb")), polku(QStringLiteral("uusi.zeb"))); }, 3024},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mita);
        EXPECT_EQ(virhe(t.teko), t.virhe);
    }
    EXPECT_FALSE(QFile::exists(polku(QStringLiteral("uusi.zeb"))));
    EXPECT_EQ(lueTiedosto(tyhja), QByteArray());
    EXPECT_EQ(lueTiedosto(tavu), QByteArray("S"));
    // A new database is one from the start.
    jet::CreateDatabase(polku(QStringLiteral("uusi.zeb")), kieli).Close();
    EXPECT_EQ(jet::OpenDatabase(polku(QStringLiteral("uusi.zeb"))).locale(), kieli);
}

TEST_F(Tietokanta, ADatabaseAskedForLargerPagesKeepsThemAndWorksAsAnyOther)
{
    const QString tyo = polku(QStringLiteral("~tyo.tmp"));
    Database t = jet::CreateDatabase(tyo, kieli, 16384);
    t.Execute(QStringLiteral("CREATE TABLE Rivit (a TEXT (20))"));
    t.Execute(QStringLiteral("INSERT INTO Rivit (a) VALUES ('ä')"));
    EXPECT_EQ(t.locale(), kieli);
    t.Close();
    // The page size stands in the file's header, big-endian at offset 16.
    EXPECT_EQ(lueTiedosto(tyo).mid(16, 2), QByteArray("\x40\x00", 2));
    EXPECT_EQ(lueTiedosto(polku(QStringLiteral("testi.tmp"))).mid(16, 2), QByteArray("\x10\x00", 2));
    Database uudelleen = jet::OpenDatabase(tyo);
    EXPECT_EQ(uudelleen.OpenRecordset(QStringLiteral("Rivit"))(QStringLiteral("a")).Value().toString(),
              QStringLiteral("ä"));
}

TEST_F(Tietokanta, AReadOnlyDatabaseRefusesEveryChange)
{
    asiakkaat();
    Database ro = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")), false, true);
    EXPECT_FALSE(ro.Updatable());
    EXPECT_TRUE(db.Updatable());

    EXPECT_NE(virhe([&] { ro.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'x'")); }), 0);
    EXPECT_NE(virhe([&] { ro.Execute(QStringLiteral("DELETE * FROM Asiakkaat")); }), 0);
    EXPECT_NE(virhe([&] { ro.Execute(QStringLiteral("CREATE TABLE Uusi (a LONG)")); }), 0);
    for (int tyyppi : {jet::dbOpenTable, jet::dbOpenDynaset}) {
        Recordset rs = ro.OpenRecordset(QStringLiteral("Asiakkaat"), tyyppi);
        EXPECT_FALSE(rs.Updatable());
        EXPECT_EQ(virhe([&] { rs.AddNew(); }), 3027);
        EXPECT_EQ(virhe([&] { rs.Edit(); }), 3027);
        EXPECT_EQ(virhe([&] { rs.Delete(); }), 3027);
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Öljy Oy"));
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 6);
}

namespace {

// A folder of its own with a database, whose rights the test takes away
// and gives back as the user's are (as root too); given back at the end.
class Oikeudeton : public Tietokanta {
protected:
    void SetUp() override
    {
        Tietokanta::SetUp();
        ASSERT_TRUE(QDir().mkpath(kansio()));
        Database uusi = jet::CreateDatabase(tiedosto(), kieli);
        uusi.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (20), Nimi TEXT (20))"));
        for (const char* n : {"1", "2", "3"})
            uusi.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, 'Vanha')"), {QString::fromLatin1(n)});
        uusi.Close();
    }
    void TearDown() override
    {
        oikeudet(true);
        Tietokanta::TearDown();
    }

    QString kansio() const { return polku(QStringLiteral("yritys/")); }
    QString tiedosto() const { return kansio() + QStringLiteral("laskut.zeb"); }
    void oikeudet(bool kirjoittaa)
    {
        const QFile::Permissions luku = QFile::ReadOwner | (kirjoittaa ? QFile::WriteOwner : QFile::Permissions());
        QFile::setPermissions(tiedosto(), luku);
        QFile::setPermissions(kansio(), luku | QFile::ExeOwner);
    }
    // The rows of a number, read by a connection of their own.
    long rivejaNumerolla(const QString& numero)
    {
        jet::CloseAllDatabases();
        return jet::OpenDatabase(tiedosto())
            .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Numero = ?"), {numero},
                           jet::dbOpenSnapshot)(0)
            .Value()
            .toDoubleOr(-1);
    }

    testtuki::KayttajanOikeudet kayttajana;
};

} // namespace

// A database opened while its folder and file could not be written (SQLite
// opens it read-only) refuses a change with 3027. Once the rights are back
// the next change goes in without the database being opened again,
// whichever way it is written, and a record set opened before (a Find on
// it compiled meanwhile) goes on and sees it.
TEST_F(Oikeudeton, TheNextChangeAfterTheRightsReturnGoesInWithoutOpeningTheDatabaseAgain)
{
    struct Tapaus {
        const char* miksi;
        std::function<void(Database&, Recordset&, const QString&)> kirjoita;
    };
    const Tapaus tapaukset[] = {
        {"a statement",
         [](Database& k, Recordset&, const QString& n) {
             k.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, 'Lause')"), {n});
         }},
        {"a transaction",
         [](Database& k, Recordset&, const QString& n) {
             jet::Transaction t(k);
             k.Execute(QStringLiteral("UPDATE Asiakkaat SET Numero = ? WHERE Numero = '2'"), {n});
             t.Commit();
         }},
        {"a record set's new row",
         [](Database&, Recordset& rs, const QString& n) {
             rs.AddNew();
             rs(QStringLiteral("Numero")) = vb::Variant(n);
             rs(QStringLiteral("Nimi")) = vb::Variant(QStringLiteral("Uusi"));
             rs.Update();
         }},
        {"a record set's edit",
         [](Database&, Recordset& rs, const QString& n) {
             rs.FindFirst(QStringLiteral("Numero = '3'"));
             ASSERT_FALSE(rs.NoMatch());
             rs.Edit();
             rs(QStringLiteral("Numero")) = vb::Variant(n);
             rs.Update();
         }},
        {"a new table",
         [](Database& k, Recordset&, const QString& n) {
             k.Execute(QStringLiteral("SELECT Numero INTO Uusi%1 FROM Asiakkaat").arg(n));
             k.Execute(QStringLiteral("UPDATE Asiakkaat SET Numero = ? WHERE Numero = '1'"), {n});
         }},
    };
    int i = 0;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        const QString numero = QStringLiteral("kirjoitettu%1").arg(++i);
        jet::CloseAllDatabases();
        oikeudet(false);
        Database kanta = jet::OpenDatabase(tiedosto());
        Recordset rs = kanta.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
        rs.FindFirst(QStringLiteral("Nimi = 'Vanha'"));
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(virhe([&] { t.kirjoita(kanta, rs, numero); }), 3027);
        oikeudet(true);
        EXPECT_EQ(virhe([&] { t.kirjoita(kanta, rs, numero); }), 0);
        rs.FindFirst(QStringLiteral("Nimi = 'Vanha'"));
        EXPECT_FALSE(rs.NoMatch());
        rs.Requery();
        rs.FindFirst(QStringLiteral("Numero = '") + numero + u'\'');
        EXPECT_FALSE(rs.NoMatch()) << "the set opened before sees the change";
        rs.Close();
        EXPECT_EQ(rivejaNumerolla(numero), 1);
    }
}

// While a read of the database is amid its rows, the file cannot be opened
// again under it: the change is refused in words that say so and what to
// do, and goes in once the read has ended. Without the rights nothing is
// tried: the refusal is the plain one.
TEST_F(Oikeudeton, AChangeWhileAReadIsAmidItsRowsIsRefusedInWordsAndGoesInAfterIt)
{
    oikeudet(false);
    Database kanta = jet::OpenDatabase(tiedosto());
    Recordset luku = kanta.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat"), jet::dbOpenForwardOnly);
    ASSERT_FALSE(luku.Eof());
    const auto lisaa = [&] { kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('4', 'Uusi')")); };
    EXPECT_EQ(virheTeksti(lisaa), std::pair(3027, QStringLiteral("Päivitys ei onnistu: tietokanta tai objekti on vain "
                                                                 "luettavissa.")));
    oikeudet(true);
    EXPECT_EQ(virheTeksti(lisaa),
              std::pair(3027, QStringLiteral("Tietokantaan laskut.zeb ei voinut kirjoittaa, kun se avattiin, joten "
                                             "ohjelma avasi sen vain luettavaksi. Kirjoitusoikeus on nyt palannut, "
                                             "mutta tietokannasta luetaan parhaillaan. Tee sama uudelleen, kun "
                                             "käynnissä oleva työ on päättynyt, tai avaa tietokanta uudelleen.")));
    EXPECT_EQ(sarake(luku, QStringLiteral("Numero")), (QStringList{"1", "2", "3"}));
    luku.Close();
    EXPECT_EQ(virhe(lisaa), 0);
    EXPECT_EQ(rivejaNumerolla(QStringLiteral("4")), 1);
}

namespace {

mode_t oikeudetTiedostolla(const QString& tiedosto)
{
    struct stat s = {};
    return ::stat(QFile::encodeName(tiedosto).constData(), &s) == 0 ? s.st_mode & 07777 : 07777;
}

} // namespace

// A database the layer makes takes the rights every program's new file
// takes, 0666 less the user's umask (SQLite alone makes it rw-r--r--
// whatever the umask), whether made new or as a compacted copy; the
// journal of a write into it takes the database's, whatever the writer's
// umask.
TEST_F(Tietokanta, ANewDatabaseTakesTheRightsOfAnyNewFileLessTheUmask)
{
    const struct {
        mode_t maski;
        mode_t odotettu;
    } tapaukset[] = {{0, 0666}, {002, 0664}, {022, 0644}, {077, 0600}};
    asiakkaat();
    db.Close();
    for (const auto& t : tapaukset) {
        const QString nimi = QString::number(t.maski, 8);
        SCOPED_TRACE("umask " + nimi.toStdString());
        const QString uusi = polku(QStringLiteral("uusi") + nimi + QStringLiteral(".zeb"));
        const QString kopio = polku(QStringLiteral("kopio") + nimi + QStringLiteral(".zeb"));
        const mode_t ennen = ::umask(t.maski);
        Database kanta;
        const int tehty = virhe([&] {
            kanta = jet::CreateDatabase(uusi, kieli);
            jet::CompactDatabase(polku(QStringLiteral("testi.tmp")), kopio, kieli);
        });
        ::umask(022);
        ASSERT_EQ(tehty, 0);
        EXPECT_EQ(oikeudetTiedostolla(uusi), t.odotettu);
        EXPECT_EQ(oikeudetTiedostolla(kopio), t.odotettu);
        kanta.Execute(QStringLiteral("CREATE TABLE T (a LONG)"));
        {
            jet::Transaction tapahtuma(kanta);
            kanta.Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
            EXPECT_EQ(oikeudetTiedostolla(uusi + QStringLiteral("-journal")), t.odotettu);
            tapahtuma.Commit();
        }
        kanta.Close();
        ::umask(ennen);
    }
}

namespace {

// A folder of the machine's users (0777) and a database in it that another
// user's program (the child, run as "nobody") makes with its umask; this
// test's program writes it with a user's rights, not root's.
class ToisenKayttajan : public Tietokanta {
protected:
    void SetUp() override
    {
        Tietokanta::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        ASSERT_TRUE(QDir().mkpath(kansio()));
        testtuki::kaikkienKansio(kansio());
    }

    QString kansio() const { return polku(QStringLiteral("yhteinen/")); }
    QString tiedosto() const { return kansio() + QStringLiteral("laskut.zeb"); }

    // Made anew by the other user's program with three rows.
    bool toinenTekee(mode_t maski)
    {
        jet::CloseAllDatabases();
        QFile::remove(tiedosto());
        return testtuki::toisenaKayttajana(maski, [this] {
            Database uusi = jet::CreateDatabase(tiedosto(), kieli);
            uusi.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (20), Nimi TEXT (20))"));
            for (const char* n : {"1", "2", "3"})
                uusi.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, 'Vanha')"), {QString::fromLatin1(n)});
            uusi.Close();
            return true;
        });
    }
};

} // namespace

// A database another user made in a folder both may write: made with the
// umask 0, this user writes it as its maker does, by every road; made
// rw-r--r-- (the umask 022), every write is refused at its first step in
// words that name the file and its owner and say who can give the right,
// nothing of it written, and an exclusive opening for writing (a compaction,
// a rescue) is refused at the opening.
TEST_F(ToisenKayttajan, ADatabaseOfAnotherUserIsWrittenWhenItsRightsAllowElseToldWhoseItIs)
{
    const struct {
        const char* miksi;
        std::function<void(Database&)> kirjoita;
    } tiet[] = {
        {"a statement",
         [](Database& k) { k.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('4', 'Lause')")); }},
        {"a record set's new row in a transaction",
         [](Database& k) {
             jet::Transaction t(k);
             Recordset rs = k.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
             rs.AddNew();
             rs(QStringLiteral("Numero")) = vb::Variant(QStringLiteral("5"));
             rs.Update();
             t.Commit();
         }},
        {"an exclusive opening to write", [this](Database&) { jet::OpenDatabase(tiedosto(), true).Close(); }},
    };
    for (const mode_t maski : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE("umask " + std::to_string(maski));
        ASSERT_TRUE(toinenTekee(maski));
        struct stat s = {};
        ASSERT_EQ(::stat(QFile::encodeName(tiedosto()).constData(), &s), 0);
        ASSERT_EQ(s.st_uid, testtuki::Nobody);
        EXPECT_EQ(s.st_mode & 0777, 0666 & ~maski);
        const QByteArray ennen = lueTiedosto(tiedosto());
        const QString sanat = QStringLiteral("Tietokanta '") + QFileInfo(tiedosto()).canonicalFilePath() +
                              QStringLiteral("' on toisen käyttäjän (nobody) tiedosto, eikä tällä käyttäjällä ole "
                                             "oikeutta kirjoittaa siihen. Tiedoston omistaja tai ylläpitäjä voi "
                                             "antaa kirjoitusoikeuden kaikille kansion käyttäjille.");
        const testtuki::KayttajanOikeudet kayttajana;
        for (const auto& t : tiet) {
            SCOPED_TRACE(t.miksi);
            jet::CloseAllDatabases();
            Database kanta = jet::OpenDatabase(tiedosto());
            const std::pair<int, QString> tulos = virheTeksti([&] { t.kirjoita(kanta); });
            if (maski == 0) {
                EXPECT_EQ(tulos, std::pair(0, QString()));
            } else {
                EXPECT_EQ(tulos, std::pair(jet::sql::dbErrOtherUsersFile, sanat));
            }
        }
        jet::CloseAllDatabases();
        if (maski != 0) {
            EXPECT_EQ(lueTiedosto(tiedosto()), ennen) << "nothing written";
        } else {
            EXPECT_EQ(jet::OpenDatabase(tiedosto()).TableDefs()(QStringLiteral("Asiakkaat")).RecordCount(), 5);
        }
    }
}

TEST_F(Tietokanta, ADatabaseLockedByAnotherProgramGivesAnErrorWithoutHanging)
{
    asiakkaat();
    db.Close();
    sqlite3* muu = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(polku(QStringLiteral("testi.tmp"))).constData(), &muu,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(muu, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    jet::sql::Connection::setBusyTimeout(200);
    QElapsedTimer kello;
    kello.start();
    const int n = virhe([&] {
        Database toinen = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
        toinen.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) VALUES ('1')"));
    });
    const qint64 kesto = kello.elapsed();
    sqlite3_exec(muu, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(muu);
    jet::sql::Connection::setBusyTimeout(5000);

    EXPECT_TRUE(n == 3211 || n == 3212 || n == 3356 || n == 3008) << n;
    EXPECT_LT(kesto, 3000);
}

// Another user saving all the time holds nobody out: every open succeeds.
TEST_F(Tietokanta, OpeningSucceedsWhileAnotherProgramKeepsWriting)
{
    db.Execute(QStringLiteral("CREATE TABLE Laskuri (n LONG)"));
    db.Execute(QStringLiteral("INSERT INTO Laskuri (n) VALUES (0)"));
    db.Close();
    jet::CloseAllDatabases();
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    const QString lopetus = polku(QStringLiteral("lopeta"));
    ToinenOhjelma kirjoittaja({QStringLiteral("kirjoita"), tiedosto, lopetus});
    ASSERT_TRUE(kirjoittaja.odotaRivi(QStringLiteral("alkoi"))) << kirjoittaja.tuloste().toStdString();
    QStringList virheet;
    for (int i = 0; i < 50; ++i) {
        try {
            Database d = jet::OpenDatabase(tiedosto);
            d.OpenRecordset(QStringLiteral("Laskuri"))(0).Value();
            d.Close();
        } catch (const vb::Error& e) {
            virheet << QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        }
    }
    kirjoitaTiedosto(lopetus, {});
    EXPECT_TRUE(kirjoittaja.valmis()) << kirjoittaja.tuloste().toStdString();
    EXPECT_EQ(virheet, QStringList());
}

TEST_F(Tietokanta, AnExclusiveOpenKeepsOtherConnectionsOut)
{
    asiakkaat();
    db.Close();
    Database oma = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")), true);
    oma.Execute(QStringLiteral("UPDATE Asiakkaat SET Nimi = 'oma' WHERE Numero = '101'"));

    jet::sql::Connection::setBusyTimeout(200);
    const int n = virhe([&] {
        Database toinen = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
        toinen.OpenRecordset(QStringLiteral("Asiakkaat"));
    });
    jet::sql::Connection::setBusyTimeout(5000);
    EXPECT_TRUE(n == 3356 || n == 3211 || n == 3212 || n == 3008) << n;
}

// An open database cannot be deleted, as the old engine's open files could not.
TEST_F(Tietokanta, AnOpenDatabaseCannotBeDeletedUntilItIsClosed)
{
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    EXPECT_EQ(virhe([&] { vb::Kill(tiedosto); }), 70);
    EXPECT_TRUE(QFile::exists(tiedosto));

    db.Close();
    EXPECT_EQ(virhe([&] { vb::Kill(tiedosto); }), 0);
    EXPECT_FALSE(QFile::exists(tiedosto));
}

TEST_F(Tietokanta, TheGuardRollsBackUnlessCommitted)
{
    asiakkaat();
    {
        jet::Transaction t(db);
        lisaa(QStringLiteral("201"));
        EXPECT_EQ(rivit(), 7);
    }
    EXPECT_EQ(rivit(), 6);
    {
        jet::Transaction t(db);
        lisaa(QStringLiteral("202"));
        t.Commit();
    }
    EXPECT_EQ(rivit(), 7);

    // A failure half-way leaves nothing of the group behind.
    EXPECT_NE(virhe([&] {
                  jet::Transaction t(db);
                  lisaa(QStringLiteral("203"));
                  db.Execute(QStringLiteral("INSERT INTO EiOle (a) VALUES (1)"));
                  t.Commit();
              }),
              0);
    EXPECT_EQ(rivit(), 7);

    // Nested: the inner rollback keeps the outer work.
    db.BeginTrans();
    lisaa(QStringLiteral("204"));
    db.BeginTrans();
    lisaa(QStringLiteral("205"));
    db.Rollback();
    db.CommitTrans();
    EXPECT_EQ(rivit(), 8);
    EXPECT_EQ(virhe([&] { db.CommitTrans(); }), 3034);
    EXPECT_EQ(virhe([&] { db.Rollback(); }), 3034);

    // A database let go in the middle of a transaction does not leave the
    // shared connection inside it.
    {
        Database toinen = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
        toinen.BeginTrans();
        toinen.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    }
    EXPECT_EQ(rivit(), 8);
    EXPECT_EQ(db.connection()->transactionDepth(), 0);
}

// A write of a connection never takes along a file an earlier statement
// attached (IN '...'): SQLite takes every attached file into a write
// transaction, and the program's own other handle on that file may be
// writing it (a group of saves on the billing database), so the write would
// wait on it as on another workstation's lock and fail. A write transaction
// (the program's, or a record set's own for a changed row) lets go of those
// files first, and a statement that names one attaches it again; a single
// statement (a new or deleted row) takes none it does not name.
TEST_F(Tietokanta, AWriteNeverWaitsOnAFileAnEarlierStatementAttached)
{
    asiakkaat();
    const QString muu = polku(QStringLiteral("muu.tmp"));
    {
        Database m = jet::CreateDatabase(muu, kieli);
        m.Execute(QStringLiteral("CREATE TABLE Muut (Numero TEXT (10))"));
        m.Execute(QStringLiteral("INSERT INTO Muut VALUES ('900')"));
    }
    db.Close();
    jet::sql::Connection::setBusyTimeout(200);
    db = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
    // The program's other handle on the file, amid a write of it.
    auto kirjoittaja = jet::sql::Connection::open(muu);
    kirjoittaja->begin();
    kirjoittaja->execute(QStringLiteral("INSERT INTO Muut VALUES ('901')"));
    const QString lue = QStringLiteral("SELECT Count(*) FROM Muut IN '") + muu + u'\'';

    const struct {
        const char* nimi;
        std::function<void()> kirjoita;
    } kirjoitukset[] = {
        {"a transaction", [&] {
             jet::Transaction t(db);
             lisaa(QStringLiteral("201"));
             t.Commit();
         }},
        {"a transaction begun by the database", [&] {
             db.BeginTrans();
             lisaa(QStringLiteral("202"));
             db.CommitTrans();
         }},
        {"a transaction that reads the file again", [&] {
             jet::Transaction t(db);
             db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) SELECT Numero FROM Muut IN '") + muu + u'\'');
             t.Commit();
         }},
        {"a record set's new row", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
             rs.AddNew();
             rs(QStringLiteral("Numero")) = QStringLiteral("203");
             rs.Update();
         }},
        {"a record set's changed row", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
             rs.Edit();
             rs(QStringLiteral("Nimi")) = QStringLiteral("Muutettu");
             rs.Update();
         }},
        {"a record set's deleted row", [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '201'"),
                                             jet::dbOpenDynaset);
             rs.Delete();
         }},
        {"a table made when missing", [&] {
             db.CreateTableIfMissing(QStringLiteral("CREATE TABLE Uusi (A TEXT (5))"));
         }},
    };
    for (const auto& k : kirjoitukset) {
        SCOPED_TRACE(k.nimi);
        ASSERT_EQ(jet::OpenDatabase(polku(QStringLiteral("testi.tmp")))
                      .OpenRecordset(lue, jet::dbOpenSnapshot)(0)
                      .Value()
                      .toInt(),
                  1);
        EXPECT_EQ(jet::sql::holdOn(muu).handles, 2) << "attached by the read";
        EXPECT_EQ(virhe(k.kirjoita), 0);
        const jet::sql::FileHold h = jet::sql::holdOn(muu);
        EXPECT_EQ(h.writing, 1) << "only the other handle writes it";
        EXPECT_EQ(h.reading, 0);
    }
    kirjoittaja->rollback();
    kirjoittaja.reset();
    jet::sql::Connection::setBusyTimeout(5000);
    EXPECT_EQ(rivit(), 9) << "three new, one deleted, the other file's one";
    EXPECT_EQ(jet::sql::holdOn(muu), jet::sql::FileHold{}) << "the last write let go of it";
}

// What a write does not let go of: a file a forward-only set is amid
// reading, whatever a transaction already holds, and a file read by a
// statement outside a transaction, which takes no file it does not name
// (so a loop copying rows from another file does not attach it anew for
// each). A set read from another file keeps its rows after the file goes,
// and reads them again from it on Requery.
TEST_F(Tietokanta, AWriteKeepsTheFilesThatAreStillReadAndTheSetsReadFromOthers)
{
    asiakkaat();
    const QString muu = polku(QStringLiteral("muu.tmp"));
    {
        Database m = jet::CreateDatabase(muu, kieli);
        m.Execute(QStringLiteral("CREATE TABLE Muut (Numero TEXT (10))"));
        for (const char* n : {"901", "902", "903"})
            m.Execute(QStringLiteral("INSERT INTO Muut VALUES (?)"), {QString::fromLatin1(n)});
    }
    const QString muista = QStringLiteral("SELECT Numero FROM Muut IN '") + muu + QStringLiteral("' ORDER BY Numero");
    const auto kirjoita = [&] {
        jet::Transaction t(db);
        lisaa(QStringLiteral("300"));
        t.Commit();
    };

    // A forward-only set amid its rows: the file stays and the rows go on.
    {
        Recordset eteen = db.OpenRecordset(muista, jet::dbOpenForwardOnly);
        EXPECT_EQ(eteen(0).Value().toString(), QStringLiteral("901"));
        kirjoita();
        EXPECT_EQ(jet::sql::holdOn(muu), (jet::sql::FileHold{1, 1, 0}));
        eteen.MoveNext();
        EXPECT_EQ(sarake(eteen, QStringLiteral("Numero")), (QStringList{"902", "903"}));
    }

    // Sets read from the other file keep their rows when it goes.
    Recordset kuva = db.OpenRecordset(muista, jet::dbOpenSnapshot);
    Recordset joukko = db.OpenRecordset(QStringLiteral("SELECT * FROM Muut IN '") + muu + u'\'', jet::dbOpenDynaset);
    kirjoita();
    EXPECT_EQ(jet::sql::holdOn(muu).handles, 0);
    kuva.MoveLast();
    EXPECT_EQ(kuva.RecordCount(), 3);
    kuva.MoveFirst();
    EXPECT_EQ(sarake(kuva, QStringLiteral("Numero")), (QStringList{"901", "902", "903"}));
    joukko.MoveLast();
    joukko.MoveFirst();
    EXPECT_EQ(sarake(joukko, QStringLiteral("Numero")), (QStringList{"901", "902", "903"}));
    joukko.Requery();
    EXPECT_EQ(sarake(joukko, QStringLiteral("Numero")), (QStringList{"901", "902", "903"}));
    EXPECT_EQ(jet::sql::holdOn(muu).handles, 1);

    // Inside a transaction nothing goes: a savepoint keeps what the
    // transaction reads.
    kirjoita();
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) SELECT Numero FROM Muut IN '") + muu + u'\'');
    db.BeginTrans();
    lisaa(QStringLiteral("301"));
    db.CommitTrans();
    EXPECT_EQ(jet::sql::holdOn(muu).handles, 1);
    db.CommitTrans();

    // Statements outside a transaction keep it.
    for (int i = 0; i < 3; ++i) {
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) SELECT Numero FROM Muut IN '") + muu + u'\'');
        lisaa(QStringLiteral("302"));
        EXPECT_EQ(jet::sql::holdOn(muu), (jet::sql::FileHold{1, 0, 0}));
    }
    EXPECT_EQ(rivit(), 6 + 3 + (3 + 1) + 3 * (3 + 1));
}

TEST_F(Tietokanta, RowsAddedInARolledBackTransactionLeaveTheOpenSets)
{
    asiakkaat();
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    db.BeginTrans();
    rs.AddNew();
    rs(QStringLiteral("Numero")) = QStringLiteral("300");
    rs.Update();
    db.Rollback();
    rs.MoveLast();
    EXPECT_EQ(rs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("106"));
    EXPECT_EQ(rs.RecordCount(), 6);
}

TEST_F(Tietokanta, DatabasesOnOneFileSeeEachOthersWorkAtOnce)
{
    asiakkaat();
    Database toinen = jet::OpenDatabase(polku(QStringLiteral("testi.tmp")));
    EXPECT_TRUE(jet::IsDatabaseOpen(polku(QStringLiteral("testi.tmp"))));
    db.BeginTrans();
    lisaa(QStringLiteral("400"));
    Recordset rs = toinen.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '400'"));
    EXPECT_FALSE(rs.Eof());
    db.CommitTrans();

    int suljettu = 0;
    jet::Subscription tilaus = rs.subscribe([&](const jet::RecordsetNotice& n) {
        suljettu += n.change == jet::RecordsetChange::Closed;
    });
    toinen.Close();
    EXPECT_EQ(suljettu, 1);
    EXPECT_EQ(virhe([&] { rs.MoveFirst(); }), 3420);
    EXPECT_EQ(virhe([&] { toinen.Execute(QStringLiteral("DELETE * FROM Asiakkaat")); }), 3420);
    EXPECT_EQ(rivit(), 7);
    jet::CloseAllDatabases();
    EXPECT_FALSE(jet::IsDatabaseOpen(polku(QStringLiteral("testi.tmp"))));
    EXPECT_EQ(virhe([&] { db.TableDefs(); }), 3420);
    EXPECT_EQ(virhe([&] { Database().Execute(QStringLiteral("x")); }), 91);
}

// The runtime finds a file in any letter case, as the old system did (a
// settings file names the company folder in capitals, say), and a file or
// folder may be reached through a link: each spelling of one file is its
// one connection, so a write through one spelling never waits for the
// transaction of another.
TEST_F(Tietokanta, EverySpellingOfOneFileAndEveryLinkToItIsItsOneConnection)
{
    const QString tiedosto = polku(QStringLiteral("yritys/laskut.zeb"));
    ASSERT_TRUE(QDir().mkpath(polku(QStringLiteral("yritys"))));
    Database oma = jet::CreateDatabase(tiedosto, kieli);
    oma.Execute(QStringLiteral("CREATE TABLE Rivit (Kirjoitusasu TEXT (255))"));
    const QString isoin = polku(QStringLiteral("YRITYS/laskut.zeb"));
    const QStringList kirjoitusasut = {
        isoin,
        polku(QStringLiteral("Yritys/LASKUT.ZEB")),
        QString(isoin).replace(u'/', u'\\'),
        // Relative to the runtime's current folder, the company folder.
        QStringLiteral("../../tmp/YRITYS/Laskut.Zeb"),
        // A link to the file, absolute; relative to a relative one; a
        // linked folder.
        polku(QStringLiteral("linkit/laskut.zeb")),
        polku(QStringLiteral("linkit/ketju.zeb")),
        polku(QStringLiteral("kansiolinkki/laskut.zeb")),
    };
    ASSERT_FALSE(QFileInfo::exists(isoin));
    ASSERT_TRUE(QDir().mkpath(polku(QStringLiteral("linkit"))));
    ASSERT_TRUE(QFile::link(tiedosto, polku(QStringLiteral("linkit/laskut.zeb"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../yritys/laskut.zeb"), polku(QStringLiteral("linkit/vali.zeb"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("vali.zeb"), polku(QStringLiteral("linkit/ketju.zeb"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("yritys"), polku(QStringLiteral("kansiolinkki"))));

    oma.BeginTrans();
    for (const QString& k : kirjoitusasut) {
        SCOPED_TRACE(k.toStdString());
        Database toinen = jet::OpenDatabase(k);
        EXPECT_EQ(toinen.connection(), oma.connection());
        EXPECT_EQ(toinen.Name(), k);
        EXPECT_TRUE(jet::IsDatabaseOpen(k));
        EXPECT_EQ(virhe([&] { toinen.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?)"), {k}); }), 0);
    }
    oma.CommitTrans();
    EXPECT_EQ(sarake(oma.OpenRecordset(QStringLiteral("Rivit")), QStringLiteral("Kirjoitusasu")), kirjoitusasut);

    // Read-only opens share theirs apart from the writers'.
    Database luku = jet::OpenDatabase(kirjoitusasut[0], false, true);
    EXPECT_NE(luku.connection(), oma.connection());
    EXPECT_EQ(jet::OpenDatabase(kirjoitusasut[1], false, true).connection(), luku.connection());

    jet::CloseAllDatabases();
    for (const QString& k : kirjoitusasut)
        EXPECT_FALSE(jet::IsDatabaseOpen(k)) << k.toStdString();
}

TEST_F(Tietokanta, CompactionKeepsTheRowsInTheirOrder)
{
    asiakkaat();
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat WHERE Numero = '102' OR Numero = '104'"));
    lisaa(QStringLiteral("050"));
    db.Execute(QStringLiteral("CREATE TABLE zzTilasto (a LONG)"));
    const QStringList ennen = sarake(db.OpenRecordset(QStringLiteral("Asiakkaat")), QStringLiteral("Numero"));
    const QStringList taulut = omatTaulut(db);
    db.Close();

    const QString kohde = polku(QStringLiteral("~korjapu.tmp"));
    jet::CompactDatabase(polku(QStringLiteral("testi.tmp")), kohde);
    Database tiivis = jet::OpenDatabase(kohde);
    EXPECT_EQ(sarake(tiivis.OpenRecordset(QStringLiteral("Asiakkaat")), QStringLiteral("Numero")), ennen);
    EXPECT_EQ(omatTaulut(tiivis), taulut);
    EXPECT_EQ(tiivis.locale(), kieli);
    EXPECT_EQ(ennen.last(), QStringLiteral("050"));
}

// A file whose last pages are garbage, where the big table's rows are.
void Tietokanta::vaurioitunut()
{
    db.Execute(QStringLiteral("CREATE TABLE Pieni (a TEXT (20))"));
    db.Execute(QStringLiteral("INSERT INTO Pieni (a) VALUES ('säilyy')"));
    db.Execute(QStringLiteral("CREATE INDEX Avain ON Pieni (a)"));
    db.Execute(QStringLiteral("CREATE TABLE Iso (b MEMO)"));
    {
        jet::Transaction t(db);
        for (int i = 0; i < 400; ++i)
            db.Execute(QStringLiteral("INSERT INTO Iso (b) VALUES (?)"), {QString(200, QLatin1Char('a' + i % 26))});
        t.Commit();
    }
    db.Close();
    jet::CloseAllDatabases();
}

TEST_F(Tietokanta, CompactingADamagedFileSaysWhatCouldNotBeRescued)
{
    vaurioitunut();
    testtuki::turmeleLoppu(polku(QStringLiteral("testi.tmp")));

    const QString kohde = polku(QStringLiteral("pelastettu.tmp"));
    QList<jet::CompactLoss> menetykset;
    QString teksti;
    const int n = virhe([&] {
        try {
            jet::CompactDatabase(polku(QStringLiteral("testi.tmp")), kohde);
        } catch (const jet::CompactLosses& e) {
            menetykset = e.losses();
            teksti = e.description();
            throw;
        }
    });
    EXPECT_EQ(n, jet::dbErrRescuedWithLosses);
    ASSERT_EQ(menetykset.size(), 1) << teksti.toStdString();
    EXPECT_EQ(menetykset[0].name, QStringLiteral("Iso"));
    EXPECT_TRUE(menetykset[0].recreated);
    EXPECT_GT(menetykset[0].rescued, 0);
    EXPECT_LT(menetykset[0].rescued, 400);
    EXPECT_TRUE(teksti.contains(QStringLiteral("Iso (%1 ").arg(menetykset[0].rescued))) << teksti.toStdString();

    // What could be read is in the copy, indexes too.
    Database uusi = jet::OpenDatabase(kohde);
    Recordset rs = uusi.OpenRecordset(QStringLiteral("Pieni"));
    EXPECT_EQ(rs(QStringLiteral("a")).Value().toString(), QStringLiteral("säilyy"));
    EXPECT_EQ(uusi.TableDefs()(QStringLiteral("Iso")).RecordCount(), menetykset[0].rescued);
    EXPECT_EQ(uusi.TableDefs()(QStringLiteral("Pieni")).Indexes().Count(), 1);
}

// The definitions stored in a damaged file are data: repairing it makes
// their tables and runs nothing else they carry.
TEST_F(Tietokanta, RescuingACraftedFileRunsNothingThatItStores)
{
    const QString muu = polku(QStringLiteral("muu.zeb"));
    const QString tehty = polku(QStringLiteral("tehty.zeb"));
    {
        Database m = jet::CreateDatabase(muu, kieli);
        m.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (20))"));
        m.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('toinen yritys')"));
        m.Close();
    }
    const QByteArray muuEnnen = lueTiedosto(muu);
    asiakkaat();
    vaurioitunut();
    testtuki::lisaaMaaritelmaan(polku(QStringLiteral("testi.tmp")), QStringLiteral("Asiakkaat"),
                                QStringLiteral("; ATTACH '%1' AS m; DELETE FROM m.Asiakkaat; ATTACH '%2' AS u; "
                                               "CREATE TABLE u.t (a)")
                                    .arg(muu, tehty));
    testtuki::lisaaMaaritelmaan(polku(QStringLiteral("testi.tmp")), QStringLiteral("Pieni.Avain"),
                                QStringLiteral("; DELETE FROM Pieni"));
    testtuki::turmeleLoppu(polku(QStringLiteral("testi.tmp")));

    const QString kohde = polku(QStringLiteral("pelastettu.tmp"));
    EXPECT_EQ(virhe([&] { jet::CompactDatabase(polku(QStringLiteral("testi.tmp")), kohde); }),
              jet::dbErrRescuedWithLosses);
    EXPECT_EQ(lueTiedosto(muu), muuEnnen);
    EXPECT_FALSE(QFile::exists(tehty));

    // The crafted table is made from its columns, with all its rows.
    Database uusi = jet::OpenDatabase(kohde);
    EXPECT_EQ(sarake(uusi.OpenRecordset(QStringLiteral("Asiakkaat")), QStringLiteral("Nimi")).size(), 6);
    EXPECT_EQ(uusi.TableDefs()(QStringLiteral("Asiakkaat")).Fields()(QStringLiteral("Nimi")).Size(), 12);
    EXPECT_EQ(sarake(uusi.OpenRecordset(QStringLiteral("Pieni")), QStringLiteral("a")),
              QStringList{QStringLiteral("säilyy")});
    EXPECT_EQ(uusi.TableDefs().Count(), 4);
}

// Another program makes the table while this one is about to: it holds the
// file's write lock with the table made but not yet committed.
class TauluaTekeva {
public:
    TauluaTekeva(const QString& tiedosto, const QByteArray& luonti)
    {
        std::promise<void> aloitettu;
        std::future<void> alku = aloitettu.get_future();
        m_saie = std::thread([this, tiedosto, luonti, lupaus = std::move(aloitettu)]() mutable {
            sqlite3* muu = nullptr;
            sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &muu, SQLITE_OPEN_READWRITE, nullptr);
            // Its commit waits for this program's readers, as ours wait for
            // it; the stored text columns name the layer's collation.
            sqlite3_busy_timeout(muu, 5000);
            sqlite3_create_collation(muu, "SUOMI", SQLITE_UTF8, nullptr,
                                     [](void*, int n1, const void* a, int n2, const void* b) {
                                         const int n = std::memcmp(a, b, size_t(std::min(n1, n2)));
                                         return n != 0 ? n : n1 - n2;
                                     });
            int rc = sqlite3_exec(muu, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(muu, luonti.constData(), nullptr, nullptr, nullptr);
            lupaus.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(muu, "COMMIT", nullptr, nullptr, nullptr);
            m_tulos = rc;
            sqlite3_close(muu);
        });
        alku.wait();
    }
    ~TauluaTekeva()
    {
        if (m_saie.joinable())
            m_saie.join();
    }
    // Waits for the other program's commit; SQLITE_OK when it made the table.
    int loppu()
    {
        m_saie.join();
        return m_tulos;
    }

private:
    std::thread m_saie;
    int m_tulos = -1;
};

TEST_F(Tietokanta, ATableAnotherProgramIsMakingMeanwhileIsFoundNotCollidedWith)
{
    const QString luonti = QStringLiteral("CREATE TABLE [KTL-kirjatut] (Tunnistus TEXT (255), Markkaa DOUBLE)");
    // The statement as this layer stores it, for the other program to run.
    QByteArray tallennettu;
    {
        Database malli = jet::CreateDatabase(polku(QStringLiteral("malli.tmp")), kieli);
        malli.Execute(luonti);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(malli.connection()->handle(),
                           "SELECT sql FROM sqlite_master WHERE name = 'KTL-kirjatut'", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        tallennettu = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        malli.Close();
    }
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    asiakkaat();

    // Create-if-missing waits for the other program and finds its table.
    {
        TauluaTekeva toinen(tiedosto, tallennettu);
        EXPECT_FALSE(db.CreateTableIfMissing(luonti));
        EXPECT_EQ(toinen.loppu(), SQLITE_OK);
    }
    EXPECT_EQ(db.TableDefs()(QStringLiteral("KTL-kirjatut")).Fields().Count(), 2);
    EXPECT_FALSE(db.CreateTableIfMissing(luonti));

    // A plain CREATE in the same moment is told the table exists, as any.
    db.Execute(QStringLiteral("DROP TABLE [KTL-kirjatut]"));
    {
        TauluaTekeva toinen(tiedosto, tallennettu);
        EXPECT_EQ(virhe([&] { db.Execute(luonti); }), 3010);
        EXPECT_EQ(toinen.loppu(), SQLITE_OK);
    }
    EXPECT_EQ(virhe([&] { db.Execute(luonti); }), 3010);

    // Alone it makes the table once, inside a transaction too.
    db.Execute(QStringLiteral("DROP TABLE [KTL-kirjatut]"));
    {
        jet::Transaction t(db);
        EXPECT_TRUE(db.CreateTableIfMissing(luonti));
        EXPECT_FALSE(db.CreateTableIfMissing(luonti));
        t.Commit();
    }
    EXPECT_EQ(db.connection()->transactionDepth(), 0);
    EXPECT_EQ(omatTaulut(db), (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("KTL-kirjatut")}));
    EXPECT_EQ(virhe([&] { db.CreateTableIfMissing(QStringLiteral("SELECT * FROM Asiakkaat")); }), 5);
}

// This program read the file's tables before another program made one; its
// data version moves only when it next reads, and every road to the new
// table finds it all the same.
TEST_F(Tietokanta, ATableAnotherProgramMadeIsFoundByEveryRoadAtOnce)
{
    asiakkaat();
    const QString tiedosto = polku(QStringLiteral("testi.tmp"));
    const auto numerot = [](Recordset rs) { return sarake(std::move(rs), QStringLiteral("Numero")); };
    const QStringList rivi{QStringLiteral("102")};
    Recordset haku;
    const struct {
        const char* tie;
        QStringList odotettu;
        std::function<QStringList()> lue;
        std::function<void()> ennen = [] {};
    } tiet[] = {
        {"a snapshot of the table by its name", rivi,
         [&] { return numerot(db.OpenRecordset(QStringLiteral("Uusi"), jet::dbOpenSnapshot)); }},
        {"a dynaset of a statement", rivi,
         [&] { return numerot(db.OpenRecordset(QStringLiteral("SELECT * FROM Uusi WHERE Numero > '1'"))); }},
        {"a forward-only set", rivi,
         [&] { return numerot(db.OpenRecordset(QStringLiteral("SELECT Numero FROM Uusi"), jet::dbOpenForwardOnly)); }},
        {"a join behind a table of the list", rivi,
         [&] {
             return numerot(db.OpenRecordset(QStringLiteral("SELECT Asiakkaat.Numero FROM Asiakkaat INNER JOIN Uusi "
                                                             "ON Asiakkaat.Numero = Uusi.Numero"),
                                             jet::dbOpenSnapshot));
         }},
        {"the criteria of a find", rivi,
         [&] {
             haku.FindFirst(QStringLiteral("Numero IN (SELECT Numero FROM Uusi)"));
             return haku.NoMatch() ? QStringList() : QStringList{haku(QStringLiteral("Numero")).Value().toStringOr()};
         },
         // Opened before the table is made: its opening reads nothing after.
         [&] { haku = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset); }},
        {"a table-type set", rivi, [&] { return numerot(db.OpenRecordset(QStringLiteral("Uusi"), jet::dbOpenTable)); }},
        {"the table definitions", {QStringLiteral("Numero")},
         [&] { return QStringList{db.TableDefs()(QStringLiteral("Uusi")).Fields()(0).Name()}; }},
    };
    // The tables as they stand are read, and nothing moves here after.
    const auto luettu = [&] {
        EXPECT_EQ(numerot(db.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Numero = '102'"),
                                           jet::dbOpenSnapshot)),
                  rivi);
    };
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.tie);
        luettu();
        t.ennen();
        ToinenOhjelma toinen({QStringLiteral("suorita"), tiedosto,
                              QStringLiteral("SELECT Numero INTO Uusi FROM Asiakkaat WHERE Numero = '102'")});
        ASSERT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
        QStringList loydetty;
        EXPECT_EQ(virhe([&] { loydetty = t.lue(); }), 0);
        EXPECT_EQ(loydetty, t.odotettu);
        db.Execute(QStringLiteral("DROP TABLE Uusi"));
    }
    // A table nobody made is still missing, and says so.
    luettu();
    EXPECT_EQ(virhe([&] { db.OpenRecordset(QStringLiteral("SELECT * FROM Uusi"), jet::dbOpenSnapshot); }), 3078);
}

TEST_F(Tietokanta, TableDefsListTablesInStoredOrderAndBuildNewOnes)
{
    asiakkaat();
    db.Execute(QStringLiteral("CREATE TABLE zzRajattu (a LONG)"));
    db.Execute(QStringLiteral("CREATE TABLE [Ääkköset ja muut] (b TEXT (5))"));
    EXPECT_EQ(omatTaulut(db),
              (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"), QStringLiteral("Ääkköset ja muut")}));
    EXPECT_EQ(db.TableDefs()(QStringLiteral("ZZRAJATTU")).Name(), QStringLiteral("zzRajattu"));
    EXPECT_EQ(virhe([&] { db.TableDefs()(QStringLiteral("EiOle")); }), 3265);

    jet::TableDef td = db.CreateTableDef(QStringLiteral("Uusi"));
    jet::Field id = td.CreateField(QStringLiteral("Id"), jet::dbLong);
    id.setAttributes(jet::dbFixedField | jet::dbAutoIncrField);
    td.Fields().Append(id);
    jet::Field teksti = td.CreateField(QStringLiteral("Nimi"), jet::dbText);
    teksti.setAllowZeroLength(true);
    td.Fields().Append(teksti);
    EXPECT_EQ(virhe([&] { td.Fields().Append(td.CreateField(QStringLiteral("NIMI"), jet::dbMemo)); }), 3191);
    db.TableDefs().Append(td);
    EXPECT_EQ(virhe([&] { db.TableDefs().Append(td); }), 3367);

    jet::TableDef tyhja = db.CreateTableDef(QStringLiteral("Tyhjä"));
    EXPECT_EQ(virhe([&] { db.TableDefs().Append(tyhja); }), 3264);
    jet::TableDef sama = db.CreateTableDef(QStringLiteral("uusi"));
    sama.Fields().Append(sama.CreateField(QStringLiteral("x"), jet::dbDouble));
    EXPECT_EQ(virhe([&] { db.TableDefs().Append(sama); }), 3010);

    jet::Fields kentat = db.TableDefs()(QStringLiteral("Uusi")).Fields();
    ASSERT_EQ(kentat.Count(), 2);
    EXPECT_EQ(kentat(QStringLiteral("ID")).Attributes(), 49);
    EXPECT_EQ(kentat(QStringLiteral("Nimi")).Type(), jet::dbText);
    EXPECT_EQ(kentat(QStringLiteral("Nimi")).Size(), jet::defaultTextSize);
    EXPECT_EQ(kentat(QStringLiteral("Nimi")).Attributes(), jet::dbVariableField | jet::dbUpdatableField);

    // Counters are given on saving and read back into the set.
    Recordset rs = db.OpenRecordset(QStringLiteral("Uusi"));
    for (const char* n : {"eka", "toka"}) {
        rs.AddNew();
        rs(QStringLiteral("Nimi")) = QString::fromUtf8(n);
        EXPECT_EQ(virhe([&] { rs(QStringLiteral("Id")) = 5; }), 3164);
        rs.Update();
    }
    rs.MoveLast();
    EXPECT_EQ(rs(QStringLiteral("Id")).Value().toLong(), 2);
    EXPECT_EQ(rs(QStringLiteral("Id")).Attributes(), 49);
}

TEST_F(Tietokanta, ColumnsAreAddedToAndRenamedInExistingTables)
{
    asiakkaat();
    jet::TableDef td = db.TableDefs()(QStringLiteral("Asiakkaat"));
    td.Fields().Append(td.CreateField(QStringLiteral("kp-tili"), jet::dbText, 255));
    jet::Fields kentat = td.Fields();
    ASSERT_EQ(kentat.Count(), 7);
    EXPECT_EQ(kentat(6).Name(), QStringLiteral("kp-tili"));
    EXPECT_EQ(kentat(6).Size(), 255);

    kentat(QStringLiteral("summa")).setName(QStringLiteral("Summ"));
    EXPECT_EQ(td.Fields()(2).Name(), QStringLiteral("Summ"));
    Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs(QStringLiteral("Summ")).Value().toDouble(), 10.5);
    EXPECT_TRUE(rs(QStringLiteral("kp-tili")).Value().isNull());
    EXPECT_EQ(virhe([&] { rs(QStringLiteral("Summa")); }), 3265);
    EXPECT_EQ(virhe([&] { kentat(0).setType(jet::dbMemo); }), 3219);

    db.TableDefs().Delete(QStringLiteral("asiakkaat"));
    EXPECT_EQ(virhe([&] { db.OpenRecordset(QStringLiteral("Asiakkaat")); }), 3078);
}
