// Two users of the machine on one company folder both may write (0777), as
// an office shares one: the company's databases made by one user's program
// (a child run as "nobody", with its umask) and used through the windows
// by the other's, with a user's rights, not root's.

#include "uusiyritystesti.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/seams.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/lockfile.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shell/companies/frmYritykset.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/settings/frmRsPerustiedot.h"
#include "shell/settings/rsperustiedot.h"
#include "support/kayttajanoikeudet.h"
#include "support/saumat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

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


    // The folder the other user's, with the rights given (a sticky folder
    // keeps what is theirs from this user).
    static void toisenKansio(const QString& kansio, mode_t oikeudet)
    {
        const QByteArray nimi = QFile::encodeName(QDir::cleanPath(kansio));
        ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(nimi.constData(), oikeudet), 0);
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
            return testtuki::toisenKayttajanSanat(QStringLiteral("Tietokanta '") +
                                                  QFileInfo(tiedosto).canonicalFilePath());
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

// The program folder shared by the machine's users (0777, or 1777): the
// company list the other user's program left is rw-r--r-- under the umask
// 022, and this user's program passes it by to the next number, as one
// another program holds, and its list names the company; one left 0666 is
// written in place and stays the other user's. No box, no problem window.
TEST_F(ToisenKayttajanTiedostot, AnotherUsersCompanyListIsPassedByOrWrittenInPlaceAndTheListNamesTheCompany)
{
    const struct {
        const char* nimi;
        mode_t kansio;
        mode_t maski;
        int numero;
    } tapaukset[] = {
        {"rw-r--r-- in a sticky program folder", 01777, 022, 1},
        {"rw-r--r-- in a program folder every user may write", 0777, 022, 1},
        {"0666 in a sticky program folder", 01777, 0, 0},
        {"0666 in a program folder every user may write", 0777, 0, 0},
    };
    const auto luettelo = [this](int numero) {
        return ohjelmaKansio() + QStringLiteral("yrlu%1.tmp").arg(numero, 4, 10, QLatin1Char('0'));
    };
    YritystenJuuri = ohjelmaKansio();
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(ohjelmaKansio()));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        ASSERT_NO_FATAL_FAILURE(toisenKansio(ohjelmaKansio(), t.kansio));
        jet::CloseAllDatabases();
        for (int n = 0; n < 3; ++n)
            QFile::remove(luettelo(n));
        // The other user's program shows its list and ends.
        ASSERT_TRUE(testtuki::toisenaKayttajana(t.maski, [] {
            const QString tehty = fe_LuoYritysluettelo(fe_Yritykset(YritystenJuuri));
            se_VapautaYritysluettelo();
            jet::CloseAllDatabases();
            return tehty.endsWith(QStringLiteral("yrlu0000.tmp"));
        }));
        struct stat ennen {};
        ASSERT_EQ(::stat(QFile::encodeName(luettelo(0)).constData(), &ennen), 0);
        ASSERT_EQ(ennen.st_uid, testtuki::Nobody);
        ASSERT_EQ(ennen.st_mode & 0777, 0666 & ~t.maski);

        const qsizetype alku = forms::seams::shownBoxes().size();
        {
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            frmYritykset& f = forms::get<frmYritykset>();
            f.Show();
            EXPECT_EQ(f.dataNaytaYritykset->databaseName(), luettelo(t.numero));
            EXPECT_EQ(f.grdYritykset->approxCount(), 1);
            EXPECT_TRUE(f.cmdSiirryYritykseen->visible());
            forms::Unload(&f);
        }
        EXPECT_EQ(laatikot(alku), QStringList());
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        jet::CloseAllDatabases();
        // The list names the company.
        {
            jet::Recordset rs = jet::OpenDatabase(luettelo(t.numero))
                                    .OpenRecordset(QStringLiteral("Yritysluettelo"), jet::dbOpenSnapshot);
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs(QStringLiteral("Hakemisto")).Value().toStringOr(), QDir::cleanPath(yritysKansio()));
            rs.Close();
        }
        jet::CloseAllDatabases();
        // The other user's list still theirs.
        struct stat jalkeen {};
        ASSERT_EQ(::stat(QFile::encodeName(luettelo(0)).constData(), &jalkeen), 0);
        EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
        EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
        EXPECT_EQ(jalkeen.st_mode & 0777, 0666 & ~t.maski);
    }
    ::chmod(QFile::encodeName(QDir::cleanPath(ohjelmaKansio())).constData(), 0777);
}

// The ledger's settings file the other user's, rw-r--r--, in a sticky
// company folder or one every user may write: the launcher's settings
// window's OK tells in one box whose the file is and that the ledger goes
// on with the file's settings, and the ledger opens on them.
TEST_F(ToisenKayttajanTiedostot, TheLedgerGoesOnWithAnotherUsersSettingsFileAfterOneBox)
{
    const QString rsperus = yritysKansio() + QStringLiteral("rsperus.oma");
    const QString sanat = testtuki::toisenKayttajanSanat(QStringLiteral("Tiedosto '") + rsperus) +
                          QStringLiteral("\n\nMyyntireskontran perustietoja ei tallennettu: reskontra käyttää "
                                         "tiedoston perustietoja.");
    for (const mode_t kansio : {mode_t(01777), mode_t(0777)}) {
        SCOPED_TRACE("folder " + std::to_string(kansio));
        QFile::remove(rsperus);
        LuoOletusRsPerustiedot();
        {
            QStringList rivit = fe_AsetustiedostonRivit(rsperus);
            rivit.replaceInStrings(QStringLiteral("KORKOPROSENTTI = 10"), QStringLiteral("KORKOPROSENTTI = 12"));
            KorvaaTiedostoRiveilla(rsperus, rivit);
        }
        const QByteArray nimi = QFile::encodeName(rsperus);
        ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(nimi.constData(), 0644), 0);
        const QByteArray ennen = lueTiedosto(rsperus);
        ASSERT_NO_FATAL_FAILURE(toisenKansio(yritysKansio(), kansio));
        int painettu = 0;
        {
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            QString juuri = yritysKansio();
            juuri.chop(1);
            ASSERT_TRUE(fe_SiirryYritykseen(juuri, QStringLiteral("Kolvek Testi Oy")));
            forms::seams::setModalDriver(QStringLiteral("frmAvaaVuosi"), [](forms::Form& f) {
                auto& d = static_cast<frmAvaaVuosi&>(f);
                d.optReskontra->setValue(true);
                d.cmdOK->press();
            });
            forms::seams::setModalDriver(QStringLiteral("frmRsPerustiedot"), [&](forms::Form& f) {
                auto& d = static_cast<frmRsPerustiedot&>(f);
                d.txtKorkoprosentti->setText(QStringLiteral("99"));
                d.cmdOK->press();
                ++painettu;
                // The window that stayed would loop: the test leaves it.
                if (d.isLoaded() && d.visible())
                    forms::Unload(&d);
            });
            forms::seams::expectMessage(sanat);
            const qsizetype alku = forms::seams::shownBoxes().size();
            AvaaKausi(laskutuskanta());
            forms::seams::clearModalDriver(QStringLiteral("frmAvaaVuosi"));
            forms::seams::clearModalDriver(QStringLiteral("frmRsPerustiedot"));
            QApplication::processEvents();
            EXPECT_EQ(laatikot(alku), QStringList{sanat});
            EXPECT_EQ(painettu, 1);
            EXPECT_EQ(forms::findForm(QStringLiteral("frmRsPerustiedot")), nullptr) << "the window closed by its OK";
            EXPECT_NE(forms::findForm(QStringLiteral("frmAvoimetLaskut")), nullptr);
            EXPECT_EQ(RsPerustieto(QStringLiteral("KORKOPROSENTTI")), QStringLiteral("12"));
            EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
            EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                            << raportit[0].kuvaus.toStdString();
            raportit.clear();
            VaihdaYritys();
        }
        EXPECT_EQ(lueTiedosto(rsperus), ennen);
        struct stat s {};
        ASSERT_EQ(::stat(nimi.constData(), &s), 0);
        EXPECT_EQ(s.st_uid, testtuki::Nobody);
        ::chmod(QFile::encodeName(QDir::cleanPath(yritysKansio())).constData(), 0777);
    }
}

} // namespace
