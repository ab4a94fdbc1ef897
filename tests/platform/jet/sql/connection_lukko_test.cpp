// A file this program is writing, opened or attached once more by another
// connection of the program: the check of its header must not let go of
// the write lock the first connection holds. The file's locks belong to the
// program, and closing any descriptor of the file gives them all up.

#include "../toinenohjelma.h"
#include "platform/jet/sql/errors.h"
#include "sqltesti.h"

#include <QFile>
#include <cstdio>

using namespace sqltesti;
using daotesti::ToinenOhjelma;

namespace {

class Kirjoituslukko : public SqlTesti {};

// Another program writes while the first connection's transaction is
// open: it must wait and give up (its busy wait, then the error).
TEST_F(Kirjoituslukko, OpeningOrAttachingAFileTheProgramIsWritingKeepsItsWriteLock)
{
    const QString jaettu = polku(QStringLiteral("jaettu.tmp"));
    {
        auto c = Connection::create(jaettu, kieli);
        c->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    }
    auto muu = Connection::create(polku(QStringLiteral("muu.tmp")), kieli);
    for (const bool liitetaan : {false, true}) {
        SCOPED_TRACE(liitetaan ? "liitetty" : "avattu");
        auto kirjoittaja = Connection::open(jaettu);
        kirjoittaja->begin();
        kirjoittaja->execute(QStringLiteral("INSERT INTO T VALUES ('oma')"));
        if (liitetaan) {
            EXPECT_EQ(sqltesti::rivit(*muu, QStringLiteral("SELECT Count(*) FROM T IN '") + jaettu + u'\''), "0");
            muu->detachIdle();
        } else {
            Connection::open(jaettu)->close();
        }
        ToinenOhjelma toinen({QStringLiteral("suorita"), jaettu, QStringLiteral("INSERT INTO T VALUES ('toinen')")});
        EXPECT_FALSE(toinen.valmis()) << "another program wrote into the transaction: "
                                      << toinen.tuloste().toStdString();
        kirjoittaja->commit();
        EXPECT_EQ(sqltesti::rivit(*kirjoittaja, QStringLiteral("SELECT Nimi FROM T")), "oma");
        kirjoittaja->execute(QStringLiteral("DELETE FROM T"));
    }
}

} // namespace

namespace {

// Another program put a new file under the name since this connection
// opened it (the field renaming of a card file): the write would go into
// the file left behind, and SQLite refuses it. The file is not read-only,
// and the words say what happened and what to do.
TEST_F(Kirjoituslukko, AWriteIntoAFileReplacedSinceItWasOpenedIsToldAsAReplacedFile)
{
    const QString tiedosto = polku(QStringLiteral("asiakas.zoc"));
    const QString uusi = polku(QStringLiteral("asiakas.uusi"));
    for (const QString& t : {tiedosto, uusi})
        Connection::create(t, kieli)->execute(QStringLiteral("CREATE TABLE T (Nimi TEXT (20))"));
    auto vanha = Connection::open(tiedosto);
    EXPECT_EQ(sqltesti::rivit(*vanha, QStringLiteral("SELECT Count(*) FROM T")), "0");
    ASSERT_EQ(std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(tiedosto).constData()), 0);

    try {
        vanha->execute(QStringLiteral("INSERT INTO T VALUES ('oma')"));
        ADD_FAILURE() << "the write went into the file left behind";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), jet::sql::dbErrFileReplaced);
        EXPECT_EQ(e.description(), QStringLiteral("Tietokanta '") + tiedosto
                                       + QStringLiteral("' on korvattu uudella tiedostolla sen jälkeen, kun tämä "
                                                        "ohjelma avasi sen, joten muutosta ei tallennettu. Sulje "
                                                        "kortisto tai tietokanta ja avaa se uudelleen."));
    }
    EXPECT_EQ(sqltesti::rivit(*Connection::open(tiedosto), QStringLiteral("SELECT Count(*) FROM T")), "0");
}

} // namespace
