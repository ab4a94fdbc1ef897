// The write hold of a road that copies a database file and renames a new
// one over it: another program's write waits, and afterwards meets the new
// file and is refused; it never lands in the file left behind, where it
// would be lost without a word.

#include "platform/jet/writehold.h"
#include "sql/sqltesti.h"
#include "support/toinenkirjoittaja.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <optional>
#include <thread>

using namespace sqltesti;
using testtuki::ToinenKirjoittaja;

namespace {

class Kirjoituspito : public SqlTesti {};

TEST_F(Kirjoituspito, AWriteThatWaitedForTheHoldIsRefusedOnceANewFileTookTheName)
{
    if (ToinenKirjoittaja::lapsena())
        return;
    const QString tiedosto = polku(QStringLiteral("asiakas.zoc"));
    const QString uusi = polku(QStringLiteral("asiakas.tmp"));
    for (const QString& t : {tiedosto, uusi})
        Connection::create(t, kieli)->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    ToinenKirjoittaja toinen;
    toinen.avaa(tiedosto, QStringLiteral("INSERT INTO T (Nimi) VALUES ('toinen')"));
    jet::WriteHold pito(tiedosto);
    // The copy of the old file's rows goes on under the hold.
    EXPECT_EQ(sqltesti::rivit(*Connection::open(tiedosto, false, true), QStringLiteral("SELECT Count(*) FROM T")),
              "0");

    toinen.aloitaKirjoitus(60000);
    ASSERT_EQ(toinen.vastaus(), QStringLiteral("odottaa"));
    ASSERT_EQ(std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(tiedosto).constData()), 0);
    pito.Release();

    EXPECT_EQ(toinen.tulos(), ToinenKirjoittaja::Korvattu);
    EXPECT_EQ(sqltesti::rivit(*Connection::open(tiedosto, false, true), QStringLiteral("SELECT Count(*) FROM T")),
              "0");
}

// Two programs renaming one card file at once: the second's hold waits for
// the first's, which puts a new file in place meanwhile. The hold it gets
// is on the file now under the name, so a third program's write into that
// one waits as well, and nothing it stores can fall between the second's
// copy and rename.
TEST_F(Kirjoituspito, AHoldThatWaitedWhileANewFileTookTheNameHoldsTheNewFile)
{
    if (ToinenKirjoittaja::lapsena())
        return;
    const QString tiedosto = polku(QStringLiteral("asiakas.zoc"));
    const QString uusi = polku(QStringLiteral("asiakas.tmp"));
    for (const QString& t : {tiedosto, uusi})
        Connection::create(t, kieli)->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    std::optional<jet::WriteHold> ensimmainen(std::in_place, tiedosto);
    std::optional<jet::WriteHold> toinen;
    std::thread odottaja([&] { toinen.emplace(tiedosto); });
    // The second hold has the old file open and waits for its lock.
    const QDeadlineTimer loppu(60000);
    while (jet::sql::holdOn(tiedosto).handles < 2 && !loppu.hasExpired())
        QThread::msleep(1);
    ASSERT_EQ(jet::sql::holdOn(tiedosto).handles, 2);
    ASSERT_EQ(std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(tiedosto).constData()), 0);
    ensimmainen.reset();
    odottaja.join();
    ASSERT_TRUE(toinen.has_value());

    ToinenKirjoittaja kolmas;
    kolmas.avaa(tiedosto, QStringLiteral("INSERT INTO T (Nimi) VALUES ('kolmas')"));
    EXPECT_EQ(kolmas.kirjoita(), ToinenKirjoittaja::Odotti);
    toinen.reset();
    EXPECT_EQ(kolmas.kirjoita(), ToinenKirjoittaja::Tallennettu);
}

} // namespace
