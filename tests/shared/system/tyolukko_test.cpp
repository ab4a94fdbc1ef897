#include "shared/system/tyolukko.h"

#include "jarjestelmatesti.h"
#include "platform/runtime/error.h"
#include "support/lapsiohjelma.h"
#include "support/virheet.h"

#include <QDateTime>
#include <QLockFile>

#include <cstdlib>
#include <sys/file.h>

using namespace kolvek;

namespace {

class Tyolukko : public testtuki::JarjestelmaTesti {};

using testtuki::odotaTiedostoa;

TEST_F(Tyolukko, OnlyALockNobodyHoldsAnyMoreIsTakenOver)
{
    // The child's part: hold the lock until told to stop, or end holding it.
    const QString rooli = qEnvironmentVariable("KOLVEK_TYOLUKKO_ROOLI");
    if (!rooli.isEmpty()) {
        const QString tiedosto = qEnvironmentVariable("KOLVEK_TYOLUKKO_TIEDOSTO");
        if (rooli == QLatin1String("tekee")) {
            // A program between making its lock file and writing itself into it.
            QFile tekeilla(tiedosto + QStringLiteral(".lock"));
            ASSERT_TRUE(tekeilla.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            ASSERT_EQ(::flock(tekeilla.handle(), LOCK_EX | LOCK_NB), 0);
            kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
            ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
            return;
        }
        std::unique_ptr<QLockFile> lukko = fe_VaraaTyotiedosto(tiedosto);
        ASSERT_NE(lukko, nullptr);
        if (rooli == QLatin1String("kaatuu"))
            std::_Exit(0);
        kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
        ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
        return;
    }

    // An empty file is a lock whose program stopped, or is just now,
    // between making the file and writing itself into it.
    enum Jattaja { ElavaOhjelma, KaatunutOhjelma, ToinenTyoasema, KeskenTehty, TekevaOhjelma };
    const struct {
        const char* nimi;
        Jattaja jattaja;
        int ikaSekunteina;
        bool saadaan;
    } tapaukset[] = {
        {"held by a running program, however old", ElavaOhjelma, 3600, false},
        {"left by a program of this machine that ended", KaatunutOhjelma, 0, true},
        {"left long ago by another workstation", ToinenTyoasema, 60, true},
        {"just made by another workstation", ToinenTyoasema, 0, false},
        {"left empty seconds ago by a program stopped while making it", KeskenTehty, 5, true},
        {"left empty just now", KeskenTehty, 0, false},
        {"empty while a running program makes it, however old", TekevaOhjelma, 3600, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString tiedosto = yritysKansio() + QString::fromLatin1(t.nimi).replace(u' ', u'_') + QStringLiteral(".tmp");
        const QString lukko = tiedosto + QStringLiteral(".lock");
        std::unique_ptr<QProcess> lapsi;
        const bool elava = t.jattaja == ElavaOhjelma || t.jattaja == TekevaOhjelma;
        if (t.jattaja == ToinenTyoasema) {
            kirjoitaTiedosto(lukko, "4000000\nkolvek\ntoinen-tyoasema.example\n");
        } else if (t.jattaja == KeskenTehty) {
            kirjoitaTiedosto(lukko, {});
        } else {
            const QString lapsenRooli = t.jattaja == ElavaOhjelma    ? QStringLiteral("pitaa")
                                  : t.jattaja == TekevaOhjelma ? QStringLiteral("tekee")
                                                               : QStringLiteral("kaatuu");
            lapsi = testtuki::kaynnistaLapsi(testtuki::tamaTesti(), {{QStringLiteral("KOLVEK_TYOLUKKO_ROOLI"), lapsenRooli},
                                                                     {QStringLiteral("KOLVEK_TYOLUKKO_TIEDOSTO"), tiedosto}});
            if (elava)
                ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".valmis")));
            else
                testtuki::odotaLoppuun(*lapsi);
        }
        ASSERT_TRUE(QFile::exists(lukko));
        QFile f(lukko);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-t.ikaSekunteina), QFileDevice::FileModificationTime));
        f.close();

        std::unique_ptr<QLockFile> oma = fe_VaraaTyotiedosto(tiedosto);
        EXPECT_EQ(oma != nullptr, t.saadaan);
        oma.reset();
        if (elava) {
            kirjoitaTiedosto(tiedosto + QStringLiteral(".lopeta"), {});
            testtuki::odotaLoppuun(*lapsi);
            // Once that program lets go, the file is free again.
            EXPECT_NE(fe_VaraaTyotiedosto(tiedosto), nullptr);
        }
    }
}

TEST_F(Tyolukko, ALockThatCannotBeMadeIsError75)
{
    EXPECT_EQ(testtuki::virhe([&] { fe_VaraaTyotiedosto(yritysKansio() + QStringLiteral("puuttuu/ktlapudb.tmp")); }), 75);
}

} // namespace
