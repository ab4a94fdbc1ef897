// A statement waiting for another program's lock shows the wait (naming
// the file) from its first moment to the lock taken or the wait given up,
// once, and no use of the same connection runs inside the wait.

#include "platform/jet/sql/lockwatch.h"

#include "../daotesti.h"
#include "../toinenohjelma.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/waitnotice.h"

#include <QFile>
#include <sqlite3.h>

using namespace daotesti;

namespace {

class Kirjuri : public vb::WaitNoticeHandler {
public:
    void show(const vb::WaitNotice*, const QString& caption) override { loki << caption; }
    void keepAlive() override
    {
        ++pidetty;
        if (kesken)
            kesken();
    }
    void hide(const vb::WaitNotice*) override { loki << QStringLiteral("ohi"); }

    QStringList loki;
    int pidetty = 0;
    std::function<void()> kesken;
};

class Lukonodotus : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        db.Execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
        db.Close();
        jet::CloseAllDatabases();
        vb::setWaitNoticeHandler(&kirjuri);
        vb::setWaitNoticeDelay(0);
    }
    void TearDown() override
    {
        vb::setWaitNoticeHandler(nullptr);
        vb::resetWaitNoticeDelay();
        jet::sql::Connection::setBusyTimeout(3000);
        DaoTesti::TearDown();
    }
    QString tiedosto() const { return polku(QStringLiteral("testi.tmp")); }
    QString lopetus() const { return polku(QStringLiteral("lopeta")); }

    Kirjuri kirjuri;
};

const QString Odotus = QStringLiteral("Odotetaan, että toinen työasema vapauttaa tiedoston testi.tmp…");

} // namespace

TEST_F(Lukonodotus, AWaitForAnotherProgramsLockIsShownOnceUntilTheLockIsTakenOrTheWaitGivenUp)
{
    const struct {
        const char* nimi;
        const char* tapa;     // how the other program holds the file
        bool paastaa;         // it lets go during the wait
    } tapaukset[] = {
        {"a write waits for another's write; it lets go", "kirjoittaa", true},
        {"an opening waits for another's exclusive use; it lets go", "yksin", true},
        {"a write waits for another's write past the wait", "kirjoittaa", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(lopetus());
        kirjuri.loki.clear();
        kirjuri.pidetty = 0;
        jet::sql::Connection::setBusyTimeout(t.paastaa ? 120000 : 2000);
        ToinenOhjelma toinen({QStringLiteral("pida"), tiedosto(), QString::fromLatin1(t.tapa), lopetus()});
        ASSERT_TRUE(toinen.odotaRivi(QStringLiteral("lukossa"))) << toinen.tuloste().toStdString();
        const bool yksin = QLatin1String(t.tapa) == QLatin1String("yksin");

        jet::Database oma;
        if (!yksin)
            oma = jet::OpenDatabase(tiedosto());
        int kaytto = -1;
        kirjuri.kesken = [&] {
            if (kaytto >= 0)
                return;
            // Inside the wait (a list painting): the connection that waits
            // is not used, another file is.
            kaytto = yksin ? 0 : virhe([&] { oma.OpenRecordset(QStringLiteral("T")); });
            // Another file's locks, taken and refused there, are no
            // concern of this wait.
            const QString muuPolku = polku(QStringLiteral("muu.tmp"));
            jet::Database muu = jet::CreateDatabase(muuPolku, kieli);
            muu.Execute(QStringLiteral("CREATE TABLE M (a LONG)"));
            muu.Close();
            sqlite3* haltija = nullptr;
            sqlite3* torjuttu = nullptr;
            const QByteArray nimi = QFile::encodeName(muuPolku);
            sqlite3_open_v2(nimi.constData(), &haltija, SQLITE_OPEN_READWRITE, nullptr);
            EXPECT_EQ(sqlite3_exec(haltija, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_open_v2(nimi.constData(), &torjuttu, SQLITE_OPEN_READWRITE, jet::sql::lockWatchVfs());
            EXPECT_EQ(sqlite3_exec(torjuttu, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                      SQLITE_BUSY);
            sqlite3_close(torjuttu);
            sqlite3_exec(haltija, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(haltija);
            if (t.paastaa) {
                QFile(lopetus()).open(QIODevice::WriteOnly);
                // Gone before the statement tries again: a program closing
                // lets go of its locks in steps, and with no delay before the
                // notice a retry between two steps would show a second wait.
                EXPECT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
            }
        };
        const int tulos = virhe([&] {
            if (yksin)
                oma = jet::OpenDatabase(tiedosto());
            oma.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES ('oma')"));
        });
        // Back as before by the time the statement returns.
        const QStringList nahty = kirjuri.loki;
        if (t.paastaa)
            EXPECT_EQ(tulos, 0);
        else
            EXPECT_TRUE(tulos == 3211 || tulos == 3212) << tulos;
        EXPECT_EQ(nahty, (QStringList{Odotus, QStringLiteral("ohi")}));
        EXPECT_GE(kirjuri.pidetty, 1);
        if (!yksin) {
            EXPECT_EQ(kaytto, 3212);
        }

        QFile(lopetus()).open(QIODevice::WriteOnly);
        EXPECT_TRUE(toinen.valmis()) << toinen.tuloste().toStdString();
        oma.Close();
        jet::CloseAllDatabases();
        QFile::remove(polku(QStringLiteral("muu.tmp")));
    }
    EXPECT_EQ(sarake(jet::OpenDatabase(tiedosto()).OpenRecordset(QStringLiteral("SELECT Nimi FROM T ORDER BY Nimi")),
                     QStringLiteral("Nimi")),
              (QStringList{"oma", "oma", "toinen", "toinen"}));
}

// A statement that meets no lock shows nothing, however long it runs.
TEST_F(Lukonodotus, AStatementThatMeetsNoLockShowsNothing)
{
    jet::Database oma = jet::OpenDatabase(tiedosto());
    for (int i = 0; i < 20; ++i)
        oma.Execute(QStringLiteral("INSERT INTO T (Nimi) VALUES ('oma')"));
    EXPECT_EQ(sarake(oma.OpenRecordset(QStringLiteral("T")), QStringLiteral("Nimi")).size(), 20);
    EXPECT_EQ(kirjuri.loki, QStringList());
}
