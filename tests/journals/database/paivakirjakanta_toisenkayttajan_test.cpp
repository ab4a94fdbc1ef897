// Two users of the machine on one company folder, as an office shares one:
// the file a command makes again at its name (a journal, a report, a list,
// a work database) is the other user's from their earlier run. The roads
// that build such a file aside and put it in place write the other user's
// file where this user may, so that it stays theirs and every user of the
// folder writes it as before; where this user may not, one box says whose
// it is and nothing is written.

#include "journals/database/frmRuudullePvk.h"
#include "journals/invoicing/frmLaskutusPvk.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/paivakirjatesti.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "journals/payments/suorituspaivakirja.h"
#include "payments/reports/ktlraportti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/levylle.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/periods/reskontrakorjaus.h"
#include "support/kayttajanoikeudet.h"
#include "support/saumat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;

namespace {

class frmTallennus : public forms::Form {
public:
    forms::CommonDialog* CommonDialog1;
    frmTallennus() : Form(QStringLiteral("frmTallennus"))
    {
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    }
};

class ToisenKayttajanTiedosto : public testtuki::PaivakirjaTesti {
protected:
    void SetUp() override
    {
        PaivakirjaTesti::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user is played by root only";
        ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
        erittely(QStringLiteral("1001"), QStringLiteral("15.3.2005"), QStringLiteral("1"), 100, 24);
        lisaa(QStringLiteral("Reskontra"),
              {{QStringLiteral("Suorituksen tositenumero"), QStringLiteral("1")},
               {QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("10.3.2005")},
               {QStringLiteral("Laskunnumero"), QStringLiteral("1001")},
               {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
               {QStringLiteral("Suorituksen istunto"), QStringLiteral("S1")},
               {QStringLiteral("Pankkitili"), QStringLiteral("1910")},
               {QStringLiteral("Viimeisin suoritus mk"), 124.0},
               {QStringLiteral("Suoritusta mk"), 124.0}});
    }

    // The folder the other user's with its rights, and at the name their
    // earlier file: a database with a table of its own (beside a journal's
    // table, where the name is a journal's), or a text.
    void toisenTiedosto(const QString& tiedosto, const char* taulu, mode_t kansionOikeudet, mode_t oikeudet)
    {
        const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
        ASSERT_EQ(::chown(kansio.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(kansio.constData(), kansionOikeudet), 0);
        QFile::remove(tiedosto);
        if (taulu) {
            jet::Database k = jet::CreateDatabase(tiedosto, JetKieliasetus);
            k.Execute(QStringLiteral("CREATE TABLE Vanha (x TEXT (5))"));
            if (*taulu)
                k.Execute(fe_PaivakirjanLuontilause(QString::fromUtf8(taulu)));
            k.Close();
        } else {
            kirjoitaTiedosto(tiedosto, "vanha\r\n");
        }
        const QByteArray nimi = QFile::encodeName(tiedosto);
        ASSERT_EQ(::chown(nimi.constData(), testtuki::Nobody, testtuki::Nobody), 0);
        ASSERT_EQ(::chmod(nimi.constData(), oikeudet), 0);
    }

    // Each name of the folder with its size and change time, the dialogs'
    // own settings files left out (their "&OK" stores them before a run).
    QMap<QString, QString> kansionTila() const
    {
        QMap<QString, QString> tila;
        const QStringList nimet =
            QDir(yritysKansio()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& n : nimet) {
            if (n.endsWith(QStringLiteral(".oma")))
                continue;
            struct stat s {};
            ::lstat(QFile::encodeName(yritysKansio() + n).constData(), &s);
            tila.insert(n, QStringLiteral("%1 %2.%3").arg(s.st_size).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec));
        }
        return tila;
    }

    static QStringList taulut(const QString& tiedosto)
    {
        jet::Database k = jet::OpenDatabase(tiedosto, false, true);
        QStringList nimet;
        const jet::TableDefs t = k.TableDefs();
        for (int i = 0; i < t.Count(); ++i)
            nimet << t.Item(i).Name();
        k.Close();
        return nimet;
    }

    void laskutuspaivakirja(const QString& tiedosto)
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [tiedosto](forms::Form& f) {
            auto& d = static_cast<frmLaskutusPvk&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
            d.txtEkaTosno->setText(QStringLiteral("7"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            d.txtAMNtili(0)->setText(QStringLiteral("3000"));
            d.txtMAtili(0)->setText(QStringLiteral("2939"));
            d.optTapaALVlaskukohtaisesti->setValue(true);
            d.txtPolku->setText(tiedosto);
            d.cmdOK->press();
        });
        ruudulta();
        LaskutuspaivakirjaNyt();
    }

    void suorituspaivakirja(const QString& tiedosto)
    {
        forms::seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [tiedosto](forms::Form& f) {
            auto& d = static_cast<frmSuoritusPvk&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
            d.txtMyyntisaamiset->setText(QStringLiteral("1500"));
            d.txtSaadutEnnakot->setText(QStringLiteral("2600"));
            d.txtTositelaji->setText(QStringLiteral("SU"));
            d.txtPolku->setText(tiedosto);
            d.cmdOK->press();
        });
        ruudulta();
        SuorituspaivakirjaNyt();
    }

    static void ruudulta()
    {
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"), [](forms::Form& f) {
            static_cast<frmRuudullePvk&>(f).cmdPoistu->press();
        });
    }

    jet::Recordset laskut()
    {
        return kanta.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM [ALV-erittely]"), jet::dbOpenSnapshot);
    }
    static forms::CommonDialog& dialogi() { return *forms::get<frmTallennus>().CommonDialog1; }
};

// A road: the name it makes again, the journal table of a database there
// ("" for a work database, none for a text), and the command as the user
// gives it.
struct Tie {
    const char* nimi;
    const char* tiedosto;
    const char* taulu;
    std::function<void(const QString&)> aja;
    // Moves the company's journal numbering on after the dialog's "&OK"
    // stored the first number typed, 7.
    bool numeroi = false;
};

// Each road × the other user's file this user may write, in a sticky
// folder and in a folder every user may write, and one this user may not
// write: written in place, or refused in one box naming its owner, and
// either way still the other user's to write.
TEST_F(ToisenKayttajanTiedosto, EachRoadWritesAnotherUsersFileInPlaceOrTellsWhoseItIsAndWritesNothing)
{
    const auto testina = [](const std::function<void()>& runko) {
        suojattu(0, "testi", "tie", OsoitinEnnallaan, runko);
    };
    const std::vector<Tie> tiet = {
        {"the invoicing journal", "_siirto.zam", "pvk01_laskutuspäiväkirja",
         [this](const QString& p) { laskutuspaivakirja(p); }, true},
        {"the payment journal", "_siirto2.zam", "pvk01_suorituspäiväkirja",
         [this](const QString& p) { suorituspaivakirja(p); }},
        {"a report to a text file", "raportti.txt", nullptr,
         [this](const QString& p) {
             jet::Recordset rs = laskut();
             QString leveydet, koodit;
             forms::seams::nextFile(p);
             se_RsLevylleTxt(dialogi(), rs, QStringLiteral("Laskut"), {}, {}, {}, leveydet, koodit);
         }},
        {"the CSV transfer file", "siirto.csv", nullptr,
         [this](const QString& p) {
             jet::Recordset rs = laskut();
             forms::seams::nextFile(p);
             se_RsLevylleCsv(dialogi(), rs);
         }},
        {"a list file", "lista.txt", nullptr,
         [this](const QString& p) {
             jet::Recordset rs = laskut();
             LuetteloLevylle(p, {}, rs, {QStringLiteral("Lasku")}, {10}, {0}, {0}, 1);
         }},
        {"a work database at its fixed name", "ktlapudb.tmp", "",
         [testina](const QString& p) {
             testina([&] {
                 se_TeeTyokantaPaikalleen(p, [](jet::Database& k) {
                     k.Execute(QStringLiteral("CREATE TABLE Uusi (x TEXT (5))"));
                 });
             });
         }},
        {"the ledger repair's report", "~reskvir.tmp", nullptr,
         [testina](const QString&) {
             testina([] {
                 se_ReskvirRaportilla(QStringLiteral("varattu"), [](const QString& raportti) {
                     vb::writeFileBytes(raportti, "1001: korjattu\r\n");
                     return 1;
                 });
             });
         }},
        {"a file the runtime makes new at its name", "loput.sh", nullptr,
         [testina](const QString& p) {
             testina([&] { vb::replaceWithNewFile(p, "uusi 1001\n"); });
         }},
    };
    for (const Tie& tie : tiet) {
        for (const testtuki::ToisenTiedosto& t : testtuki::ToisenTiedostot) {
            SCOPED_TRACE(std::string(tie.nimi) + ", " + t.nimi);
            const QString tiedosto = yritysKansio() + QString::fromLatin1(tie.tiedosto);
            ASSERT_NO_FATAL_FAILURE(toisenTiedosto(tiedosto, tie.taulu, t.kansio, t.tiedosto));
            const bool kirjoitetaan = (t.tiedosto & S_IWOTH) != 0;
            struct stat ennen {};
            ASSERT_EQ(::stat(QFile::encodeName(tiedosto).constData(), &ennen), 0);
            const QMap<QString, QString> kansioEnnen = kansionTila();
            const bool tietokanta = tie.taulu != nullptr;
            const QStringList taulutEnnen = tietokanta ? taulut(tiedosto) : QStringList();
            const QString sanat = testtuki::toisenKayttajanSanat(
                tietokanta ? QStringLiteral("Tietokanta '") + QFileInfo(tiedosto).canonicalFilePath()
                           : QStringLiteral("Tiedosto '") + tiedosto);
            if (!kirjoitetaan)
                forms::seams::expectMessage(sanat);
            const qsizetype alku = forms::seams::shownBoxes().size();
            {
                // Neither may a user give a file away: root's engine would
                // make its journal the database owner's, which a sticky
                // folder then keeps it from removing.
                const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
                tie.aja(tiedosto);
            }
            EXPECT_EQ(testtuki::laatikot(alku), kirjoitetaan ? QStringList() : QStringList{sanat});
            EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                            << raportit[0].kuvaus.toStdString();
            raportit.clear();

            // Still the other user's file, with its rights, for them to write.
            struct stat jalkeen {};
            ASSERT_EQ(::stat(QFile::encodeName(tiedosto).constData(), &jalkeen), 0);
            EXPECT_EQ(jalkeen.st_ino, ennen.st_ino) << "written in place";
            EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
            EXPECT_EQ(jalkeen.st_mode & 07777, t.tiedosto);
            const QByteArray nimi = QFile::encodeName(tiedosto);
            EXPECT_TRUE(testtuki::toisenaKayttajana(022, [&] { return ::access(nimi.constData(), W_OK) == 0; }));

            if (kirjoitetaan) {
                if (tietokanta) {
                    EXPECT_FALSE(taulut(tiedosto).contains(QStringLiteral("Vanha")))
                        << taulut(tiedosto).join(u' ').toStdString();
                } else {
                    EXPECT_TRUE(lueTiedosto(tiedosto).contains("1001")) << lueTiedosto(tiedosto).constData();
                }
                // Nothing left beside it.
                EXPECT_EQ(kansionTila().keys(), kansioEnnen.keys());
            } else {
                EXPECT_EQ(kansionTila(), kansioEnnen) << "nothing written";
                if (tietokanta)
                    EXPECT_EQ(taulut(tiedosto), taulutEnnen);
                else
                    EXPECT_EQ(lueTiedosto(tiedosto), QByteArray("vanha\r\n"));
            }
            // The numbering moved on by the run, or as the dialog's "&OK"
            // stored it.
            if (tie.numeroi) {
                EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), {}, QStringLiteral("txtEkaTosno")),
                          QString::fromLatin1(kirjoitetaan ? "8" : "7"));
            }
        }
    }
}

// The ledger repair that finds nothing takes an earlier run's report away:
// the other user's stays theirs, emptied in place, so that no old report
// reads as this run's, and the repair's own box is all the user sees.
TEST_F(ToisenKayttajanTiedosto, ARepairThatFindsNothingEmptiesAnotherUsersReportInPlace)
{
    const QString raportti = yritysKansio() + QStringLiteral("~reskvir.tmp");
    for (const mode_t kansio : {mode_t(01777), mode_t(0777)}) {
        SCOPED_TRACE("folder " + std::to_string(kansio));
        ASSERT_NO_FATAL_FAILURE(toisenTiedosto(raportti, nullptr, kansio, 0666));
        struct stat ennen {};
        ASSERT_EQ(::stat(QFile::encodeName(raportti).constData(), &ennen), 0);
        forms::seams::expectMessage(QStringLiteral("Virheitä ei löytynyt."));
        const qsizetype alku = forms::seams::shownBoxes().size();
        {
            const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            suojattu(0, "testi", "tie", OsoitinEnnallaan, [] {
                se_ReskvirRaportilla(QStringLiteral("varattu"), [](const QString&) { return 0; });
            });
        }
        EXPECT_EQ(testtuki::laatikot(alku), QStringList{QStringLiteral("Virheitä ei löytynyt.")});
        EXPECT_TRUE(raportit.isEmpty()) << testtuki::raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        struct stat jalkeen {};
        ASSERT_EQ(::stat(QFile::encodeName(raportti).constData(), &jalkeen), 0);
        EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);
        EXPECT_EQ(jalkeen.st_uid, testtuki::Nobody);
        EXPECT_EQ(jalkeen.st_mode & 07777, mode_t(0666));
        EXPECT_EQ(lueTiedosto(raportti), QByteArray());
    }
}

} // namespace
