#pragma once
// A database a killed program left in the middle of a write: its journal
// beside it (a hot one: no program holds the file) and, in the file, pages
// of the write that never committed. The write is done by this test
// program started again, which kills itself before its commit.

#include "support/lapsiohjelma.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

namespace testtuki {

inline constexpr char KeskenKanta[] = "KOLVEK_KESKEN_KANTA";
// The statements of the write, when other than the default below.
inline constexpr char KeskenLauseet[] = "KOLVEK_KESKEN_LAUSEET";

// The rows committed before the write: Rivit (Nro, Teksti), 400 rows of
// "ennen" and 200 characters.
inline constexpr int KeskenRivit = 400;

// The child's part, first in the test: when started so, it writes into the
// file without committing and is killed; else nothing.
inline void kirjoitaJaKuole()
{
    const QByteArray polku = qgetenv(KeskenKanta);
    if (polku.isEmpty())
        return;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(polku.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        ::_exit(3);
    QByteArray lauseet = qgetenv(KeskenLauseet);
    if (lauseet.isEmpty())
        lauseet = "UPDATE Rivit SET Teksti = 'jälkeen' || hex(randomblob(120));"
                  "DELETE FROM Rivit WHERE Nro % 3 = 0;"
                  "INSERT INTO Rivit (Teksti) SELECT 'uusi' || hex(randomblob(150)) FROM Rivit;";
    // A small cache: the write's pages go into the file before the commit.
    const QByteArray kirjoitus = "PRAGMA cache_size = 4; BEGIN;" + lauseet;
    const int rc = sqlite3_exec(h, kirjoitus.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ::_exit(4);
    ::kill(::getpid(), SIGKILL);
    ::_exit(5);
}

// The database at the path left in the middle of a write of the
// statements (by default those above, on the table Rivit): the child is
// this test started again, which runs kirjoitaJaKuole first.
inline void jataKirjoitusKesken(const QString& polku, const QByteArray& lauseet = {})
{
    QList<QPair<QString, QString>> ymparisto{{QString::fromLatin1(KeskenKanta), polku}};
    if (!lauseet.isEmpty())
        ymparisto.append({QString::fromLatin1(KeskenLauseet), QString::fromUtf8(lauseet)});
    const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), ymparisto);
    ASSERT_TRUE(lapsi->waitForFinished(120000));
    ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << lapsi->readAll().toStdString();
    ASSERT_GT(QFileInfo(polku + QStringLiteral("-journal")).size(), 0);
}

// Makes the file such a database; the child is this test started again.
inline void teeKeskenJaanytKanta(const QString& polku)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(polku).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    const QByteArray luonti = "PRAGMA page_size = 1024; PRAGMA journal_mode = DELETE;"
                              "CREATE TABLE Rivit (Nro INTEGER PRIMARY KEY, Teksti TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                              + QByteArray::number(KeskenRivit)
                              + ") INSERT INTO Rivit SELECT i, 'ennen' || hex(zeroblob(100)) FROM n;";
    EXPECT_EQ(sqlite3_exec(h, luonti.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    jataKirjoitusKesken(polku);
}

// What a copy holds: "ok 400/400" when it is whole and has the rows of
// before, else what its check and count say.
inline QString keskenKopionRivit(const QString& kopio)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(kopio).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return QStringLiteral("ei avaudu");
    }
    QString tulos;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        tulos = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        tulos = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT count(*), sum(Teksti LIKE 'ennen%') FROM Rivit", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        tulos += QStringLiteral(" %1/%2").arg(sqlite3_column_int(st, 1)).arg(sqlite3_column_int(st, 0));
    else
        tulos += QStringLiteral(" ") + QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return tulos;
}

} // namespace testtuki
