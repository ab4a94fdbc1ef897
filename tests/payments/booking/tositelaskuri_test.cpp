// The payment voucher counter "suortosn.oma" on the two roads a user books
// payments by, the bank file's booking and the payment window: written
// before the booking's commit, so that a program stopped after the commit
// leaves no voucher to be given again; a counter that cannot be written or
// counted stops the booking whole, told in one box.

#include "ledger/model/rsyleiset.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/suoritussarja.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/saving/katkaistava.h"
#include "payments/booking/ktlkirjaus.h"
#include "payments/ktltesti.h"
#include "payments/matching/ktlkohdistus.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/seams.h"
#include "platform/runtime/lockfile.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "support/kayttajanoikeudet.h"
#include "support/tiedostokoko.h"

#include <QScopeGuard>
#include <QSet>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testtuki::Maksu;
namespace seams = forms::seams;

enum class Tie { Pankki, Kasin };

const char* nimi(Tie tie)
{
    return tie == Tie::Pankki ? "the bank file's booking" : "the payment window";
}

class Tositelaskuri : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        KTLtesti::SetUp();
        kolvek::TilapaisKansio = tilapaisKansio();
        kolvek::LaskutusTietokannanPolku = kolvek::ReskontraTietokanta;
        kolvek::NykyinenIstunto = QStringLiteral("IST1");
        asetaRs(QStringLiteral("KÄSITTELYPÄIVÄ"), QStringLiteral("10.3.2025"));
        kolvek::se_KirjoitaYksiRivi(laskuri(), QStringLiteral("41"));
    }

    void TearDown() override
    {
        kolvek::se_AsetaTositteidenKirjauksenKuuntelija({});
        kolvek::se_AsetaLaskurinKirjoituksenKaari({});
        seams::clearModalDriver(QStringLiteral("frmKirjaaSuoritus"));
        KTLtesti::TearDown();
    }

    // In a child: the parent's company folder and ledger.
    void toisenaTyoasemana(const QString& kansio)
    {
        reskontra = jet::Database();
        kolvek::YritysKansio = kansio;
        kolvek::ReskontraTietokanta = kansio + QStringLiteral("laskut.mdb");
        kolvek::LaskutusTietokannanPolku = kolvek::ReskontraTietokanta;
    }

    QString laskuri() const { return kolvek::YritysKansio + QStringLiteral("suortosn.oma"); }

    // An open invoice of 1,00 with the reference of its identifier.
    void lasku(int tunniste) { avoinLasku(QString::number(tunniste), viite(tunniste), 1.00); }
    static QString viite(int tunniste) { return QString::number(1000 + tunniste); }

    // "Kirjaa KTL..." of a file paying the invoices whole.
    bool pankista(const QList<int>& tunnisteet)
    {
        QList<Maksu> maksut;
        for (const int t : tunnisteet) {
            Maksu m{viite(t), 100};
            m.arkisto = QStringLiteral("A%1").arg(t);
            maksut << m;
        }
        kolvek::KTLtiedosto = kirjoitaTiedosto(testtuki::ktlRivit(maksut));
        EXPECT_TRUE(kolvek::PoimiKTLtiedot(kolvek::KTLtiedosto));
        EXPECT_TRUE(kolvek::PoistaJoKirjatutKTL().has_value());
        EXPECT_TRUE(kolvek::OikaiseKTLtiedot());
        EXPECT_TRUE(kolvek::PaivitaKTLapu());
        return kolvek::KirjaaKTLreskontraan();
    }

    // The payment window pays the invoice whole with the voucher it
    // proposes, or the one typed; cancelled when the save is refused.
    bool kasin(int tunniste, const QString& tosite = QString())
    {
        bool tallennettu = false;
        seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"), [&](forms::Form& f) {
            auto& k = static_cast<kolvek::frmKirjaaSuoritus&>(f);
            if (!tosite.isEmpty())
                k.txtTositenumero->setText(tosite);
            k.cmdOKjatka->Click();
            tallennettu = !k.visible();
            if (!tallennettu)
                k.cmdPeruutaJatka->Click();
        });
        kolvek::KirjaaSuoritus(QString::number(tunniste));
        return tallennettu;
    }

    bool kirjaa(Tie tie, int tunniste)
    {
        return tie == Tie::Pankki ? pankista({tunniste}) : kasin(tunniste);
    }

    QString sarake(int tunniste, const char* nimi)
    {
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?").arg(QString::fromUtf8(nimi)),
            {QString::number(tunniste)}, jet::dbOpenSnapshot);
        return rs.Eof() ? QStringLiteral("<ei riviä>") : rs(0).Value().toStringOr();
    }

    // Every voucher of the ledger given once, and the counter not behind
    // any of them.
    void tositteetKerranEikaLaskuriJaljessa()
    {
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT [Suorituksen tositenumero] FROM Reskontra WHERE NOT ISNULL([Suorituksen tositenumero])"),
            jet::dbOpenSnapshot);
        QStringList tositteet;
        qint64 suurin = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            tositteet << rs(0).Value().toStringOr();
            suurin = std::max(suurin, tositteet.last().toLongLong());
        }
        EXPECT_EQ(QSet<QString>(tositteet.begin(), tositteet.end()).size(), tositteet.size()) << tositteet.join(u' ').toStdString();
        EXPECT_GE(kolvek::fe_LueYksiRivi(laskuri()).toLongLong(), suurin) << tositteet.join(u' ').toStdString();
    }

    // The booking of the invoice refused in one box naming the counter:
    // the invoice open, the counter as it was.
    void kirjaamatta(Tie tie, int tunniste, const QString& sanat)
    {
        const QString ennen = kolvek::fe_LueYksiRivi(laskuri());
        const qsizetype alku = seams::shownBoxes().size();
        // No box waits while the ledger's write lock is held.
        bool vapaana = false;
        seams::expectMessage(sanat, 1, [&] { vapaana = kirjoitettavissa(); });
        EXPECT_FALSE(kirjaa(tie, tunniste));
        EXPECT_TRUE(vapaana);
        const QList<seams::ShownBox> laatikot = seams::shownBoxes().mid(alku);
        ASSERT_EQ(laatikot.size(), 1);
        EXPECT_TRUE(laatikot[0].prompt.contains(QStringLiteral("Mitään ei kirjattu"))) << laatikot[0].prompt.toStdString();
        EXPECT_EQ(sarake(tunniste, "Tila"), QStringLiteral("1"));
        EXPECT_EQ(sarake(tunniste, "Suorituksen tositenumero"), QString());
        EXPECT_EQ(kolvek::fe_LueYksiRivi(laskuri()), ennen);
        EXPECT_TRUE(raportit.isEmpty());
    }
};

// A counter of 15 digits counts on; one past the numbers counted exactly
// (16 or 19 digits, "1E400", the last of 15 digits), text or an empty one
// stops the booking before anything is booked, in a box naming the file.
TEST_F(Tositelaskuri, ACounterThatCannotBeCountedStopsBothRoadsBeforeAnythingIsBooked)
{
    const struct {
        const char* laskuri;
        const char* tosite;   // the voucher given; none: refused
    } tapaukset[] = {
        {"41", "42"},
        {"123456789012345", "123456789012346"},
        {"999999999999998", "999999999999999"},
        {"999999999999999", nullptr},
        {"1234567890123456", nullptr},
        {"9223372036854775807", nullptr},
        {"1E400", nullptr},
        {"abc", nullptr},
        {"", nullptr},
    };
    int tunniste = 0;
    for (const Tie tie : {Tie::Pankki, Tie::Kasin}) {
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::string(nimi(tie)) + ", counter \"" + t.laskuri + '"');
            lasku(++tunniste);
            kolvek::se_KirjoitaYksiRivi(laskuri(), QString::fromLatin1(t.laskuri));
            if (!t.tosite) {
                kirjaamatta(tie, tunniste, laskuri());
                continue;
            }
            EXPECT_TRUE(kirjaa(tie, tunniste));
            EXPECT_EQ(sarake(tunniste, "Tila"), QStringLiteral("3"));
            EXPECT_EQ(sarake(tunniste, "Suorituksen tositenumero"), QString::fromLatin1(t.tosite));
            EXPECT_EQ(kolvek::fe_LueYksiRivi(laskuri()), QString::fromLatin1(t.tosite));
            EXPECT_TRUE(raportit.isEmpty());
        }
    }
}

// A voucher typed into the payment window that cannot be counted is refused
// naming the field; one without a number is the user's own and kept.
TEST_F(Tositelaskuri, ATypedVoucherThatCannotBeCountedIsRefusedNamingTheField)
{
    lasku(1);
    lasku(2);
    for (const char* tosite : {"1E400", "1234567890123456", "4.5"}) {
        SCOPED_TRACE(tosite);
        const qsizetype alku = seams::shownBoxes().size();
        seams::expectMessage(QStringLiteral("Kirjoita kenttään Tositenumero"));
        EXPECT_FALSE(kasin(1, QString::fromLatin1(tosite)));
        EXPECT_EQ(seams::shownBoxes().size() - alku, 1);
        EXPECT_EQ(sarake(1, "Tila"), QStringLiteral("1"));
        EXPECT_EQ(kolvek::fe_LueYksiRivi(laskuri()), QStringLiteral("41"));
    }
    EXPECT_TRUE(kasin(2, QStringLiteral("A7")));
    EXPECT_EQ(sarake(2, "Suorituksen tositenumero"), QStringLiteral("A7"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(laskuri()), QStringLiteral("41"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A full disk at the counter's write: the booking rolled back, one box.
TEST_F(Tositelaskuri, ACounterThatCannotBeWrittenOnAFullDiskBooksNothing)
{
    kolvek::se_AsetaLaskurinKirjoituksenKaari([](const std::function<void()>& kirjoitus) {
        const testtuki::TiedostokokoRaja taysi(1);
        kirjoitus();
    });
    int tunniste = 0;
    for (const Tie tie : {Tie::Pankki, Tie::Kasin}) {
        SCOPED_TRACE(nimi(tie));
        lasku(++tunniste);
        kirjaamatta(tie, tunniste, QStringLiteral("Suoritusten tositenumeroiden laskuria ei voitu päivittää."));
    }
    kolvek::se_AsetaLaskurinKirjoituksenKaari({});
    EXPECT_TRUE(pankista({1}));
    EXPECT_EQ(sarake(1, "Suorituksen tositenumero"), QStringLiteral("42"));
}

// Another user's counter in the shared company folder with the sticky bit,
// which this user may neither write nor replace: nothing booked, one box
// naming the file and its owner.
TEST_F(Tositelaskuri, AnotherUsersCounterInAStickyFolderBooksNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root";
    const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
    ASSERT_NO_FATAL_FAILURE(testtuki::kaikkienKansio(yritysKansio()));
    ASSERT_EQ(::chmod(kansio.constData(), 01777), 0);
    const QByteArray tiedosto = QFile::encodeName(laskuri());
    ASSERT_EQ(::chown(tiedosto.constData(), testtuki::Nobody, testtuki::Nobody), 0);
    ASSERT_EQ(::chmod(tiedosto.constData(), 0644), 0);
    int tunniste = 0;
    for (const Tie tie : {Tie::Pankki, Tie::Kasin}) {
        SCOPED_TRACE(nimi(tie));
        lasku(++tunniste);
        const testtuki::KayttajanOikeudet kayttajana({CAP_FOWNER});
        kirjaamatta(tie, tunniste, vb::ownerName(testtuki::Nobody));
    }
}

// Each road stopped (the program killed) after its commit, where the
// counter was once written: its vouchers are booked and counted, and the
// next booking, of another workstation, gives none of them again.
TEST_F(Tositelaskuri, ABookingStoppedAfterItsCommitLeavesNoVoucherToBeGivenAgain)
{
    const QString tie = qEnvironmentVariable("KOLVEK_TOSITETIE");
    if (const QString kansio = testtuki::katkaistavana(); !kansio.isEmpty()) {
        toisenaTyoasemana(kansio);
        kolvek::se_AsetaTositteidenKirjauksenKuuntelija([] { testtuki::odotaTappoa(); });
        const int alku = qEnvironmentVariableIntValue("KOLVEK_TOSITEALKU");
        if (tie == QLatin1String("pankki"))
            pankista({alku + 1, alku + 2});
        else
            kasin(alku + 1);
        ADD_FAILURE() << "the booking was not stopped";
        return;
    }
    int alku = 0;
    for (const Tie kaatuva : {Tie::Pankki, Tie::Kasin}) {
        SCOPED_TRACE(nimi(kaatuva));
        for (int t = 1; t <= 4; ++t)
            lasku(alku + t);
        const QString ennen = kolvek::fe_LueYksiRivi(laskuri());
        testtuki::tapaKunOdottaa(yritysKansio(),
                                 {{QStringLiteral("KOLVEK_TOSITETIE"),
                                   kaatuva == Tie::Pankki ? QStringLiteral("pankki") : QStringLiteral("kasin")},
                                  {QStringLiteral("KOLVEK_TOSITEALKU"), QString::number(alku)}});
        EXPECT_EQ(sarake(alku + 1, "Tila"), QStringLiteral("3"));
        EXPECT_EQ(sarake(alku + 1, "Suorituksen tositenumero"), QString::number(ennen.toLongLong() + 1));
        EXPECT_TRUE(pankista({alku + 3}));
        EXPECT_TRUE(kasin(alku + 4));
        tositteetKerranEikaLaskuriJaljessa();
        EXPECT_TRUE(raportit.isEmpty());
        alku += 10;
    }
}

} // namespace
