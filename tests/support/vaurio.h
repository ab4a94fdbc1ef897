#pragma once
// Damaged and crafted database files for the tests of compaction and repair.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testtuki {

// Garbage over the file's last pages but one, where the rows written last are.
inline void turmeleLoppu(const QString& tiedosto)
{
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 koko = f.size();
    ASSERT_GT(koko, 8 * 4096);
    f.seek(koko - 3 * 4096);
    f.write(QByteArray(2 * 4096, '\xee'));
}

// Garbage over the first page of each b-tree of the schema whose `sarake`
// ("tbl_name" or "name") is `nimi`. No connection may hold the file.
inline void turmeleJuurisivut(const QString& tiedosto, const char* sarake, const QString& nimi)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                      "WHERE rootpage > 1 AND lower(") + sarake + ") = lower(?1)";
    ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr), SQLITE_OK);
    const QByteArray n = nimi.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    QList<QPair<qint64, qint64>> sivut;
    while (sqlite3_step(st) == SQLITE_ROW)
        sivut.append({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
    sqlite3_finalize(st);
    sqlite3_close(h);
    ASSERT_FALSE(sivut.isEmpty()) << nimi.toStdString();
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const auto& [sivu, koko] : sivut) {
        f.seek((sivu - 1) * koko);
        f.write(QByteArray(koko, '\xee'));
    }
}

// The table's rows and every index of it damaged: the file opens, and a
// read of the table finds it damaged.
inline void turmeleTaulu(const QString& tiedosto, const QString& taulu)
{
    turmeleJuurisivut(tiedosto, "tbl_name", taulu);
}

// One index damaged: the table reads by its other roads.
inline void turmeleIndeksi(const QString& tiedosto, const QString& indeksi)
{
    turmeleJuurisivut(tiedosto, "name", indeksi);
}

// Adds text to a table's stored definition, as a crafted file carries it.
inline void lisaaMaaritelmaan(const QString& tiedosto, const QString& taulu, const QString& lisays)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(h, "UPDATE sqlite_master SET sql = sql || ?1 WHERE name = ?2", -1, &st, nullptr),
              SQLITE_OK);
    const QByteArray l = lisays.toUtf8(), t = taulu.toUtf8();
    sqlite3_bind_text(st, 1, l.constData(), int(l.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(h), 1);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

} // namespace testtuki
