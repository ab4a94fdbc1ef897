// A database in a folder the machine's users share, with the sticky bit (an
// office's company folder): a write one user's program left when it was
// stopped is rolled back by any other user's, though the sticky bit lets no
// one but its maker remove the journal it left.

#include "daotesti.h"
#include "platform/jet/inplace.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "support/kayttajanoikeudet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <grp.h>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace daotesti;
using jet::Database;

namespace {

// Neither user's: the folder's owner may remove any file in it.
constexpr uid_t Kansionomistaja = testtuki::Nobody - 1;

constexpr int Rivit = 3;

class JaettuKansio : public DaoTesti {
protected:
    void SetUp() override
    {
        DaoTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        ASSERT_TRUE(QDir().mkpath(kansio()));
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(kansio()));
        const QByteArray k = QFile::encodeName(kansio());
        ASSERT_EQ(::chown(k.constData(), Kansionomistaja, Kansionomistaja), 0);
        ASSERT_EQ(::chmod(k.constData(), 01777), 0);
        db.Close();
    }

    QString kansio() const { return polku(QStringLiteral("yhteinen/")); }
    QString tiedosto() const { return kansio() + QStringLiteral("laskut.zeb"); }
    QString journal() const { return tiedosto() + QStringLiteral("-journal"); }

    // Whether the journal is one SQLite plays back: its first byte set
    // (it is written when the journal has reached the disk, before the
    // file itself is written).
    bool kuuma() const
    {
        QFile j(journal());
        char eka = 0;
        return j.open(QIODevice::ReadOnly) && j.read(&eka, 1) == 1 && eka != 0;
    }

    // This user's (root's) database every user may write, with its rows.
    void teeKanta(int riveja, int pituus = 10)
    {
        Database uusi = jet::CreateDatabase(tiedosto(), kieli);
        uusi.Execute(QStringLiteral("CREATE TABLE Laskut (Nro LONG, Teksti MEMO)"));
        jet::Transaction t(uusi);
        for (int i = 1; i <= riveja; ++i)
            uusi.Execute(QStringLiteral("INSERT INTO Laskut VALUES (?, ?)"),
                         {i, QString(pituus, QLatin1Char('v'))});
        t.Commit();
        uusi.Close();
        ASSERT_EQ(::chmod(QFile::encodeName(tiedosto()).constData(), 0666), 0);
    }

    // A save of this user's program killed inside its transaction, after
    // its pages went into the file: its journal is left beside it.
    void tallennusKuolee()
    {
        jet::CloseAllDatabases();
        const pid_t lapsi = ::fork();
        ASSERT_GE(lapsi, 0);
        if (lapsi == 0) {
            try {
                Database kanta = jet::OpenDatabase(tiedosto());
                // A small cache: the save's pages go into the file before
                // its commit.
                sqlite3_exec(kanta.connection()->handle(), "PRAGMA cache_size = 4", nullptr, nullptr, nullptr);
                kanta.BeginTrans();
                kanta.Execute(QStringLiteral("UPDATE Laskut SET Teksti = 'kesken'"));
                for (int i = 0; i < 200; ++i)
                    kanta.Execute(QStringLiteral("INSERT INTO Laskut VALUES (?, ?)"),
                                  {1000 + i, QString(300, QLatin1Char('k'))});
                // Killed with the database open, inside the transaction.
                ::kill(::getpid(), SIGKILL);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(3);
        }
        int tila = 0;
        while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(tila)) << "the save ended " << WEXITSTATUS(tila);
        ASSERT_GT(QFileInfo(journal()).size(), 0);
    }

    // The rows as "rows/of them as before", read by this user.
    QString rivit()
    {
        jet::CloseAllDatabases();
        Database kanta = jet::OpenDatabase(tiedosto(), false, true);
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT Count(*) AS n, Sum(IIf(Teksti = 'vvvvvvvvvv', 1, 0)) AS v FROM Laskut"));
        const QString tulos = rs(QStringLiteral("n")).Value().toStringOr(QString()) + QLatin1Char('/') +
                              rs(QStringLiteral("v")).Value().toStringOr(QString());
        kanta.Close();
        return tulos;
    }

    // What the other user's program met: "" when it went through, else the
    // error's number and words.
    QString toisenaKayttajana(const std::function<void()>& tyo)
    {
        jet::CloseAllDatabases();
        const QString tulos = kansio() + QStringLiteral("tulos.txt");
        QFile::remove(tulos);
        EXPECT_TRUE(testtuki::toisenaKayttajana(022, [&] {
            QString sanat;
            try {
                tyo();
            } catch (const vb::Error& e) {
                sanat = QString::number(e.number()) + QLatin1Char(' ') + e.description();
            }
            QFile f(tulos);
            return f.open(QIODevice::WriteOnly) && f.write(sanat.toUtf8()) >= 0;
        }));
        return QString::fromUtf8(lueTiedosto(tulos));
    }
};

} // namespace

// Another user's program stopped inside its save left its journal. Any
// user who may write the journal (0666, as the database's rights give it)
// rolls that write back, which the sticky bit keeps from removing it, and
// goes on: by a save, a read-only opening, a copy's look. One who may not
// (the journal rw-r--r--) is told in one error naming the journal, its
// owner and what to do, and is let in once the owner has opened the file.
TEST_F(JaettuKansio, AWriteAnotherUserLeftIsRolledBackByAnyUserOfTheFolder)
{
    const struct {
        const char* miksi;
        std::function<void(const QString&)> tee;
        int lisatyt;
        bool kopio;
    } tiet[] = {
        {"a save",
         [](const QString& t) {
             Database kanta = jet::OpenDatabase(t);
             jet::Transaction tapahtuma(kanta);
             kanta.Execute(QStringLiteral("INSERT INTO Laskut VALUES (99, 'toisen')"));
             tapahtuma.Commit();
             kanta.Close();
         },
         1, false},
        {"a read-only opening",
         [](const QString& t) {
             Database kanta = jet::OpenDatabase(t, false, true);
             kanta.OpenRecordset(QStringLiteral("Laskut")).MoveLast();
             kanta.Close();
         },
         0, false},
        {"a copy's look", [](const QString& t) { jet::sql::rollBackLeftWrite(t); }, 0, true},
    };
    for (const auto& tie : tiet) {
        for (const mode_t oikeudet : {mode_t(0666), mode_t(0644)}) {
            SCOPED_TRACE(std::string(tie.miksi) + ", the journal " + std::to_string(oikeudet));
            jet::CloseAllDatabases();
            QFile::remove(tiedosto());
            QFile::remove(journal());
            ASSERT_NO_FATAL_FAILURE(teeKanta(Rivit));
            ASSERT_NO_FATAL_FAILURE(tallennusKuolee());
            ASSERT_EQ(::chmod(QFile::encodeName(journal()).constData(), oikeudet), 0);
            const QString tulos = toisenaKayttajana([&] { tie.tee(tiedosto()); });
            if (oikeudet == 0666) {
                EXPECT_EQ(tulos, QString());
                EXPECT_EQ(QFileInfo(journal()).size(), 0) << "no hot journal is left";
                EXPECT_EQ(rivit(), QStringLiteral("%1/%2").arg(Rivit + tie.lisatyt).arg(Rivit));
                continue;
            }
            const QString kanta = QFileInfo(tiedosto()).canonicalFilePath();
            if (tie.kopio) {
                // The copy is refused in its own words, naming the file.
                EXPECT_TRUE(tulos.startsWith(QStringLiteral("75 ")) && tulos.contains(kanta + "-journal")) << tulos.toStdString();
            } else {
                EXPECT_EQ(tulos, QString::number(jet::sql::dbErrOtherUsersFile) +
                                     QStringLiteral(" Tietokannan %1 kirjoitus jäi kesken (%1-journal), eikä tämä "
                                                    "käyttäjä voi perua sitä: tiedosto %1-journal on toisen "
                                                    "käyttäjän (root) tiedosto, eikä tällä käyttäjällä ole "
                                                    "oikeutta kirjoittaa siihen. Kirjoitus perutaan, kun root avaa "
                                                    "tietokannan; tiedoston omistaja tai ylläpitäjä voi myös antaa "
                                                    "siihen kirjoitusoikeuden kaikille kansion käyttäjille.")
                                         .arg(kanta));
            }
            // The owner opens the database: the write is rolled back, and
            // the other user goes on.
            EXPECT_EQ(rivit(), QStringLiteral("%1/%1").arg(Rivit));
            EXPECT_EQ(toisenaKayttajana([&] { tie.tee(tiedosto()); }), QString());
            EXPECT_EQ(rivit(), QStringLiteral("%1/%2").arg(Rivit + tie.lisatyt).arg(Rivit));
        }
    }
}

// Another user's database written through the engine (a journal run's
// work file put into another user's file) and killed at moments the
// journal's growth chooses, 60 times: after every kill the owner opens it
// and writes it, and reads the content as the old or the new.
TEST_F(JaettuKansio, AnotherUsersDatabaseReplacedThroughTheEngineIsOpenedAndWrittenByItsOwnerAfterEveryKill)
{
    ASSERT_NO_FATAL_FAILURE(teeKanta(400, 1000));
    // The two contents put in by turns.
    QStringList lahteet;
    for (const int n : {300, 500}) {
        const QString lahde = polku(QStringLiteral("lahde%1.tmp").arg(n));
        Database kanta = jet::CreateDatabase(lahde, kieli);
        kanta.Execute(QStringLiteral("CREATE TABLE Laskut (Nro LONG, Teksti MEMO)"));
        jet::Transaction t(kanta);
        for (int i = 1; i <= n; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Laskut VALUES (?, ?)"), {i, QString(1000, QLatin1Char('u'))});
        t.Commit();
        kanta.Close();
        ASSERT_EQ(::chmod(QFile::encodeName(lahde).constData(), 0644), 0);
        lahteet << lahde;
    }
    const qint64 koko = QFileInfo(tiedosto()).size();
    int kesken = 0;
    for (int kierros = 0; kierros < 60; ++kierros) {
        SCOPED_TRACE("kill " + std::to_string(kierros));
        jet::CloseAllDatabases();
        const QString lahde = lahteet.at(kierros % 2);
        // Killed while the journal is written (once it holds this much), or
        // while the file itself is, its journal hot (after this many looks).
        const bool kirjoittaessa = kierros % 3 != 0;
        const qint64 raja = koko * (kierros % 12) / 12;
        const int katseita = (kierros % 4) * (kierros % 4) * 100;
        const pid_t lapsi = ::fork();
        ASSERT_GE(lapsi, 0);
        if (lapsi == 0) {
            int tulos = 3;
            if (::setgroups(0, nullptr) == 0 && ::setgid(testtuki::Nobody) == 0 && ::setuid(testtuki::Nobody) == 0) {
                try {
                    Database kohde = jet::OpenDatabase(tiedosto());
                    jet::ReplaceContent(kohde, lahde);
                    kohde.Close();
                    tulos = 0;
                } catch (...) {
                    tulos = 2;
                }
            }
            ::_exit(tulos);
        }
        int tila = 0;
        bool loppui = false;
        for (int katsottu = 0; !loppui;) {
            if (kirjoittaessa ? kuuma() && ++katsottu > katseita : QFileInfo(journal()).size() >= raja)
                break;
            loppui = ::waitpid(lapsi, &tila, WNOHANG) == lapsi;
        }
        if (!loppui) {
            ::kill(lapsi, SIGKILL);
            while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
            }
        }
        ASSERT_TRUE(WIFSIGNALED(tila) || WEXITSTATUS(tila) == 0) << "the replace ended " << WEXITSTATUS(tila);
        if (kuuma())
            ++kesken;
        // The owner, with a user's rights: no power to remove another
        // user's file in the sticky folder, nor to take it (root's SQLite
        // gives a journal it opens to the database's owner).
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
        const std::pair<int, QString> tulos = virheTeksti([&] {
            Database kanta = jet::OpenDatabase(tiedosto());
            kanta.Execute(QStringLiteral("UPDATE Laskut SET Nro = Nro WHERE Nro = 1"));
            jet::Recordset rs = kanta.OpenRecordset(QStringLiteral(
                "SELECT Count(*) AS n, Sum(IIf(Teksti LIKE 'v*', 1, 0)) AS v FROM Laskut"));
            const int n = rs(QStringLiteral("n")).Value().toInt();
            const int v = rs(QStringLiteral("v")).Value().toInt();
            EXPECT_TRUE((n == 400 && v == 400) || (n == 300 && v == 0) || (n == 500 && v == 0)) << n << " " << v;
            kanta.Close();
        });
        ASSERT_EQ(tulos, std::pair(0, QString()));
    }
    EXPECT_GT(kesken, 0) << "no kill left a hot journal";
}
