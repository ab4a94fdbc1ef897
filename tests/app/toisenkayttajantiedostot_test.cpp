// Two users of the machine on one company folder both may write (0777), as
// an office shares one: the company's databases made by one user's program
// (a child run as "nobody", with its umask) and used through the windows
// by the other's, with a user's rights, not root's.

#include "uusiyritystesti.h"

#include "platform/forms/seams.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shell/periods/kausiluettelo.h"
#include "support/kayttajanoikeudet.h"
#include "support/saumat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace kolvek;

namespace {

using testtuki::laatikot;

class ToisenKayttajanTiedostot : public testtuki::UusiYritysTesti {
protected:
    void SetUp() override
    {
        UusiYritysTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        testtuki::kaikkienKansio(yritysKansio());
    }

    QString loki() const { return yritysKansio() + QStringLiteral("vamuutos.log"); }
    QStringList kannat() const { return {laskutuskanta(), asiakaskortisto(), tuotekortisto(), loki()}; }

    // The company's databases made anew by the other user's program as the
    // program makes them: the card files and the billing database as the
    // new-company wizard does, the stock log at its first opening, the
    // cards typed in.
    bool toinenTekee(mode_t maski)
    {
        jet::CloseAllDatabases();
        for (const QString& k : kannat())
            QFile::remove(k);
        return testtuki::toisenaKayttajana(maski, [this] {
            for (const char* tila : {"asiakas", "tuote"}) {
                const QString avain = QString::fromLatin1(qstrcmp(tila, "asiakas") == 0 ? "ASIAKKAAT" : "TUOTTEET");
                if (!AsetaSanat(QString::fromLatin1(tila)) || !LuoUusiTietokanta(Perustieto(avain)))
                    return false;
            }
            if (!LuoSaveTietokanta(laskutuskanta()).value_or(false))
                return false;
            kortteja();
            vml_AlustaVarastonmuutoslokiNyt();
            jet::CloseAllDatabases();
            return raportit.isEmpty();
        });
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

// Made with the umask 0, every database is 0666 and the other user opens
// the period and stores an invoice as its maker would. Made rw-r--r-- (the
// umask 022), the other user is told at the period's opening, in a box for
// each database the opening writes (its compaction), once, naming it and
// its owner and who can give the right, and at the save in the save's box:
// nothing is stored, the invoice stays in the window. Never the problem
// window.
TEST_F(ToisenKayttajanTiedostot, AnotherUsersCompanyIsWrittenWhereItsFilesAllowElseToldWhoseTheyAre)
{
    for (const mode_t maski : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE("umask " + std::to_string(maski));
        ASSERT_TRUE(toinenTekee(maski));
        for (const QString& k : kannat()) {
            SCOPED_TRACE(k.toStdString());
            struct stat s = {};
            ASSERT_EQ(::stat(QFile::encodeName(k).constData(), &s), 0);
            EXPECT_EQ(s.st_uid, testtuki::Nobody);
            EXPECT_EQ(s.st_mode & 0777, 0666 & ~maski);
        }
        const auto omistaja = [](const QString& tiedosto) {
            return QStringLiteral("Tietokanta '") + QFileInfo(tiedosto).canonicalFilePath() +
                   QStringLiteral("' on toisen käyttäjän (nobody) tiedosto, eikä tällä käyttäjällä ole oikeutta "
                                  "kirjoittaa siihen. Tiedoston omistaja tai ylläpitäjä voi antaa kirjoitusoikeuden "
                                  "kaikille kansion käyttäjille.");
        };
        // The databases the opening compacts, each told once.
        const QStringList avattaessa =
            maski == 0 ? QStringList()
                       : QStringList{omistaja(asiakaskortisto()), omistaja(tuotekortisto()), omistaja(laskutuskanta())};
        const QByteArray ennen = lueTiedosto(laskutuskanta());
        {
            const testtuki::KayttajanOikeudet kayttajana;
            for (const QString& teksti : avattaessa)
                forms::seams::expectMessage(teksti);
            qsizetype alku = forms::seams::shownBoxes().size();
            avaaYritys("l");
            EXPECT_EQ(laatikot(alku), avattaessa);
            EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                            << raportit[0].kuvaus.toStdString();
            raportit.clear();
            ASSERT_NE(forms::findForm(QStringLiteral("frmLasku")), nullptr);

            ASSERT_EQ(laskuIkkunaan(), QStringLiteral("102"));
            if (maski == 0)
                forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
            else
                forms::seams::expectMessage(omistaja(laskutuskanta()) + QStringLiteral("\n\nLaskua ei tallennettu."));
            alku = forms::seams::shownBoxes().size();
            auto& lasku = forms::get<frmLasku>();
            lasku.mnuTiedostoTallenna->choose();
            QApplication::processEvents();
            EXPECT_EQ(laatikot(alku).size(), 1) << laatikot(alku).join(u'|').toStdString();
            EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                            << raportit[0].kuvaus.toStdString();
            raportit.clear();
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            if (maski != 0) {
                EXPECT_EQ(lasku.txtAsno->text(), QStringLiteral("102")) << "the invoice stays in the window";
                forms::seams::expectMessage(
                    QStringLiteral("Laskua ei ole tallennettu viimeisimpien muutosten jälkeen."), forms::vbNo);
            }
            VaihdaYritys();
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        }
        jet::CloseAllDatabases();
        if (maski != 0) {
            EXPECT_EQ(lueTiedosto(laskutuskanta()), ennen) << "nothing stored";
        }
        EXPECT_EQ(laskuja(), maski == 0 ? 1 : 0);
    }
}

} // namespace
