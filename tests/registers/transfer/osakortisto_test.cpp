// Saving the filtered set or a search result as a new card file of one
// table, named as typed.

#include "registers/transfer/osakortisto.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "platform/runtime/lockfile.h"
#include "support/kayttajanoikeudet.h"
#include "support/lukonodotus.h"
#include "support/odotusmerkki.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

// Exercises saving part of an open card file as a new file of one table, with queued answers in
// place of real dialogs. The tests queue a file and the expected prompt or message, call a save
// routine, and then read the new file, the recorded dialogs and raportit. The save runs its
// dialogs to the end inside the call, so the answers have to be queued before it. SetUp leaves a
// register of four cards whose table zzRajattu holds two of them, and the globals it sets tell the
// save which register is open.
class OsakortistonTallennus : public testtuki::KortistotilaTesti {
protected:
    QString rekisteri;

    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        paaikkuna();
        // The card file stands in a folder with an apostrophe: its path
        // reaches the statement only when quoted.
        const QString tehty = kortisto(QStringLiteral("asiakas"), 4);
        // QFile::rename makes no missing folder, so the folder must exist before the file is moved
        // into it.
        QDir().mkpath(yritysKansio() + QStringLiteral("D'Artagnan"));
        rekisteri = yritysKansio() + QStringLiteral("D'Artagnan/asiakkaat.zoc");
        QFile::rename(tehty, rekisteri);
        // The save takes no arguments. These globals stand in for a register opened through its
        // window.
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = rekisteri;
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        jet::Database db = jet::OpenDatabase(rekisteri);
        // The filtered set is filled by hand with the two even cards. A save that read Asiakkaat
        // instead would give four rows.
        db.Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero IN ('1002', '1004')"));
        db.Close();
    }

    QString kohde() const { return tilapaisKansio() + QStringLiteral("osa.zoc"); }
};

TEST_F(OsakortistonTallennus, TheFilteredSetBecomesTheOnlyTableOfTheNewFileAndReplacesAnOldOne)
{
    // The old file is plain text and no database, so the save passes only by replacing it, not by
    // adding a table to it.
    kirjoitaTiedosto(kohde(), QByteArray("vanha tiedosto"));
    forms::seams::nextFile(kohde());
    // The table name holds a space, so it works in a statement only inside brackets.
    forms::seams::expectInput(QStringLiteral("Minkänimisen taulun luon tietokantaan?"), QStringLiteral("Osa joukko"));
    TallennaToiseksiKortistoksiNyt();

    // The whole table list is compared: zzRajattu or another table carried over from the register
    // would fail here.
    EXPECT_EQ(taulut(kohde()), QStringList{QStringLiteral("Osa joukko")});
    EXPECT_EQ(rivit(kohde(), QStringLiteral("SELECT Nimi FROM [Osa joukko]")),
              (QStringList{QStringLiteral("Asiakas 2"), QStringLiteral("Asiakas 4")}));
    EXPECT_EQ(nimet(kohde(), QStringLiteral("Osa joukko")), nimet(rekisteri, QStringLiteral("Asiakkaat")));
    const auto d = forms::seams::dialogsShown().at(0);
    EXPECT_EQ(d.kind, QStringLiteral("save"));
    EXPECT_EQ(d.title, QStringLiteral("Minkänimiseksi tiedostoksi osakortisto tallennetaan?"));
    EXPECT_EQ(d.filter, QStringLiteral("asiakaskortisto (*.zoc)|*.zoc||"));
    EXPECT_EQ(d.flags, 6);
    const auto laatikko = forms::seams::shownBoxes().at(0);
    EXPECT_EQ(laatikko.title, QStringLiteral("Tallenna osakortisto toiseksi kortistoksi"));
    EXPECT_EQ(laatikko.defaultText, QStringLiteral("Asiakkaat"));
    // The new file is built under the target's name with .uusi added, and none may remain once the
    // save is done.
    EXPECT_FALSE(QFile::exists(kohde() + QStringLiteral(".uusi")));
}

// Another user's file at the name chosen, in a folder every user may
// write, sticky or not: one this user may write is written through the
// engine and stays theirs, for them to write; one this user may not write
// is told in one box naming its owner before the table's name is asked,
// and nothing is written.
TEST_F(OsakortistonTallennus, AnotherUsersFileAtTheNameStaysTheirsOrIsToldWhoseItIs)
{
    // Giving a file to another user with chown needs root, so the cases cannot be set up without
    // it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const QString kansio = yritysKansio() + QStringLiteral("jaettu/");
    ASSERT_TRUE(QDir().mkpath(kansio));
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(kansio));
    const QString osa = kansio + QStringLiteral("osa.zoc");
    const QByteArray nimi = QFile::encodeName(osa);
    // Each case pairs a folder mode with a file mode. 0666 has the bit S_IWOTH and 0644 lacks it,
    // so the first two cases must be written and the third refused.
    const struct {
        mode_t kansio;
        mode_t tiedosto;
    } tapaukset[] = {{01777, 0666}, {0777, 0666}, {0777, 0644}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.kansio) + " " + std::to_string(t.tiedosto));
        ASSERT_EQ(::chown(QFile::encodeName(QDir::cleanPath(kansio)).constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(QDir::cleanPath(kansio)).constData(), t.kansio), 0);
        // Every round starts from a new file, because the round before may have left the saved
        // table in it.
        QFile::remove(osa);
        // The old file is a real database with a table of its own, so that the refused case can
        // show Vanha still standing there.
        jet::Database vanha = jet::CreateDatabase(osa, JetKieliasetus);
        vanha.Execute(QStringLiteral("CREATE TABLE Vanha (x TEXT (5))"));
        vanha.Close();
        ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(nimi.constData(), t.tiedosto), 0);
        // The inode from before the save tells writing in place from a new file renamed over the
        // old one, which would have another inode.
        struct stat ennen {};
        ASSERT_EQ(::stat(nimi.constData(), &ennen), 0);
        const bool kirjoitetaan = (t.tiedosto & S_IWOTH) != 0;
        // Shown boxes add up over the rounds, so only those after this point are counted. Either
        // case shows exactly one.
        const qsizetype alku = forms::seams::shownBoxes().size();
        forms::seams::nextFile(osa);
        if (kirjoitetaan)
            forms::seams::expectInput(QStringLiteral("Minkänimisen taulun luon tietokantaan?"),
                                      QStringLiteral("Osa joukko"));
        else
            forms::seams::expectMessage(
                QStringLiteral("Tietokanta '") + QFileInfo(osa).canonicalFilePath() +
                QStringLiteral("' on toisen käyttäjän (") + vb::ownerName(testtuki::Nobody) +
                QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. Tiedoston omistaja "
                               "tai ylläpitäjä voi antaa kirjoitusoikeuden kaikille kansion käyttäjille."));
        {
            // A user gives no file away: root's engine would make its
            // journal the database owner's, which a sticky folder then
            // keeps from being removed.
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            TallennaToiseksiKortistoksiNyt();
        }
        // An expectation still pending would mean that the prompt or the message never came.
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_EQ(forms::seams::shownBoxes().size() - alku, 1);
        EXPECT_TRUE(raportit.isEmpty()) << raportit.lista().value(0).kuvaus.toStdString();
        raportit.clear();
        struct stat jalkeen {};
        ASSERT_EQ(::stat(nimi.constData(), &jalkeen), 0);
        EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
        EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
        EXPECT_EQ(jalkeen.st_mode & 07777, t.tiedosto);
        // The check runs as the other user, since root's own access would say nothing about the
        // owner's right to write.
        EXPECT_TRUE(testtuki::toisenaKayttajana(022, [&] { return ::access(nimi.constData(), W_OK) == 0; }));
        EXPECT_EQ(taulut(osa), QStringList{kirjoitetaan ? QStringLiteral("Osa joukko") : QStringLiteral("Vanha")});
        // Hidden files are listed too, so a journal or a half-built file left in the folder fails
        // the test.
        EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("osa.zoc")});
    }
}

TEST_F(OsakortistonTallennus, AnEmptyOrUnplainTableNameSavesNothing)
{
    struct Tapaus {
        QString nimi;
        QString viesti;
    };
    const QString kelpaamaton = QStringLiteral("Taulun nimessä ei saa olla merkkejä");
    // An empty name is answered with the plain notice of nothing saved. The other five hold a
    // bracket, a point, an exclamation mark or a tab, and get the message on forbidden characters.
    for (const Tapaus& t : {Tapaus{QString(), QStringLiteral("En tallentanut.")}, Tapaus{QStringLiteral("a]b"), kelpaamaton},
                            Tapaus{QStringLiteral("a[b"), kelpaamaton}, Tapaus{QStringLiteral("a.b"), kelpaamaton},
                            Tapaus{QStringLiteral("a!b"), kelpaamaton},
                            Tapaus{QStringLiteral("a") + QChar(9) + u'b', kelpaamaton}}) {
        forms::seams::nextFile(kohde());
        forms::seams::expectInput(QStringLiteral("Minkänimisen taulun luon tietokantaan?"), t.nimi);
        forms::seams::expectMessage(t.viesti);
        TallennaToiseksiKortistoksiNyt();
        // The file was already chosen when the name was asked, yet a refused name must not leave
        // even an empty file there.
        EXPECT_FALSE(QFile::exists(kohde())) << t.nimi.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(OsakortistonTallennus, ASearchResultIsSavedWithItsCondition)
{
    forms::seams::nextFile(kohde());
    forms::seams::expectInput(QStringLiteral("Minkänimisen taulun luon tietokantaan?"), QStringLiteral("Haetut"));
    // Of the four cards only Asiakas 3 ends in 3. It is not in zzRajattu, so the result shows that
    // the condition is put to the source table and not to the filtered set.
    TallennaHakutulosKortistoksi(QStringLiteral("[Nimi] LIKE '*3'"));
    EXPECT_EQ(taulut(kohde()), QStringList{QStringLiteral("Haetut")});
    EXPECT_EQ(rivit(kohde(), QStringLiteral("SELECT Numero FROM Haetut")), QStringList{QStringLiteral("1003")});
    EXPECT_EQ(forms::seams::dialogsShown().at(0).title, QStringLiteral("Tallenna hakutulos toiseksi kortistoksi"));
    EXPECT_EQ(forms::seams::shownBoxes().at(0).title, QStringLiteral("Tallenna hakutulos toiseksi kortistoksi"));
}

// Two workstations saving to one file at once: the second waits while the
// first builds its new file, and never removes it or puts it in place.
TEST_F(OsakortistonTallennus, TwoProgramsSavingToOneFileTakeTurnsOnItsNewFile)
{
    // This branch is the other program's part: it takes the lock on the path it was given, holds
    // it in pida and leaves the rest of the test to the first program.
    if (!testtuki::Lukonpitaja::lapsena().isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(testtuki::Lukonpitaja::lapsena());
        ASSERT_TRUE(lukko);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString uusi = kohde() + QStringLiteral(".uusi");
    kirjoitaTiedosto(uusi, "toisen työ");
    testtuki::Lukonpitaja toinen(uusi);
    // Without the lock already held the save would have nothing to wait for, and the test would
    // prove nothing.
    ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
    QByteArray odottaessa;
    forms::seams::nextFile(kohde());
    forms::seams::expectInput(QStringLiteral("Minkänimisen taulun luon tietokantaan?"), QStringLiteral("Osa"));
    {
        testtuki::OdotusMerkki odotus([&] {
            // The file is read before the lock is released. In the other order the save could
            // replace its content before it was seen.
            odottaessa = lueTiedosto(uusi);
            toinen.paasta();
        });
        TallennaToiseksiKortistoksiNyt();
    }
    toinen.loppuun();

    // Only the waiting callback fills odottaessa, so this also fails when the save never waited.
    EXPECT_EQ(odottaessa, QByteArray("toisen työ"));
    EXPECT_EQ(rivit(kohde(), QStringLiteral("SELECT Numero FROM Osa")),
              (QStringList{QStringLiteral("1002"), QStringLiteral("1004")}));
    EXPECT_FALSE(QFile::exists(uusi));
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
