// Two users of the machine on one company folder with the sticky bit, as an
// office shares one: the other user's program (a child run as "nobody") is
// killed inside its save, and this user, with a user's rights, saves next.

#include "uusiyritystesti.h"

#include "platform/forms/seams.h"
#include "support/kayttajanoikeudet.h"
#include "support/keskenjaanyt.h"
#include "support/saumat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

using testtuki::laatikot;

// The variable that makes the child the other user.
constexpr char ToisenaKayttajana[] = "KOLVEK_TOISENA_KAYTTAJANA";
// Neither user's: the folder's owner may remove any file in it.
constexpr uid_t Kansionomistaja = testtuki::Nobody - 1;

class KeskenJaanytTallennus : public testtuki::UusiYritysTesti {
protected:
    void SetUp() override
    {
        // The child's part: the other user's save, killed before its commit.
        if (qEnvironmentVariableIsSet(ToisenaKayttajana)) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(testtuki::Nobody) != 0 || ::setuid(testtuki::Nobody) != 0)
                ::_exit(6);
            testtuki::kirjoitaJaKuole();
            ::_exit(7);
        }
        UusiYritysTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
        const QByteArray k = QFile::encodeName(yritysKansio());
        ASSERT_EQ(::chown(k.constData(), Kansionomistaja, Kansionomistaja), 0);
        ASSERT_EQ(::chmod(k.constData(), 01777), 0);
        jet::CloseAllDatabases();
        for (const QString& nimi : QDir(yritysKansio()).entryList(QDir::Files))
            ASSERT_EQ(::chmod(QFile::encodeName(yritysKansio() + nimi).constData(), 0666), 0);
    }

    QString journal() const { return laskutuskanta() + QStringLiteral("-journal"); }

    // The other user's save into the billing database, killed before its
    // commit: its journal, the other user's, is left beside it.
    void toisenTallennusKuolee()
    {
        qputenv(ToisenaKayttajana, "1");
        testtuki::jataKirjoitusKesken(
            laskutuskanta(), "CREATE TABLE Kesken (t TEXT);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                             "INSERT INTO Kesken SELECT hex(randomblob(500)) FROM n;");
        qunsetenv(ToisenaKayttajana);
        struct stat s = {};
        ASSERT_EQ(::stat(QFile::encodeName(journal()).constData(), &s), 0);
        ASSERT_EQ(s.st_uid, testtuki::Nobody);
    }

    long laskuja()
    {
        jet::Recordset rs = jet::OpenDatabase(laskutuskanta())
                                .OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        const long n = long(rs(0).Value().toDoubleOr(-1));
        rs.Close();
        return n;
    }
};

// This user's invoice typed in the window while the other user's save was
// killed: the save rolls the other user's write back, though the sticky
// bit keeps this user from removing its journal, and stores the invoice.
// Where this user may not write that journal (rw-r--r--), the save's one
// box names it, its owner and what to do, and the invoice stays in the
// window. Never the problem window.
TEST_F(KeskenJaanytTallennus, AnotherUsersSaveKilledInAStickyFolderLetsThisUsersSaveStoreOrTellWhoseFileStopsIt)
{
    // A user's rights: root's SQLite would take the journal as its own.
    const std::initializer_list<int> kayttajan = {CAP_FOWNER, CAP_CHOWN};
    for (const mode_t oikeudet : {mode_t(0666), mode_t(0644)}) {
        SCOPED_TRACE("the journal " + std::to_string(oikeudet));
        {
            const testtuki::KayttajanOikeudet kayttajana(kayttajan);
            avaaYritys("l");
            ASSERT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);
            ASSERT_EQ(laskuIkkunaan(), QStringLiteral("102"));
        }
        ASSERT_NO_FATAL_FAILURE(toisenTallennusKuolee());
        ASSERT_EQ(::chmod(QFile::encodeName(journal()).constData(), oikeudet), 0);
        {
            const testtuki::KayttajanOikeudet kayttajana(kayttajan);
            const QString kanta = QFileInfo(laskutuskanta()).canonicalFilePath();
            if (oikeudet == 0666)
                forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
            else
                forms::seams::expectMessage(
                    QStringLiteral("Tietokannan %1 kirjoitus jäi kesken (%1-journal), eikä tämä käyttäjä voi perua "
                                   "sitä: tiedosto %1-journal on toisen käyttäjän (nobody) tiedosto, eikä tällä "
                                   "käyttäjällä ole oikeutta kirjoittaa siihen. Kirjoitus perutaan, kun nobody avaa "
                                   "tietokannan; tiedoston omistaja tai ylläpitäjä voi myös antaa siihen "
                                   "kirjoitusoikeuden kaikille kansion käyttäjille.")
                        .arg(kanta));
            const qsizetype alku = forms::seams::shownBoxes().size();
            auto& lasku = forms::get<frmLasku>();
            lasku.mnuTiedostoTallenna->choose();
            QApplication::processEvents();
            EXPECT_EQ(laatikot(alku).size(), 1) << laatikot(alku).join(u'|').toStdString();
            EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                            << raportit[0].kuvaus.toStdString();
            raportit.clear();
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            if (oikeudet == 0666) {
                EXPECT_EQ(QFileInfo(journal()).size(), 0) << "the other user's journal emptied, not removed";
            } else {
                EXPECT_EQ(lasku.txtAsno->text(), QStringLiteral("102")) << "the invoice stays in the window";
                forms::seams::expectMessage(
                    QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen "
                                   "poistumista?"),
                    forms::vbNo);
            }
            VaihdaYritys();
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        }
        // Opened by its owner's rights: the other user's write is rolled
        // back, this user's one invoice stored.
        jet::CloseAllDatabases();
        EXPECT_EQ(laskuja(), 1);
        jet::CloseAllDatabases();
    }
}

} // namespace
