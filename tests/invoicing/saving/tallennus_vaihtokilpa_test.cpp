// Saves of two programs on one company folder while another process swaps
// a hard link to the billing database and a file of its own in and out at
// the counters' lock names, as a hostile or broken program of the office
// could: no lock ever opens the database, so its lock holds through every
// counter write and the file stays whole.

#include "invoicing/saving/tallennus.h"

#include "invoicing/database/laskutuskanta.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kaksiohjelmaa.h"
#include "support/kyselyt.h"
#include "tallennustesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kolvek;
using namespace testtuki;

namespace {

class Vaihtokilpa : public TallennusTesti {
protected:
    void TearDown() override
    {
        se_AsetaKirjoituksenValivaihe(nullptr);
        TallennusTesti::TearDown();
    }
};

// Whether another process meets this one's write lock on the database
// (SQLite's reserved byte, held from a write transaction's start to its
// end): a lock once let go by a descriptor closed never comes back within
// the transaction.
bool kantaLukossa(const QByteArray& kanta)
{
    const pid_t oma = ::getpid();
    const pid_t lapsi = ::fork();
    if (lapsi < 0)
        return false;
    if (lapsi == 0) {
        const int k = ::open(kanta.constData(), O_RDONLY | O_CLOEXEC);
        struct flock varattu = {};
        varattu.l_type = F_WRLCK;
        varattu.l_whence = SEEK_SET;
        varattu.l_start = 0x40000001;
        varattu.l_len = 1;
        _exit(k >= 0 && ::fcntl(k, F_GETLK, &varattu) == 0 && varattu.l_type != F_UNLCK && varattu.l_pid == oma ? 0
                                                                                                                  : 1);
    }
    int tila = 0;
    return ::waitpid(lapsi, &tila, 0) == lapsi && WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
}

// A process doing the step over and over until killed, or until this one
// ends.
pid_t toistaja(const std::function<void()>& askel)
{
    const pid_t lapsi = ::fork();
    if (lapsi != 0)
        return lapsi;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;)
        askel();
}

void lopeta(pid_t lapsi)
{
    ::kill(lapsi, SIGKILL);
    ::waitpid(lapsi, nullptr, 0);
}

// Puts a new hard link to the database and a new file of its own at each
// of the lock names in turn, until killed.
pid_t vaihtaja(const QString& kansio, const QByteArray& kanta, const QStringList& lukot)
{
    QList<QByteArray> nimet;
    for (const QString& l : lukot)
        nimet << QFile::encodeName(l);
    const QByteArray kova = QFile::encodeName(kansio + QStringLiteral("vaihto-kova.tmp"));
    const QByteArray oma = QFile::encodeName(kansio + QStringLiteral("vaihto-oma.tmp"));
    return toistaja([&] {
        for (const QByteArray& nimi : nimet) {
            if (::link(kanta.constData(), kova.constData()) == 0)
                ::rename(kova.constData(), nimi.constData());
            const int k = ::open(oma.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (k >= 0)
                ::close(k);
            ::rename(oma.constData(), nimi.constData());
        }
    });
}

// Two workstations save invoices one after another into one period while
// the swapping goes on at the counter's lock and the company's number
// lock. Each counter write finds the save's write lock on the database
// still held, every save is stored under a number of its own, nothing is
// reported, nothing a lock put aside is left, and the database is whole.
TEST_F(Vaihtokilpa, AHardLinkToTheDatabaseSwappedAtTheLockNamesNeverLetsGoOfItsLockWhileTwoProgramsSave)
{
    constexpr int Kerrat = 15;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        const QByteArray kanta = QFile::encodeName(LaskutusTietokannanPolku);
        int kirjoituksia = 0;
        int ilmanLukkoa = 0;
        se_AsetaKirjoituksenValivaihe([&](const QString& tyo) {
            // "~lsno.oma…": the counter's work file.
            if (!QFileInfo(tyo).fileName().startsWith(QLatin1String("~lsno.oma")))
                return;
            ++kirjoituksia;
            if (!kantaLukossa(kanta))
                ++ilmanLukkoa;
        });
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            UusiLasku();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
            ASSERT_EQ(TallennusPeruttu, 0) << i;
        }
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_GT(kirjoituksia, 0) << "the counter's writes were seen";
        EXPECT_EQ(ilmanLukkoa, 0) << "counter writes of " << kirjoituksia << " without the database's lock";
        return;
    }

    const QByteArray kanta = QFile::encodeName(LaskutusTietokannanPolku);
    const pid_t vaihto = vaihtaja(yritysKansio(), kanta,
                                  {yritysKansio() + QStringLiteral("lsno.oma.lock"),
                                   yritysKansio() + QStringLiteral("laskunumerot.lock")});
    ASSERT_GT(vaihto, 0);
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    lopeta(vaihto);

    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    sqlite3_stmt* tarkistus = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.connection()->handle(), "PRAGMA integrity_check", -1, &tarkistus, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(tarkistus), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(tarkistus, 0)), "ok");
    sqlite3_finalize(tarkistus);

    QStringList numerot;
    for (jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), jet::dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        numerot << rs(0).Value().toStringOr();
    db.Close();
    EXPECT_EQ(numerot.size(), 2 * Kerrat);
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size()) << "no number twice";
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("*.~*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList());
}

// The company's next period: a billing database of its own in the folder,
// counting on the same counters.
QString toinenKausi()
{
    return YritysKansio + QStringLiteral("laskut2027.zeb");
}

// Two workstations save into two periods of one company while another
// process takes the company's number lock from its name again and again,
// as a cleaning script removing "*.lock" or a broken program of the office
// could: the numbers stay one program's at a time, so no number is given
// twice and the counter is never behind one stored. A save may be refused,
// told in its own box with nothing stored; none is reported.
TEST_F(Vaihtokilpa, NumbersWhoseLockIsTakenFromItsNameAreNeverGivenTwiceInTwoPeriods)
{
    constexpr int Kerrat = 15;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = KaksiOhjelmaa::rooli() == QLatin1String("A")
                                       ? YritysKansio + QStringLiteral("laskut.zeb")
                                       : toinenKausi();
        // A box is looked at below, save by save.
        QStringList laatikot;
        forms::seams::setFailureHandler([&](const QString& t) { laatikot << t; });
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            const qsizetype ennen = forms::seams::shownBoxes().size();
            UusiLasku();
            rivi(QString(), 1, 12.20);
            summat(12.20, 12.20);
            TallennaLaskuNyt();
            const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes().mid(ennen);
            if (TallennusPeruttu == 0) {
                EXPECT_TRUE(ruudut.isEmpty()) << i << ": " << laatikot.join(u'|').toStdString();
                continue;
            }
            EXPECT_EQ(ruudut.size(), 1) << i;
            for (const forms::seams::ShownBox& r : ruudut)
                EXPECT_EQ(r.title, QStringLiteral("Tallenna lasku")) << r.prompt.toStdString();
            TallennusPeruttu = 0;
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    ASSERT_TRUE(LuoSaveTietokantaNyt(toinenKausi()));
    const QByteArray lukko = QFile::encodeName(yritysKansio() + QStringLiteral("laskunumerot.lock"));
    const QByteArray sivuun = QFile::encodeName(yritysKansio() + QStringLiteral("vaihto-sivuun.tmp"));
    const struct {
        const char* nimi;
        std::function<void()> askel;
    } tapaukset[] = {
        {"renamed away and back",
         [&] {
             if (::rename(lukko.constData(), sivuun.constData()) == 0) {
                 ::usleep(200);
                 ::rename(sivuun.constData(), lukko.constData());
             }
         }},
        {"removed", [&] {
             ::unlink(lukko.constData());
             ::usleep(200);
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const pid_t vaihto = toistaja(t.askel);
        ASSERT_GT(vaihto, 0);
        {
            KaksiOhjelmaa ohjelmat(yritysKansio());
            ohjelmat.odota();
        }
        lopeta(vaihto);

        QStringList numerot;
        for (const QString& kanta : {LaskutusTietokannanPolku, toinenKausi()})
            numerot << kyselynRivit(kanta, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
        EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size())
            << "a number given twice: " << numerot.join(u',').toStdString();
        double suurin = 0;
        for (const QString& n : numerot)
            suurin = std::max(suurin, vb::Val(n));
        EXPECT_GE(vb::Val(laskuri("lsno.oma")), suurin);
        for (const char* merkki : {"A.lahto", "B.lahto"})
            QFile::remove(yritysKansio() + QString::fromLatin1(merkki));
    }
}

} // namespace
