// The folder-tree copy into a backup folder two users of the machine share,
// holding the other user's earlier copy: each of the other user's files is
// written in place where this user may (a text, a database through the
// engine), so that it stays theirs with its rights; one this user may not
// write is named with its owner in one box and in loput.sh, and the files
// after it are copied. As root over the other user's copy and as the other
// user over root's, in a sticky folder and in one every user may write.

#include "shell/backup/hakemistokopio.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"
#include "support/kayttajanoikeudet.h"
#include "support/ohjelmatesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

class ToisenKayttajanVarmuuskopio : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        asetaYrityksenKansiot();
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(ohjelmaKansio()));
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(tilapaisKansio()));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("a.txt"), "uusi a\r\n");
        tietokanta(yritysKansio() + QStringLiteral("laskut.zeb"), QStringLiteral("uusi"));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "uusi perus\r\n");
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("suljettu.txt"), "uusi suljettu\r\n");
        // After the refused one in the order of the names' bytes.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("ö.txt"), "uusi ö\r\n");
        for (const QString& n : QDir(yritysKansio()).entryList(QDir::Files))
            ASSERT_EQ(::chmod(QFile::encodeName(yritysKansio() + n).constData(), 0644), 0);
    }

    static void tietokanta(const QString& polku, const QString& rivi)
    {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Nimi TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO Rivit (Nimi) VALUES ('") + rivi + QStringLiteral("')"));
        db.Close();
    }

    static QString rivi(const QString& polku)
    {
        jet::Database db = jet::OpenDatabase(polku, false, true);
        const QString r = db.OpenRecordset(QStringLiteral("Rivit"))(QStringLiteral("Nimi")).Value().toString();
        db.Close();
        return r;
    }

    static void omistajalle(const QString& polku, uid_t omistaja, mode_t oikeudet)
    {
        const QByteArray nimi = QFile::encodeName(polku);
        ASSERT_EQ(::chown(nimi.constData(), omistaja, omistaja), 0);
        ASSERT_EQ(::chmod(nimi.constData(), oikeudet), 0);
    }

    static struct stat tila(const QString& polku)
    {
        struct stat s {};
        ::lstat(QFile::encodeName(polku).constData(), &s);
        return s;
    }

    // The backup folder the other user's, with their earlier copy: two
    // files every user may write, one only they may.
    void toisenKopio(const QString& kohde, uid_t toinen, mode_t kansionOikeudet)
    {
        QDir().mkpath(kohde);
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(kohde));
        kirjoitaTiedosto(kohde + QStringLiteral("/a.txt"), "vanha a, pidempi kuin uusi\r\n");
        tietokanta(kohde + QStringLiteral("/laskut.zeb"), QStringLiteral("vanha"));
        kirjoitaTiedosto(kohde + QStringLiteral("/suljettu.txt"), "vanha suljettu\r\n");
        ASSERT_NO_FATAL_FAILURE(omistajalle(kohde + QStringLiteral("/a.txt"), toinen, 0666));
        ASSERT_NO_FATAL_FAILURE(omistajalle(kohde + QStringLiteral("/laskut.zeb"), toinen, 0666));
        ASSERT_NO_FATAL_FAILURE(omistajalle(kohde + QStringLiteral("/suljettu.txt"), toinen, 0644));
        ASSERT_NO_FATAL_FAILURE(omistajalle(kohde, toinen, kansionOikeudet));
    }

    // The copy as this user; true when it told the refused file, naming its
    // owner, in its one box and nothing in the problem window.
    bool kopioi(const QString& kohde, const QString& omistajanNimi)
    {
        LoputAvattu = 0;
        LoputTiedosto.clear();
        forms::seams::expectMessage(QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia"));
        se_LuoHaketKopTstot(yritysKansio().chopped(1), kohde, QString(), QString(), QString());
        const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
        return ruudut.size() == 1 && ruudut[0].prompt.contains(kohde + QStringLiteral("/suljettu.txt"))
               && ruudut[0].prompt.contains(QStringLiteral("(") + omistajanNimi + QStringLiteral(")"))
               && ruudut[0].prompt.contains(fe_LoputTiedostonPolku()) && raportit.isEmpty() && LoputAvattu == 1;
    }
};

struct Kerta {
    const char* nimi;
    mode_t kansio;
    bool toisena; // this user is "nobody", the earlier copy root's
};

} // namespace

TEST_F(ToisenKayttajanVarmuuskopio, EveryFileIsCopiedOrNamedAndTheOtherUsersFilesStayTheirs)
{
    const Kerta kerrat[] = {
        {"root over nobody's copy, sticky folder", 01777, false},
        {"root over nobody's copy, folder of every user", 0777, false},
        {"nobody over root's copy, sticky folder", 01777, true},
        {"nobody over root's copy, folder of every user", 0777, true},
    };
    int i = 0;
    for (const Kerta& k : kerrat) {
        SCOPED_TRACE(k.nimi);
        const QString kohde = tilapaisKansio() + QStringLiteral("varmuus%1/yritys").arg(++i);
        const uid_t toinen = k.toisena ? 0 : testtuki::Nobody;
        const uid_t mina = k.toisena ? testtuki::Nobody : 0;
        ASSERT_NO_FATAL_FAILURE(toisenKopio(kohde, toinen, k.kansio));
        QFile::remove(fe_LoputTiedostonPolku());
        jet::CloseAllDatabases();
        if (k.toisena) {
            // Another user's program has a private temporary folder of its own.
            const QString oma = tilapaisKansio() + QStringLiteral("nobody%1/").arg(i);
            QDir().mkpath(oma);
            ASSERT_NO_FATAL_FAILURE(omistajalle(oma, testtuki::Nobody, 0700));
            EXPECT_TRUE(testtuki::toisenaKayttajana(022, [&] {
                TilapaisKansio = oma;
                const bool kerrottu = kopioi(kohde, QStringLiteral("root"));
                jet::CloseAllDatabases();
                return kerrottu;
            }));
        } else {
            // No power over another user's file in a sticky folder, and a
            // journal SQLite makes stays this user's, as a user's own.
            testtuki::KayttajanOikeudet oikeudet({CAP_FOWNER, CAP_CHOWN});
            TilapaisKansio = tilapaisKansio();
            EXPECT_TRUE(kopioi(kohde, QStringLiteral("nobody")));
            jet::CloseAllDatabases();
        }
        forms::seams::reset();

        // Written in place: the other user's, with their rights.
        EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/a.txt")), QByteArray("uusi a\r\n"));
        EXPECT_EQ(tila(kohde + QStringLiteral("/a.txt")).st_uid, toinen);
        EXPECT_EQ(tila(kohde + QStringLiteral("/a.txt")).st_mode & 07777, 0666u);
        EXPECT_EQ(rivi(kohde + QStringLiteral("/laskut.zeb")), QStringLiteral("uusi"));
        EXPECT_EQ(tila(kohde + QStringLiteral("/laskut.zeb")).st_uid, toinen);
        EXPECT_EQ(tila(kohde + QStringLiteral("/laskut.zeb")).st_mode & 07777, 0666u);
        // The one this user may not write stays as it was, and is listed.
        EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/suljettu.txt")), QByteArray("vanha suljettu\r\n"));
        EXPECT_EQ(tila(kohde + QStringLiteral("/suljettu.txt")).st_uid, toinen);
        EXPECT_EQ(tila(kohde + QStringLiteral("/suljettu.txt")).st_mode & 07777, 0644u);
        // The rest copied, this user's new files.
        EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/perus.oma")), QByteArray("uusi perus\r\n"));
        EXPECT_EQ(tila(kohde + QStringLiteral("/perus.oma")).st_uid, mina);
        EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/ö.txt")), QByteArray("uusi ö\r\n"));
        // Nothing of the copy's own left beside them (the engine's journal
        // is the engine's).
        QStringList nimet = QDir(kohde).entryList(QDir::Files | QDir::Hidden | QDir::System);
        nimet.removeIf([](const QString& n) { return n.endsWith(QStringLiteral("-journal")); });
        EXPECT_EQ(nimet,
                  QStringList({QStringLiteral("a.txt"), QStringLiteral("laskut.zeb"), QStringLiteral("perus.oma"),
                               QStringLiteral("suljettu.txt"), QStringLiteral("ö.txt")}));
        const QStringList loput = QString::fromUtf8(lueTiedosto(fe_LoputTiedostonPolku())).split(u'\n');
        ASSERT_EQ(loput.size(), 7);
        EXPECT_TRUE(loput[4].startsWith(QStringLiteral("# Ei kopioitu: Tiedosto '") + kohde
                                        + QStringLiteral("/suljettu.txt' on toisen käyttäjän")))
            << loput[4].toStdString();
        EXPECT_EQ(loput[5], QStringLiteral("cp '") + yritysKansio() + QStringLiteral("suljettu.txt' '") + kohde
                                + QStringLiteral("/suljettu.txt'"));
    }
}

// The program folder's loput.sh another user's that this user may not
// write: the run goes on, and its box names what the script would have
// listed and why the script could not; the other user's script stays theirs.
TEST_F(ToisenKayttajanVarmuuskopio, AScriptThisUserMayNotWriteLeavesEveryFileNamedInTheBox)
{
    const QString kohde = tilapaisKansio() + QStringLiteral("varmuus/yritys");
    ASSERT_NO_FATAL_FAILURE(toisenKopio(kohde, testtuki::Nobody, 01777));
    const QString loput = kirjoitaTiedosto(fe_LoputTiedostonPolku(), "# toisen\n");
    ASSERT_NO_FATAL_FAILURE(omistajalle(loput, testtuki::Nobody, 0644));
    ASSERT_NO_FATAL_FAILURE(omistajalle(ohjelmaKansio(), 0, 01777));
    LoputAvattu = 0;
    LoputTiedosto.clear();
    forms::seams::expectMessage(QStringLiteral("Varmuuskopioon ei voitu kopioida seuraavia"));
    {
        testtuki::KayttajanOikeudet oikeudet({CAP_FOWNER, CAP_CHOWN});
        TilapaisKansio = tilapaisKansio();
        se_LuoHaketKopTstot(yritysKansio().chopped(1), kohde, QString(), QString(), QString());
        jet::CloseAllDatabases();
    }

    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 1);
    EXPECT_TRUE(ruudut[0].prompt.contains(kohde + QStringLiteral("/suljettu.txt' on toisen käyttäjän (nobody)")))
        << ruudut[0].prompt.toStdString();
    EXPECT_TRUE(ruudut[0].prompt.contains(QStringLiteral("Niitä ei voitu luetella tiedostoon ") + loput
                                          + QStringLiteral(": Tiedosto '") + loput))
        << ruudut[0].prompt.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(LoputAvattu, 0);
    EXPECT_EQ(lueTiedosto(loput), QByteArray("# toisen\n"));
    EXPECT_EQ(tila(loput).st_uid, testtuki::Nobody);
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/a.txt")), QByteArray("uusi a\r\n"));
    EXPECT_EQ(lueTiedosto(kohde + QStringLiteral("/ö.txt")), QByteArray("uusi ö\r\n"));
}
