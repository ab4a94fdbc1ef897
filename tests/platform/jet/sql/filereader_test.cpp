// Every road by which the runtime reads a file, run on a database file this
// program holds: the write transaction of a connection with a change not
// yet committed, or the write hold of a road that replaces the file. A
// descriptor of the program's own, once closed, would let go of every lock
// the program holds on the file, and another workstation would write into
// the held file (its rows then lost under the holder's commit, which fails
// with 3043). So another program must be refused in every row, as with no
// road run. Each road reads the file by its own name and through a link as
// the file the link names. A name that is no file (a named pipe, a folder)
// is refused at once on every road.

#include "platform/jet/sql/filereader.h"
#include "platform/jet/writehold.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"
#include "sqltesti.h"
#include "support/kayttajanoikeudet.h"
#include "support/keskenjaanyt.h"
#include "support/linkit.h"
#include "support/putki.h"
#include "support/toinenkirjoittaja.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace sqltesti;
using testtuki::ToinenKirjoittaja;

namespace {

class Tiedostonluku : public SqlTesti {
protected:
    // A database file with an empty table T (Nimi).
    QString uusiTiedosto()
    {
        const QString tiedosto = polku(QStringLiteral("jaettu%1.zeb").arg(++m_tiedostoja));
        auto c = Connection::create(tiedosto, kieli);
        c->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
        c->close();
        return tiedosto;
    }

    static QString nimet(const QString& tiedosto)
    {
        auto c = Connection::open(tiedosto, false, true);
        const QString n = sqltesti::rivit(*c, QStringLiteral("SELECT Nimi FROM T"));
        c->close();
        return n;
    }

    // The name a road is given for the file: its own, or a link to it in
    // another folder.
    using Nimi = testtuki::Linkkinimi;
    QString nimella(const QString& tiedosto, Nimi nimi) const
    {
        const QString oma = QFileInfo(tiedosto).fileName();
        return testtuki::linkkina(tiedosto, nimi, polku(QStringLiteral("linkit/")),
                                  oma + (nimi == Nimi::Linkki ? QStringLiteral(".linkki")
                                                                              : QStringLiteral(".ketju")));
    }

private:
    int m_tiedostoja = 0;
};

quint64 laite(const QString& polku)
{
    struct stat st {};
    return ::stat(QFile::encodeName(polku).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

const QString Toisen = QStringLiteral("INSERT INTO T (Nimi) VALUES ('toinen')");
const QByteArray Otsake("SQLite format 3");

TEST_F(Tiedostonluku, AFileTheProgramHoldsIsReadOnEveryRoadWithoutLettingAnotherProgramWrite)
{
    if (ToinenKirjoittaja::lapsena())
        return;
    // A move to another file system copies the file: a folder in memory,
    // where there is one apart from the test's.
    QTemporaryDir muistissa(QStringLiteral("/dev/shm/kolvek-XXXXXX"));
    const QString muuLevy = muistissa.isValid() && laite(muistissa.path()) != laite(tilapaisKansio())
                                ? muistissa.path() + QLatin1Char('/')
                                : QString();
    const QString kopio = polku(QStringLiteral("kopio.zeb"));

    const struct {
        const char* tie;
        bool siirtaa;   // moves the name it is given: a link as a link
        std::function<void(const QString&)> aja;
    } tiet[] = {
        {"none", false, [](const QString&) {}},
        {"readFileBytes", false, [](const QString& t) { EXPECT_EQ(vb::readFileBytes(t).left(6), "SQLite"); }},
        {"readFileBytes at a position", false,
         [](const QString& t) { EXPECT_EQ(vb::readFileBytes(t, 1, 6), "SQLite"); }},
        {"readLines", false, [](const QString& t) { EXPECT_FALSE(vb::readLines(t).isEmpty()); }},
        {"canOpenForRead", false, [](const QString& t) { EXPECT_TRUE(vb::canOpenForRead(t)); }},
        {"FileCopy", false, [&](const QString& t) { vb::FileCopy(t, kopio); }},
        {"copyFile", false, [&](const QString& t) { EXPECT_TRUE(vb::copyFile(t, kopio, false)); }},
        {"copyBytesInto", false,
         [&](const QString& t) {
             const std::unique_ptr<QIODevice> lahde = vb::openForReading(t);
             ASSERT_TRUE(lahde);
             QFile kohde(kopio);
             ASSERT_TRUE(kohde.open(QIODevice::WriteOnly | QIODevice::Truncate));
             vb::copyBytesInto(*lahde, kohde);
         }},
        {"Name to another file system", true,
         [&](const QString& t) { vb::Name(t, muuLevy + vb::namePart(t)); }},
        {"moveFile to another file system", true,
         [&](const QString& t) { EXPECT_TRUE(vb::moveFile(t, muuLevy + vb::namePart(t))); }},
    };

    ToinenKirjoittaja toinen;
    {
        SCOPED_TRACE("held by nobody");
        const QString tiedosto = uusiTiedosto();
        toinen.avaa(tiedosto, Toisen);
        EXPECT_EQ(toinen.kirjoita(), ToinenKirjoittaja::Tallennettu);
    }
    // Each road by the file's own name under both holds, and through a link
    // under one (the hold is the same whatever the name).
    const std::pair<Nimi, bool> tapaukset[] = {
        {Nimi::Oma, true}, {Nimi::Oma, false}, {Nimi::Linkki, true}, {Nimi::Ketju, false}};
    for (const auto& tie : tiet) {
        if (tie.siirtaa && muuLevy.isEmpty()) {
            std::printf("No other file system for \"%s\": not run.\n", tie.tie);
            continue;
        }
        for (const auto& [nimi, muutos] : tapaukset) {
            if (nimi != Nimi::Oma && (tie.siirtaa || std::strcmp(tie.tie, "none") == 0))
                continue;
            SCOPED_TRACE(std::string(tie.tie) + ", " + kuvaus(nimi) +
                         (muutos ? ", a write transaction" : ", a write hold"));
            QFile::remove(kopio);
            const QString tiedosto = uusiTiedosto();
            toinen.avaa(tiedosto, Toisen);
            Yhteys pitaja;
            std::optional<jet::WriteHold> pito;
            if (muutos) {
                pitaja = Connection::open(tiedosto);
                pitaja->begin();
                pitaja->execute(QStringLiteral("INSERT INTO T (Nimi) VALUES ('oma')"));
            } else {
                pito.emplace(tiedosto);
            }

            tie.aja(nimella(tiedosto, nimi));
            // A copy is of the file, not of the link.
            if (QFileInfo::exists(kopio)) {
                EXPECT_FALSE(QFileInfo(kopio).isSymLink());
                EXPECT_EQ(vb::readFileBytes(kopio, 1, Otsake.size()), Otsake);
            }

            EXPECT_EQ(toinen.kirjoita(), ToinenKirjoittaja::Odotti);
            if (muutos) {
                EXPECT_NO_THROW(pitaja->commit());
                pitaja->close();
            } else {
                pito->Release();
            }
            if (!tie.siirtaa) {
                EXPECT_EQ(nimet(tiedosto), muutos ? "oma" : "");
            }
        }
    }
}

// Read through SQLite's layer, a file is read whole whatever its size (the
// layer tells a file of one byte as empty).
TEST_F(Tiedostonluku, EveryFileIsReadWholeThroughTheDatabaseLayer)
{
    for (const qsizetype koko : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(100000)}) {
        SCOPED_TRACE(koko);
        QByteArray sisalto(koko, Qt::Uninitialized);
        for (qsizetype i = 0; i < koko; ++i)
            sisalto[i] = char('a' + i % 26);
        const QString tiedosto = kirjoitaTiedosto(polku(QStringLiteral("tavut%1").arg(koko)), sisalto);
        EXPECT_EQ(vb::readFileBytes(tiedosto), sisalto);
        EXPECT_EQ(vb::readFileBytes(tiedosto, 2, 3), sisalto.mid(1, 3));
        const std::unique_ptr<QIODevice> f = vb::openForReading(tiedosto);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->size(), koko);
    }
}

// What a call raised, as "<number> <text>"; "" when it raised nothing.
QString tulos(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return QString::number(e.number()) + u' ' + e.description();
    }
    return QString();
}

// A name there that is no file: a named pipe (opened for reading, it waits
// for a writer for good), a link to one, a folder. Every road that reads a
// file or opens a database refuses it at once and says what it is; a
// listing of files passes over the pipe.
TEST_F(Tiedostonluku, ANameThatIsNoFileIsRefusedAtOnceOnEveryRoad)
{
    testtuki::Putki putki(polku(QStringLiteral("putki.zeb")));
    ASSERT_TRUE(putki.tehty());
    const QString linkki = polku(QStringLiteral("linkki.zeb"));
    ASSERT_TRUE(QFile::link(putki.polku(), linkki));
    const QString kansio = polku(QStringLiteral("kansio.zeb"));
    ASSERT_TRUE(QDir().mkpath(kansio));
    const QString oikea = uusiTiedosto();
    ASSERT_TRUE(QFile::rename(oikea, polku(QStringLiteral("oikea.zeb"))));
    db->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    const QString kopio = polku(QStringLiteral("kopio.zeb"));

    const QString Torjuttu = QStringLiteral("torjuttu");
    const auto avattu = [&](bool auki) { return auki ? QStringLiteral("avattu") : Torjuttu; };
    const auto luku = [](const QString& t) { return QStringLiteral("75 Polun tai tiedoston käyttövirhe: '") + t + QStringLiteral("' ei ole tiedosto."); };
    const auto kanta = [](const QString& t) { return QStringLiteral("3055 '") + t + QStringLiteral("' ei ole tiedosto."); };
    const struct {
        const char* tie;
        std::function<QString(const QString&)> aja;
        std::function<QString(const QString&)> odotettu;
    } tiet[] = {
        {"openForReading", [&](const QString& t) { return avattu(vb::openForReading(t) != nullptr); },
         [&](const QString&) { return Torjuttu; }},
        {"openThroughSqlite", [&](const QString& t) { return avattu(jet::sql::openThroughSqlite(t) != nullptr); },
         [&](const QString&) { return Torjuttu; }},
        {"canOpenForRead", [&](const QString& t) { return avattu(vb::canOpenForRead(t)); },
         [&](const QString&) { return Torjuttu; }},
        {"isDatabaseFile", [&](const QString& t) { return avattu(jet::sql::isDatabaseFile(t)); },
         [&](const QString&) { return Torjuttu; }},
        {"readFileBytes", [](const QString& t) { return tulos([&] { vb::readFileBytes(t); }); }, luku},
        {"readFileBytes at a position", [](const QString& t) { return tulos([&] { vb::readFileBytes(t, 1, 6); }); },
         luku},
        {"readLines", [](const QString& t) { return tulos([&] { vb::readLines(t); }); }, luku},
        {"FileCopy", [&](const QString& t) { return tulos([&] { vb::FileCopy(t, kopio); }); }, luku},
        {"a connection", [](const QString& t) { return tulos([&] { Connection::open(t); }); }, kanta},
        {"a read-only connection", [](const QString& t) { return tulos([&] { Connection::open(t, false, true); }); },
         kanta},
        {"IN '<file>'",
         [&](const QString& t) {
             return tulos([&] { db->execute(QStringLiteral("INSERT INTO T (Nimi) SELECT Nimi FROM T IN '") + t + u'\''); });
         },
         kanta},
    };
    for (const QString& nimi : {putki.polku(), linkki, kansio}) {
        for (const auto& tie : tiet) {
            SCOPED_TRACE(std::string(tie.tie) + " on " + nimi.toStdString());
            EXPECT_EQ(tie.aja(nimi), tie.odotettu(nimi));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(kopio));
    EXPECT_EQ(vb::listFiles(polku(QStringLiteral("*.zeb"))), QStringList{QStringLiteral("oikea.zeb")});
    EXPECT_EQ(vb::listFiles(polku(QStringLiteral("*.zeb")), vb::vbDirectory),
              (QStringList{QStringLiteral("kansio.zeb"), QStringLiteral("oikea.zeb")}));
    EXPECT_EQ(putki.paastetyt(), 0) << "a road opened the pipe and waited for a writer";
}

// A database a killed program left in the middle of a write, its journal
// beside it: its copy is the database as last committed (the write rolled
// back first, as opening it does), or, where the write cannot be rolled
// back (no right to write the file), refused in words naming the file.
TEST_F(Tiedostonluku, ACopyOfADatabaseAKilledProgramLeftMidWriteIsWholeOrRefusedInWords)
{
    testtuki::kirjoitaJaKuole();
    const QString kopio = polku(QStringLiteral("kopio.zeb"));
    const struct {
        const char* tie;
        std::function<void(const QString&)> aja;
    } tiet[] = {
        {"FileCopy", [&](const QString& t) { vb::FileCopy(t, kopio); }},
        {"FileCopy onto a copy there", [&](const QString& t) {
             vb::writeFileBytes(kopio, "vanha kopio");
             vb::FileCopy(t, kopio);
         }},
    };
    for (const auto& tie : tiet) {
        SCOPED_TRACE(tie.tie);
        const QString kanta = polku(QStringLiteral("kesken.zeb"));
        testtuki::teeKeskenJaanytKanta(kanta);
        tie.aja(kanta);
        EXPECT_EQ(testtuki::keskenKopionRivit(kopio), QStringLiteral("ok 400/400"));
        // Rolled back where it lies, as its next opening would.
        EXPECT_FALSE(QFileInfo::exists(kanta + QStringLiteral("-journal")));
        EXPECT_EQ(testtuki::keskenKopionRivit(kanta), QStringLiteral("ok 400/400"));
        QFile::remove(kanta);
        QFile::remove(kopio);
    }

    // A file that may not be written: nothing can roll the write back.
    const QString kanta = polku(QStringLiteral("lukittu.zeb"));
    testtuki::teeKeskenJaanytKanta(kanta);
    ASSERT_TRUE(QFile::setPermissions(kanta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString virhe;
    {
        const testtuki::KayttajanOikeudet kayttajana;
        virhe = tulos([&] { vb::FileCopy(kanta, kopio); });
    }
    EXPECT_TRUE(virhe.startsWith(QStringLiteral("75 ")) && virhe.contains(kanta)
                && virhe.contains(QStringLiteral("kirjoitus jäi kesken"))
                && virhe.contains(QStringLiteral("ei ole kirjoitusoikeutta")))
        << virhe.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kopio));
    EXPECT_GT(QFileInfo(kanta + QStringLiteral("-journal")).size(), 0);
}

// A read-only connection cannot roll back a write a killed program left, so
// it would refuse every read of the file (3027). Its opening rolls the
// write back first, as a writing connection's first read does, and reads
// the database as last committed; where the file may not be written, the
// opening is refused in words naming the file and why, the journal kept.
TEST_F(Tiedostonluku, AReadOnlyConnectionReadsADatabaseAKilledProgramLeftMidWriteAsLastCommitted)
{
    testtuki::kirjoitaJaKuole();
    const auto luettu = [](Connection& c) {
        sqlite3_stmt* st = nullptr;
        QString tulos;
        if (sqlite3_prepare_v2(c.handle(), "SELECT count(*), sum(Teksti LIKE 'ennen%') FROM Rivit", -1, &st,
                               nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            tulos = QStringLiteral("%1/%2").arg(sqlite3_column_int(st, 1)).arg(sqlite3_column_int(st, 0));
        else
            tulos = QString::fromUtf8(sqlite3_errmsg(c.handle()));
        sqlite3_finalize(st);
        return tulos;
    };
    const QString kanta = polku(QStringLiteral("kesken.zeb"));
    testtuki::teeKeskenJaanytKanta(kanta);
    {
        const Yhteys c = Connection::open(kanta, false, true);
        EXPECT_EQ(luettu(*c), QStringLiteral("400/400"));
        c->close();
    }
    EXPECT_FALSE(QFileInfo::exists(kanta + QStringLiteral("-journal")));
    EXPECT_EQ(testtuki::keskenKopionRivit(kanta), QStringLiteral("ok 400/400"));

    const QString lukittu = polku(QStringLiteral("lukittu.zeb"));
    testtuki::teeKeskenJaanytKanta(lukittu);
    ASSERT_TRUE(QFile::setPermissions(lukittu, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString virhe;
    {
        const testtuki::KayttajanOikeudet kayttajana;
        virhe = tulos([&] { Connection::open(lukittu, false, true)->close(); });
    }
    EXPECT_TRUE(virhe.startsWith(QStringLiteral("3027 Tietokannan ") + lukittu + QStringLiteral(" kirjoitus jäi kesken"))
                && virhe.contains(QStringLiteral("ei ole kirjoitusoikeutta")))
        << virhe.toStdString();
    EXPECT_GT(QFileInfo(lukittu + QStringLiteral("-journal")).size(), 0);
}


// A write is underway beside a file only where SQLite would play its
// journal back (or a WAL is there): an empty journal, which the layer
// leaves where it may not remove another user's, and one whose header an
// exclusive connection zeroed are none, so the file is compacted and
// replaced as if no journal stood there.
TEST_F(Tiedostonluku, AWriteIsUnderwayOnlyWhereAJournalWouldBePlayedBack)
{
    testtuki::kirjoitaJaKuole();
    const QString kanta = polku(QStringLiteral("kesken.zeb"));
    testtuki::teeKeskenJaanytKanta(kanta);
    const QString journal = kanta + QStringLiteral("-journal");
    const QByteArray kuuma = lueTiedosto(journal);
    const struct {
        const char* miksi;
        QString nimi;
        QByteArray sisalto;
        bool kesken;
    } tapaukset[] = {
        {"no journal", {}, {}, false},
        {"an empty journal", journal, {}, false},
        {"a zeroed header", journal, QByteArray(kuuma.size(), '\0'), false},
        {"a hot journal", journal, kuuma, true},
        {"a write-ahead log", kanta + QStringLiteral("-wal"), {}, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        QFile::remove(journal);
        QFile::remove(kanta + QStringLiteral("-wal"));
        if (!t.nimi.isEmpty())
            kirjoitaTiedosto(t.nimi, t.sisalto);
        EXPECT_EQ(jet::sql::writeUnderway(kanta), t.kesken);
    }
}

// Another name of the database at its journal's name is never opened by the
// look: closing a descriptor of the database lets go of every lock the
// program's connections hold on it. It is taken as a write going on.
TEST_F(Tiedostonluku, TheDatabaseAtItsJournalsNameIsAWriteUnderwayAndItsLocksStay)
{
    const QString kanta = polku(QStringLiteral("linkattu.zeb"));
    const QByteArray nimi = QFile::encodeName(kanta);
    sqlite3* lukija = nullptr;
    ASSERT_EQ(sqlite3_open(nimi.constData(), &lukija), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lukija, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A read under way holds the database's shared lock.
    ASSERT_EQ(sqlite3_exec(lukija, "BEGIN; SELECT count(*) FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(::link(nimi.constData(), (nimi + "-journal").constData()), 0);

    EXPECT_TRUE(jet::sql::writeUnderway(kanta));

    ::unlink((nimi + "-journal").constData());
    // Asked of the OS by a child: the connections of one process share
    // their locks' count, which would not see a lock let go.
    const vb::EntryLook katse(nimi);
    ASSERT_GE(katse.fd(), 0);
    EXPECT_TRUE(vb::recordLockedByAnyone(katse.fd())) << "the reader's lock was let go";
    sqlite3_exec(lukija, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(lukija);
}

} // namespace
