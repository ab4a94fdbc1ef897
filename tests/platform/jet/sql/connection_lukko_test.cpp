// A file this program is writing, opened or attached once more by another
// connection of the program: the check of its header must not let go of
// the write lock the first connection holds. The file's locks belong to the
// program, and closing any descriptor of the file gives them all up.

#include "../toinenohjelma.h"
#include "sqltesti.h"

#include <QFile>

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
