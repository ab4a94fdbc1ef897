#include "shared/system/tyolukko.h"

#include "jarjestelmatesti.h"
#include "platform/runtime/error.h"
#include "support/lapsiohjelma.h"
#include "support/lukonodotus.h"
#include "support/testilomakkeet.h"
#include "support/virheet.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

#include <cstdlib>
#include <sys/file.h>

using namespace kolvek;

namespace {

class Tyolukko : public testtuki::JarjestelmaTesti {
protected:
    // The child's part, true in the child: holds the lock of the file until
    // told to stop ("pitaa"), ends holding it ("kaatuu"), or has made the
    // lock file and taken its OS lock but not yet written itself into it
    // ("tekee") until told to stop.
    bool lapsena()
    {
        const QString rooli = qEnvironmentVariable("KOLVEK_TYOLUKKO_ROOLI");
        if (rooli.isEmpty())
            return false;
        const QString tiedosto = qEnvironmentVariable("KOLVEK_TYOLUKKO_TIEDOSTO");
        if (rooli == QLatin1String("tekee")) {
            QFile tekeilla(tiedosto + QStringLiteral(".lock"));
            EXPECT_TRUE(tekeilla.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            EXPECT_EQ(::flock(tekeilla.handle(), LOCK_EX | LOCK_NB), 0);
            kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
            EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
            return true;
        }
        std::unique_ptr<QLockFile> lukko = fe_VaraaTyotiedosto(tiedosto);
        if (!lukko) {
            ADD_FAILURE() << "the child got no lock";
            return true;
        }
        if (rooli == QLatin1String("kaatuu"))
            std::_Exit(0);
        kirjoitaTiedosto(tiedosto + QStringLiteral(".valmis"), {});
        EXPECT_TRUE(testtuki::odotaTiedostoa(tiedosto + QStringLiteral(".lopeta")));
        return true;
    }
    static std::unique_ptr<QProcess> pitaja(const char* rooli, const QString& tiedosto)
    {
        return testtuki::kaynnistaLapsi(testtuki::tamaTesti(),
                                        {{QStringLiteral("KOLVEK_TYOLUKKO_ROOLI"), QString::fromLatin1(rooli)},
                                         {QStringLiteral("KOLVEK_TYOLUKKO_TIEDOSTO"), tiedosto}});
    }
};

using testtuki::odotaTiedostoa;

TEST_F(Tyolukko, OnlyALockNobodyHoldsAnyMoreIsTakenOver)
{
    if (lapsena())
        return;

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
            lapsi = pitaja(t.jattaja == ElavaOhjelma    ? "pitaa"
                           : t.jattaja == TekevaOhjelma ? "tekee"
                                                        : "kaatuu",
                           tiedosto);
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

// The company folder spelled in capitals for its folder in small letters
// (the quick start takes it as typed) is the same folder: the lock is the
// one beside the file, not error 75 for a folder missing as spelled.
TEST_F(Tyolukko, AFolderSpelledInAnotherLetterCaseHasTheSameLock)
{
    if (lapsena())
        return;
    const QString tiedosto = yritysKansio() + QStringLiteral("ktlapudb.tmp");
    const QString isoin = ohjelmaKansio() + QStringLiteral("YRITYS/ktlapudb.tmp");
    ASSERT_FALSE(QFileInfo::exists(ohjelmaKansio() + QStringLiteral("YRITYS")));
    const std::unique_ptr<QProcess> lapsi = pitaja("pitaa", tiedosto);
    ASSERT_TRUE(odotaTiedostoa(tiedosto + QStringLiteral(".valmis")));

    std::unique_ptr<QLockFile> oma;
    EXPECT_EQ(testtuki::virhe([&] { oma = fe_VaraaTyotiedosto(isoin); }), 0);
    EXPECT_EQ(oma, nullptr) << "the other program holds it";

    kirjoitaTiedosto(tiedosto + QStringLiteral(".lopeta"), {});
    testtuki::odotaLoppuun(*lapsi);
    EXPECT_EQ(testtuki::virhe([&] { oma = fe_OdotaTyotiedostoa(isoin, 120000); }), 0);
    ASSERT_NE(oma, nullptr);
    EXPECT_TRUE(QFile::exists(tiedosto + QStringLiteral(".lock")));
}

// Another workstation holds the billing file's numbers: the wait for them
// shows the hourglass and what it waits for in the main window's title
// and keeps the windows painted, and puts both back whether the numbers
// come free or the wait gives up.
TEST_F(Tyolukko, AWaitForAnotherWorkstationsNumbersIsShownAndPutBackWhicheverWayItEnds)
{
    if (const QString numerot = testtuki::Lukonpitaja::lapsena(); !numerot.isEmpty()) {
        const std::unique_ptr<QLockFile> lukko = fe_VaraaTyotiedosto(numerot);
        ASSERT_NE(lukko, nullptr);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString numerot = yritysKansio() + QStringLiteral("laskut.zeb.numerot");
    const QString otsikko = QStringLiteral("KOLVEK LASKUTUS");
    auto& paa = forms::get<testtuki::frmMDI>();
    paa.setCaption(otsikko);
    paa.Show();
    for (const bool vapautuu : {true, false}) {
        SCOPED_TRACE(vapautuu ? "the numbers come free" : "the wait gives up");
        testtuki::Lukonpitaja toinen(numerot);
        ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
        std::unique_ptr<QLockFile> oma;
        {
            testtuki::Odotusnakyma nakyma(paa, [&] {
                if (vapautuu)
                    toinen.paasta();
            });
            oma = fe_OdotaTyotiedostoa(numerot, vapautuu ? 120000 : 3000, QStringLiteral("laskunumerot"));
            EXPECT_TRUE(nakyma.ennallaan(otsikko));
            EXPECT_EQ(nakyma.otsikko, QStringLiteral("Odotetaan, että toinen työasema vapauttaa laskunumerot…"));
            EXPECT_EQ(nakyma.osoitin, Qt::WaitCursor);
            EXPECT_GT(nakyma.maalauksia, 0) << "painted inside the wait";
        }
        EXPECT_EQ(oma != nullptr, vapautuu);
        oma.reset();
        toinen.loppuun();
    }
}

TEST_F(Tyolukko, ALockThatCannotBeMadeIsError75)
{
    EXPECT_EQ(testtuki::virhe([&] { fe_VaraaTyotiedosto(yritysKansio() + QStringLiteral("puuttuu/ktlapudb.tmp")); }), 75);
}

} // namespace
