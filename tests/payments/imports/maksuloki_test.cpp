// The payment-log import: the journal's payments booked on the ledger main
// window's open invoices, the log of what was not booked, a journal the
// database layer cannot open, a failed booking, and the vouchers when
// another workstation books at the same time.

#include "payments/imports/maksuloki.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "ledger/payments/suoritussarja.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/textfile.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"
#include "support/kayttajanoikeudet.h"
#include "support/saumat.h"

#include <QSet>
#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using namespace kolvek;
using namespace testtuki;

namespace {

// Runs TuoMaksulokiNyt against a journal and a ledger that the tests fill themselves, and judges
// it by three things together: the log's lines, the ledger's payment columns and the voucher
// counter. A test opens invoices with avoin, builds the window's list with nayta, writes the
// journal from Maksu rows with kirjanpito, and then runs the import. The order matters, because
// the import depends both on the list as it was built and on the ledger as it stands when a
// payment is booked. Expected message boxes are queued before the run, and error reports gather in
// raportit.
struct Maksu {
    vb::Variant laskunnumero;
    vb::Variant summa;
};

class Maksuloki : public AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        // The log's first and last lines carry this time, so the tests can compare them word for
        // word.
        vb::setNow(vb::DateSerial(2025, 3, 15) + vb::TimeSerial(9, 5, 7));
        // The counter holds the last voucher used: from 41 the first booking gets 42, and a run
        // that books nothing leaves 41.
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
    }

    void TearDown() override
    {
        // The failed-booking test installs a listener that refers to a local variable of its own,
        // so it must be gone before another test books anything.
        se_AsetaSuorituksenKuuntelija(nullptr);
        vb::resetClock();
        AvoimetTesti::TearDown();
    }

    // The bookkeeping program's journal with its rows in order.
    static void kirjanpito(const QList<Maksu>& maksut)
    {
        // The journal is built anew from the rows given; an empty list still leaves the table in
        // place, which is a different case from a missing table.
        jet::Database db = jet::CreateDatabase(MaksulokinKirjanpito(), JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE pvk10_koe (tosite LONG, laskunnumero TEXT(30), summa DOUBLE)"));
        // Journal vouchers run from 501, far from the ledger's 42, so a journal number copied into
        // the ledger by mistake would show in the comparisons.
        int tosite = 500;
        for (const Maksu& m : maksut)
            db.Execute(QStringLiteral("INSERT INTO pvk10_koe VALUES (?, ?, ?)"), {++tosite, m.laskunnumero, m.summa});
        // Closed here so that the import opens a finished file rather than one still held by the
        // test.
        db.Close();
    }

    // Invoice 1001 open 100 (row 11), the list shown: the ledger's payment columns.
    QStringList yksiAvoin()
    {
        // The last two amounts are the invoice total and what is still open of it; here they are
        // equal, so nothing has been paid yet.
        avoin(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("Aalto"), QStringLiteral("10"),
              QStringLiteral("1001"), 100, 100);
        nayta();
        return maksurivit();
    }

    // The run stopped with one report of its own, the pointer normal again.
    void pysahtyi(int virhe)
    {
        // A fatal failure here leaves only this helper, not the test that called it; it does keep
        // raportit[0] from being read when the list is empty.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit[0]), "0|frmAvoimetLaskut|mnuTiedostoTuoMaksuloki_Click");
        // Zero means that any error number will do, for failures whose number the test does not
        // fix.
        if (virhe != 0) {
            EXPECT_EQ(raportit[0].numero, virhe);
        }
        // Cleared so that a test calling the import in a loop again finds exactly one report after
        // the next run.
        raportit.clear();
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }

    // Two open invoices of two customers (rows 11 and 12), the list shown.
    void kaksiAvointa(const QString& numero1, double summa1, const QString& numero2, double summa2)
    {
        avoin(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("Aalto"), QStringLiteral("10"), numero1,
              summa1, summa1);
        avoin(QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("Berg"), QStringLiteral("20"), numero2,
              summa2, summa2);
        nayta();
    }

    // Read from disk at each call, so it shows the latest run's log and not a remembered one.
    static QStringList loki() { return vb::readLines(MaksulokinRaportti()); }

    QString laskuri() const { return fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")); }

    // The payment columns of every ledger row, in table order.
    QStringList maksurivit()
    {
        // The values are joined with bars in this order. For example
        // 11|3|0|250,5|250,5|1|15.3.2025|1730|42 is row 11 in state 3, nothing open, 250,5 paid in
        // one payment, voucher 42.
        return reskontra({QStringLiteral("Reskontratunniste"), QStringLiteral("Tila"), QStringLiteral("Avoinna mk"),
                          QStringLiteral("Suoritusta mk"), QStringLiteral("Viimeisin suoritus mk"),
                          QStringLiteral("Viimeisin suoritus numero"), QStringLiteral("Viimeisin suorituspäivä"),
                          QStringLiteral("Pankkitili"), QStringLiteral("Suorituksen tositenumero")});
    }

    // Whether the window's list (as it stands now) has a row of the number.
    bool listalla(const QString& numero)
    {
        // The search runs on a clone, which has a current row of its own, so the window's selected
        // row does not move. The recordset is fetched at each call because the import rebuilds the
        // list.
        jet::Recordset rs = ikkuna().datAvoimetLaskut->Recordset().Clone();
        rs.FindFirst(QStringLiteral("zLaskunnumero = ") + jet::sql::quoteText(numero));
        return !rs.NoMatch();
    }
};

const QString Alkaa = QStringLiteral("Raportti alkaa 15.3.2025  9:05:07");
const QString Paattyy = QStringLiteral("Raportti päättyy 15.3.2025  9:05:07");

// A run with no payments still replaces the whole log, so the three old lines must be gone and not
// merely followed by new ones.
TEST_F(Maksuloki, EmptyJournalTableGivesALogOfTheFirstAndTheLastLineOnlyInTheProgramsCodePage)
{
    const QStringList ennen = yksiAvoin();
    // A log of an earlier run is rewritten.
    vb::writeLines(MaksulokinRaportti(), {QStringLiteral("vanha"), QStringLiteral("rivi"), QStringLiteral("kolme")});
    kirjanpito({});

    TuoMaksulokiNyt();

    // Raw bytes are compared, since reading by lines would hide the line ends and the encoding. In
    // Latin-1 each ä is one byte; a log in UTF-8 would have two and fail here.
    EXPECT_EQ(lueTiedosto(MaksulokinRaportti()), (Alkaa + QStringLiteral("\r\n") + Paattyy + QStringLiteral("\r\n"))
                                                    .toLatin1());
    EXPECT_EQ(maksurivit(), ennen);
    EXPECT_EQ(laskuri(), "41");
}

// Eight payments meet five open rows and only the third is booked; each of the others fails for a
// different reason and must leave the ledger and the counter alone.
TEST_F(Maksuloki, OnlyAnInvoiceOpenWithExactlyThePaidAmountIsBookedInFullTheRestAreLogged)
{
    const QString o = QStringLiteral("Aalto");
    const QString a = QStringLiteral("10");
    // Total 300 but open 250.5: the payment of 250.5 is booked, which shows that the open amount
    // is compared and not the total.
    avoin(QStringLiteral("1"), QStringLiteral("11"), o, a, QStringLiteral("1001"), 300, 250.5);
    avoin(QStringLiteral("2"), QStringLiteral("12"), o, a, QStringLiteral("1002"), 100, 100);
    // One number twice in the list: its first row is the one compared.
    avoin(QStringLiteral("3"), QStringLiteral("13"), o, a, QStringLiteral("1003"), 50, 50);
    // The payment of 60 would fit this row, but the comparison stops at the 50 of the row before,
    // so it is logged as a wrong amount.
    avoin(QStringLiteral("4"), QStringLiteral("14"), o, a, QStringLiteral("1003"), 60, 60);
    avoin(QStringLiteral("5"), QStringLiteral("15"), o, a, QStringLiteral("1005"), 70, 70);
    nayta();
    const QStringList ennen = maksurivit();
    // A date remembered from an earlier payment is not the one booked.
    MuistettuMaksupaiva = QStringLiteral("1.1.2025");
    // 100.01 against 100 misses by one cent and is refused. A Null number is logged as an empty
    // one not found, while a Null amount on an existing invoice counts as an amount that does not
    // match.
    kirjanpito({
        {QStringLiteral("999"), 10.0},
        {QStringLiteral("1002"), 100.01},
        {QStringLiteral("1001"), 250.5},
        {QStringLiteral("1003"), 60.0},
        // Text of the journal never becomes SQL.
        {QStringLiteral("1005' OR zLaskunnumero = '1005"), 70.0},
        {vb::Variant::Null(), 70.0},
        {QStringLiteral("1005"), vb::Variant::Null()},
        // Paid once: the list still shows it, the ledger no longer.
        {QStringLiteral("1001"), 250.5},
    });

    TuoMaksulokiNyt();

    // The lines follow the journal's order, and the booked payment has none: eight payments give
    // seven refusals between the first and the last line.
    EXPECT_EQ(loki(), (QStringList{Alkaa, QStringLiteral("Laskun no 999, ei löytynyt reskontrasta: ei kirjattu"),
                                   QStringLiteral("Laskun no 1002, summa ei täsmännyt: ei kirjattu"),
                                   QStringLiteral("Laskun no 1003, summa ei täsmännyt: ei kirjattu"),
                                   QStringLiteral("Laskun no 1005' OR zLaskunnumero = '1005, ei löytynyt reskontrasta: "
                                                  "ei kirjattu"),
                                   QStringLiteral("Laskun no , ei löytynyt reskontrasta: ei kirjattu"),
                                   QStringLiteral("Laskun no 1005, summa ei täsmännyt: ei kirjattu"),
                                   QStringLiteral("Laskun no 1001, ei löytynyt reskontrasta: ei kirjattu"), Paattyy}));
    QStringList odotettu = ennen;
    // Only the first row differs from before. It also carries the processing date 15.3.2025, not
    // the remembered 1.1.2025.
    odotettu[0] = QStringLiteral("11|3|0|250,5|250,5|1|15.3.2025|1730|42");
    EXPECT_EQ(maksurivit(), odotettu);
    // One step from 41, so the seven refused payments used no voucher numbers.
    EXPECT_EQ(laskuri(), "42");
    // The list was rebuilt without the paid invoice.
    EXPECT_FALSE(listalla(QStringLiteral("1001")));
    EXPECT_TRUE(listalla(QStringLiteral("1002")));
    // The booking goes through the payment form's code, and no such form may stay loaded after the
    // run.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKirjaaSuoritus")), nullptr);
}

// The list still offers both invoices at 100, so only a fresh look at the ledger row can stop the
// second payment.
TEST_F(Maksuloki, ARowPaidElsewhereAfterTheListWasBuiltIsNotBookedAgain)
{
    kaksiAvointa(QStringLiteral("1001"), 100, QStringLiteral("1002"), 100);
    // Another workstation: 1001 paid in full, 1002 in part.
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    // Written straight to the database after nayta, which leaves the window's list out of date on
    // purpose.
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3', [Avoinna mk] = 0 WHERE Reskontratunniste = '11'"));
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '2', [Avoinna mk] = 40 WHERE Reskontratunniste = '12'"));
    kanta.Close();
    // Taken after the other workstation's changes, so the comparison shows what the import alone
    // did.
    const QStringList ennen = maksurivit();
    kirjanpito({{QStringLiteral("1001"), 100.0}, {QStringLiteral("1002"), 100.0}});

    TuoMaksulokiNyt();

    // A row already in state 3 counts as not found, while the partly paid one is found but has 40
    // open against a payment of 100.
    EXPECT_EQ(loki(), (QStringList{Alkaa, QStringLiteral("Laskun no 1001, ei löytynyt reskontrasta: ei kirjattu"),
                                   QStringLiteral("Laskun no 1002, summa ei täsmännyt: ei kirjattu"), Paattyy}));
    EXPECT_EQ(maksurivit(), ennen);
    EXPECT_EQ(laskuri(), "41");
}

TEST_F(Maksuloki, AFailedBookingIsReportedAndLoggedAndTheRunGoesOn)
{
    kaksiAvointa(QStringLiteral("2001"), 100, QStringLiteral("2002"), 200);
    bool ensimmainen = true;
    // std::exchange returns the old true once and leaves false, so the first booking throws and
    // the second goes through.
    se_AsetaSuorituksenKuuntelija([&](const QString&) {
        if (std::exchange(ensimmainen, false))
            throw vb::Error(3043);
    });
    kirjanpito({{QStringLiteral("2001"), 100.0}, {QStringLiteral("2002"), 200.0}});

    TuoMaksulokiNyt();

    ASSERT_EQ(raportit.size(), 1);
    // The error is reported by the payment form's saving and not by the menu command, so the
    // import is not stopped and goes on to the next payment.
    EXPECT_EQ(raporttirivi(raportit[0]), "0|frmKirjaaSuoritus|TallennaSuoritus");
    EXPECT_EQ(raportit[0].numero, 3043);
    EXPECT_EQ(loki(), (QStringList{Alkaa, QStringLiteral("Laskun no 2001, kirjaus epäonnistui: ei kirjattu"), Paattyy}));
    // Row 11 keeps its open 100 and its Nulls, so nothing of the failed booking remains in the
    // ledger.
    EXPECT_EQ(maksurivit(), (QStringList{QStringLiteral("11|1|100|Null|Null|Null|Null|Null|Null"),
                                         QStringLiteral("12|3|0|200|200|1|15.3.2025|1730|42")}));
    // The failed payment left no gap: the next one got 42.
    EXPECT_EQ(laskuri(), "42");
}

TEST_F(Maksuloki, AJournalTheDatabaseLayerCannotReadIsReportedWithItsErrorAndNothingIsBooked)
{
    struct Tapaus {
        const char* mika;
        std::function<void()> tee;
        int virhe;
    };
    // Each case names what is wrong, prepares the journal file and gives the error number expected
    // in the report. The byte text needs its explicit length of 20, because it begins with a zero
    // byte that would otherwise end it.
    const Tapaus tapaukset[] = {
        {"missing", [] {}, 3024},
        {"another program's own format",
         [this] { kirjoitaTiedosto(MaksulokinKirjanpito(), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20)); },
         3051},
        {"no table pvk10_koe",
         [] {
             jet::Database db = jet::CreateDatabase(MaksulokinKirjanpito(), JetKieliasetus);
             db.Execute(QStringLiteral("CREATE TABLE muuta (laskunnumero TEXT(30), summa DOUBLE)"));
             db.Close();
         },
         3078},
    };
    const QStringList ennen = yksiAvoin();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.mika);
        // Each case starts without a journal; the first relies on that alone, and the last creates
        // its database in the free place.
        QFile::remove(MaksulokinKirjanpito());
        t.tee();

        TuoMaksulokiNyt();

        pysahtyi(t.virhe);
        // The first line is written before the journal is opened and the last only after a full
        // run, so a log without an end marks a stopped import.
        EXPECT_EQ(loki(), QStringList{Alkaa});
        EXPECT_EQ(maksurivit(), ennen);
    }
}

// Two obstacles met before any booking, each with a payment waiting that would otherwise fit
// invoice 1001 exactly.
TEST_F(Maksuloki, AProcessingDateThatIsNoDateOrALogThatCannotBeWrittenBooksNothing)
{
    const QStringList ennen = yksiAvoin();
    kirjanpito({{QStringLiteral("1001"), 100.0}});

    se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                   QStringLiteral("32.1.2025"));
    forms::seams::expectMessage(QStringLiteral("Reskontran käsittelypäivä ei ole päivämäärä: suorituksia ei kirjattu."));
    TuoMaksulokiNyt();
    // The date is checked before the log is touched, so not even a first line is written.
    EXPECT_FALSE(QFile::exists(MaksulokinRaportti()));
    EXPECT_EQ(maksurivit(), ennen);

    // The date is made valid again so that the second run can stop only at the log.
    se_IniKirjoita(yritysKansio() + QStringLiteral("rsperus.oma"), QString(), QStringLiteral("KÄSITTELYPÄIVÄ"),
                   QStringLiteral("15.3.2025"));
    // A folder in the log's place cannot be opened for writing, whatever rights the user has.
    ASSERT_TRUE(QDir().mkpath(MaksulokinRaportti()));
    TuoMaksulokiNyt();
    pysahtyi(0);
    EXPECT_EQ(maksurivit(), ennen);
}

// The log the other user's earlier run left in a sticky company folder:
// rw-r--r--, this user may not write it, told in one box naming its owner
// before anything is booked; 0666, written in place, still theirs.
TEST_F(Maksuloki, AnotherUsersLogIsToldBeforeAnythingIsBookedOrWrittenInPlace)
{
    // Giving files to another owner needs root, so for other users the test is skipped rather than
    // failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    const QStringList ennen = yksiAvoin();
    kirjanpito({{QStringLiteral("1001"), 100.0}});
    ASSERT_NO_FATAL_FAILURE(kaikkienKansio(yritysKansio()));
    const QByteArray kansio = QFile::encodeName(QDir::cleanPath(yritysKansio()));
    // In a sticky folder a file can be replaced or removed only by its own owner, the folder's
    // owner or a privileged process, so the folder too goes to the other user.
    ASSERT_EQ(::chown(kansio.constData(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(kansio.constData(), 01777), 0);
    vb::writeLines(MaksulokinRaportti(), {QStringLiteral("vanha")});
    const QByteArray nimi = QFile::encodeName(MaksulokinRaportti());
    ASSERT_EQ(::chown(nimi.constData(), Nobody, Nobody), 0);
    struct stat ennenLoki {};
    ASSERT_EQ(::stat(nimi.constData(), &ennenLoki), 0);
    // The refused mode comes first: it must leave the line vanha and the open invoice, both of
    // which the writable pass then uses up.
    for (const mode_t oikeudet : {mode_t(0644), mode_t(0666)}) {
        // The mode is printed in decimal, so the traces read 420 for 0644 and 438 for 0666.
        SCOPED_TRACE("log " + std::to_string(oikeudet));
        ASSERT_EQ(::chmod(nimi.constData(), oikeudet), 0);
        const bool kirjoitetaan = oikeudet == 0666;
        const QString sanat = toisenKayttajanSanat(QStringLiteral("Tiedosto '") + MaksulokinRaportti());
        if (!kirjoitetaan)
            forms::seams::expectMessage(sanat);
        // Remembers how many boxes were shown earlier, so each pass compares only its own.
        const qsizetype alku = forms::seams::shownBoxes().size();
        {
            // The inner block ends this object's life before the checks, which then run with the
            // test's own rights.
            const KayttajanOikeudet kayttajana({CAP_FOWNER, CAP_CHOWN});
            TuoMaksulokiNyt();
        }
        EXPECT_EQ(laatikot(alku), kirjoitetaan ? QStringList() : QStringList{sanat});
        // The streamed text is evaluated only when the check fails, so raportit[0] is not read
        // from an empty list.
        EXPECT_TRUE(raportit.isEmpty()) << raporttirivi(raportit[0]).toStdString() << " "
                                        << raportit[0].kuvaus.toStdString();
        raportit.clear();
        EXPECT_EQ(laskuri(), kirjoitetaan ? "42" : "41");
        if (!kirjoitetaan)
            EXPECT_EQ(maksurivit(), ennen);
        EXPECT_EQ(loki(), kirjoitetaan ? (QStringList{Alkaa, Paattyy}) : QStringList{QStringLiteral("vanha")});
        struct stat jalkeen {};
        ASSERT_EQ(::stat(nimi.constData(), &jalkeen), 0);
        // The same inode shows that the file was written in place; a new file renamed over it
        // would have another. Owner and mode must survive as well.
        EXPECT_EQ(jalkeen.st_ino, ennenLoki.st_ino);
        EXPECT_EQ(jalkeen.st_uid, Nobody);
        EXPECT_EQ(jalkeen.st_mode & 07777, oikeudet);
    }
    ::chmod(kansio.constData(), 0777);
}

TEST_F(Maksuloki, ARunOfAnotherWorkstationInTheFolderIsToldAndNothingIsDone)
{
    const QStringList ennen = yksiAvoin();
    kirjanpito({{QStringLiteral("1001"), 100.0}});
    // Held in a variable until the test ends, so the reservation is still in force when the import
    // asks for it.
    const std::unique_ptr<vb::LockFile> toinen = fe_VaraaTyotiedosto(MaksulokinRaportti());
    ASSERT_TRUE(toinen);
    forms::seams::expectMessage(
        QStringLiteral("Suoritusten tuonti kirjanpidosta on jo käynnissä toisella työasemalla."));

    TuoMaksulokiNyt();

    // The reservation is checked before the log is started, so the other run's log could not be
    // overwritten.
    EXPECT_FALSE(QFile::exists(MaksulokinRaportti()));
    EXPECT_EQ(maksurivit(), ennen);
}

// Workstation A imports the journal's payments while B books others by
// hand in the payment window: every payment gets a voucher of its own.
TEST_F(Maksuloki, VouchersHoldWhenAnotherWorkstationBooksPaymentsAtTheSameTime)
{
    // Fifteen payments for each program make thirty vouchers, 42 to 71.
    constexpr int Kumpikin = 15;
    const auto tunniste = [](const char* rooli, int i) {
        return QString::fromLatin1(rooli) + QString::number(i);
    };
    // The same test body runs in the child programs too. They take this branch, point the global
    // paths at the shared folder and return before the parent's preparation and checks.
    if (KaksiOhjelmaa::lapsena()) {
        const QString kansio = KaksiOhjelmaa::kansio();
        YritysKansio = kansio;
        LaskutusTietokannanPolku = kansio + QStringLiteral("laskut.zeb");
        ReskontraTietokanta = LaskutusTietokannanPolku;
        if (KaksiOhjelmaa::rooli() == QLatin1String("A")) {
            // The list is built before the start line, so that work does not delay A once the
            // booking begins.
            nayta();
            KaksiOhjelmaa::lahtoviiva();
            TuoMaksulokiNyt();
            EXPECT_EQ(loki(), (QStringList{Alkaa, Paattyy}));
        } else {
            // B books through the modal window, so a driver has to press its button for every
            // payment.
            forms::seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"), [](forms::Form& f) {
                static_cast<frmKirjaaSuoritus&>(f).cmdOKjatka->Click();
            });
            KaksiOhjelmaa::lahtoviiva();
            for (int i = 0; i < Kumpikin; ++i)
                KirjaaSuoritus(tunniste("B", i));
        }
        return;
    }
    QList<Maksu> maksut;
    for (int i = 0; i < Kumpikin; ++i) {
        // Rows for both programs are opened, but only A's go into the journal: A3 is invoice LA3
        // of 13, and B3 is left for the hand booking.
        for (const char* rooli : {"A", "B"})
            avoin(tunniste(rooli, i), tunniste(rooli, i), QStringLiteral("Aalto"), QStringLiteral("10"),
                  QStringLiteral("L") + tunniste(rooli, i), 10 + i, 10 + i);
        maksut << Maksu{QStringLiteral("L") + tunniste("A", i), double(10 + i)};
    }
    kirjanpito(maksut);

    // The invoices and the journal must be complete before the children start, since they only
    // read what is already in the folder.
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    QSet<QString> tositteet;
    for (const QString& r : reskontra({QStringLiteral("Tila"), QStringLiteral("Suorituksen tositenumero")})) {
        EXPECT_TRUE(r.startsWith(QStringLiteral("3|"))) << r.toStdString();
        // Takes what follows the first bar, so 3|42 gives 42.
        tositteet.insert(r.section(u'|', 1));
    }
    QSet<QString> odotetut;
    for (int n = 42; n < 42 + 2 * Kumpikin; ++n)
        odotetut.insert(QString::number(n));
    // Both sides are sets, so two payments sharing a voucher would leave fewer than thirty members
    // and fail, whichever program booked first.
    EXPECT_EQ(tositteet, odotetut);
    EXPECT_EQ(laskuri(), QString::number(41 + 2 * Kumpikin));
}

} // namespace
