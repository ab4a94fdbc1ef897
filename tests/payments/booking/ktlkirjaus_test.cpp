/*
 * Payments written to a bank file are read, proposed against open ledger rows and then booked, and
 * the tests compare the ledger, the voucher counter and the work tables with what the amounts call
 * for. Most tests run in the same order: open invoices, a proposal through the fixture's helper,
 * sometimes a change to the ledger or the work database in between, then the booking. The booking
 * relies on state left by the proposal, so the two share the global file name, the work database
 * and the ledger. Failure cases compare the whole ledger before and after, since a stopped booking
 * must leave no rows behind. The last two tests start this same program again as child processes
 * to run the code concurrently.
 */
#include "payments/booking/ktlkirjaus.h"

#include "payments/ktltesti.h"
#include "payments/matching/ktlkohdistus.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "support/lapsiohjelma.h"

#include "support/kaksiohjelmaa.h"

#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;

// Tests share the voucher counter's starting value, the session name and the date setting made in
// SetUp, and the expected vouchers from 42 upwards follow from them. Changing a value there
// changes the expectations in many tests.
class KTLkirjausTesti : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines after it use the company folder and the
        // settings.
        KTLtesti::SetUp();
        asetaRs(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"), QStringLiteral("kyllä"));
        kolvek::NykyinenIstunto = QStringLiteral("IST1");
        // The counter file holds the last voucher used, not the next free one: with 41 here the
        // first booked payment takes 42, and the file then reads 42.
        kolvek::se_KirjoitaYksiRivi(tosite(), QStringLiteral("41"));
    }

    QString tosite() const { return yritysKansio() + QStringLiteral("suortosn.oma"); }

    // Reads, separates and proposes the payments.
    void ehdota(const QList<Maksu>& maksut)
    {
        // The path is kept in the global because the booking later writes it into the paid row's
        // free text. The four steps below must stay in this order, as each works on what the one
        // before left. A failed ASSERT ends only this helper, not the test that called it.
        kolvek::KTLtiedosto = kirjoitaTiedosto(ktlRivit(maksut));
        ASSERT_TRUE(kolvek::PoimiKTLtiedot(kolvek::KTLtiedosto));
        ASSERT_TRUE(kolvek::PoistaJoKirjatutKTL().has_value());
        ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
        ASSERT_TRUE(kolvek::PaivitaKTLapu());
    }

    // Every ledger row as text, for comparing before and after.
    QStringList tekstina()
    {
        QStringList t;
        for (const auto& r : rivit()) {
            QStringList osat;
            for (auto it = r.begin(); it != r.end(); ++it)
                osat << it.key() + QLatin1Char('=') + it.value().toStringOr(QStringLiteral("<null>"));
            // A QHash gives its columns in no fixed order, so the parts are sorted; otherwise two
            // equal rows could give different texts and a before-and-after comparison would fail
            // for no reason.
            osat.sort();
            t << osat.join(QLatin1Char(';'));
        }
        return t;
    }

    // Every ledger row, in identifier order.
    QList<QHash<QString, vb::Variant>> rivit()
    {
        QList<QHash<QString, vb::Variant>> tulos;
        // The identifiers are compared as numbers through Val, because as text "10" would come
        // before "2" and the tests that index rows by position would look at the wrong ones.
        jet::Recordset rs = reskontra.OpenRecordset(
            QStringLiteral("SELECT * FROM Reskontra ORDER BY Val(Reskontratunniste)"), jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            QHash<QString, vb::Variant> r;
            // Each value is stored under its column name, so the tests don't depend on the column
            // order of the ledger table.
            for (int i = 0; i < rs.Fields().Count(); ++i)
                r.insert(rs(i).Name(), rs(i).Value());
            tulos << r;
            rs.MoveNext();
        }
        return tulos;
    }

    static QString s(const QHash<QString, vb::Variant>& r, const char* sarake)
    {
        // The column names contain letters such as ä, hence fromUtf8. A name that is not in the
        // row gives a default-constructed value instead of an error, so a misspelt column is not
        // reported as such.
        return r.value(QString::fromUtf8(sarake)).toStringOr();
    }
    static double d(const QHash<QString, vb::Variant>& r, const char* sarake)
    {
        return r.value(QString::fromUtf8(sarake)).toDoubleOr();
    }
};

TEST_F(KTLkirjausTesti, ExactPaymentClosesTheRowWithTheNextVoucherWrittenAfterwards)
{
    // Amounts on the invoice are in marks, while the payment carries hundredths: 10000 below is
    // the 100.00 that closes this row exactly.
    avoinLasku(QStringLiteral("1"), QStringLiteral("12345"), 100.00);
    Maksu m{QStringLiteral("12345"), 10000};
    // With both dates equal, the expected 10.3.2025 does not depend on which of them the setting
    // picks.
    m.kirjauspaiva = m.maksupaiva;
    ehdota({m});
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(s(r[0], "Tila"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(d(r[0], "Avoinna mk"), 0);
    EXPECT_DOUBLE_EQ(d(r[0], "Suoritusta mk"), 100);
    EXPECT_DOUBLE_EQ(d(r[0], "Viimeisin suoritus mk"), 100);
    EXPECT_EQ(s(r[0], "Viimeisin suoritus numero"), QStringLiteral("1"));
    EXPECT_EQ(s(r[0], "Suorituksen tositenumero"), QStringLiteral("42"));
    EXPECT_EQ(s(r[0], "Suorituksen istunto"), QStringLiteral("IST1"));
    EXPECT_EQ(s(r[0], "Viimeisin suorituspäivä"), QStringLiteral("10.3.2025"));
    EXPECT_EQ(s(r[0], "Vapaa teksti"), QStringLiteral("Kirjattu KTL-tiedostosta ") + kolvek::KTLtiedosto);
    // One payment was booked, so the counter has moved exactly one step from 41.
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QStringLiteral("42"));
}

TEST_F(KTLkirjausTesti, PartialPaymentOfPartlyPaidInvoiceKeepsHistoryAndRaisesThePaymentNumber)
{
    avoinLasku(QStringLiteral("5"), QStringLiteral("777"), 100.00, QStringLiteral("1.4.2025"), QStringLiteral("2"), 150);
    // The invoice counts as having one payment already, so the payment booked here must become
    // number 2.
    reskontra.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suoritus numero] = '1'"));
    ehdota({Maksu{QStringLiteral("777"), 6000}});
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    // The old row 5 turns into history in state 4 with its 100 still shown as open, and a new row
    // takes the next identifier, 6. The new row points back to 5 and carries the remainder: 100 -
    // 60 = 40.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(s(r[0], "Reskontratunniste"), QStringLiteral("5"));
    EXPECT_EQ(s(r[0], "Tila"), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(d(r[0], "Avoinna mk"), 100);
    EXPECT_EQ(s(r[1], "Reskontratunniste"), QStringLiteral("6"));
    EXPECT_EQ(s(r[1], "Laskuntunniste"), QStringLiteral("5"));
    EXPECT_EQ(s(r[1], "Tila"), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(d(r[1], "Avoinna mk"), 40);
    EXPECT_EQ(s(r[1], "Viimeisin suoritus numero"), QStringLiteral("2"));
    EXPECT_EQ(s(r[1], "Asiakasnumero"), QStringLiteral("100"));
}

TEST_F(KTLkirjausTesti, OverpaymentClosesTheInvoiceAndOpensAnAdvanceRowForTheCustomer)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("12345"), 100.00, QStringLiteral("1.4.2025"), QStringLiteral("1"), -1, {},
               vb::Variant::Null(), QStringLiteral("314"));
    // The payment is 120.00 against 100.00 open, so 20 is left over for the advance.
    Maksu m{QStringLiteral("12345"), 12000};
    m.kirjauspaiva = m.maksupaiva;
    ehdota({m});
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(s(r[0], "Tila"), QStringLiteral("3"));
    EXPECT_EQ(s(r[1], "Tila"), QStringLiteral("7"));
    EXPECT_EQ(s(r[1], "Laskunnumero"), QStringLiteral("ENSU"));
    EXPECT_EQ(s(r[1], "Laskuntunniste"), QStringLiteral("0"));
    // An advance is money owed to the customer, so its open amount is negative, while the payment
    // amount on the same row is the positive 20.
    EXPECT_DOUBLE_EQ(d(r[1], "Avoinna mk"), -20);
    EXPECT_EQ(s(r[1], "Asiakasnumero"), QStringLiteral("314"));
    EXPECT_EQ(s(r[1], "Laskun pvm"), QStringLiteral("10.3.2025"));
    EXPECT_EQ(s(r[1], "Viimeisin suorituspäivä"), QStringLiteral("10.3.2025"));
    // The payment's own voucher, the advance it left and the bank's account:
    // the payment journal finds the advance of this payment by them.
    EXPECT_EQ(s(r[1], "Suorituksen tositenumero"), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(d(r[1], "Viimeisin suoritus mk"), 20);
    EXPECT_EQ(s(r[1], "Pankkitili"), s(r[0], "Pankkitili"));
    // Comparing the two rows alone would also pass if both accounts were empty; this line rules
    // that out.
    EXPECT_FALSE(s(r[1], "Pankkitili").isEmpty());
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QStringLiteral("42"));
}

// The ledger setting chooses the payer's payment date or the bank's booking
// date for the paid row and for a new advance row.
TEST_F(KTLkirjausTesti, TheSettingChoosesThePaymentDateOrTheBookingDateOfTheBookedRows)
{
    // Each round its own payment, so the second is no repeat of the first.
    for (const auto& [asetus, odotettu, viite] :
         {std::tuple{"kyllä", "11.3.2025", "12345"}, std::tuple{"ei", "12.3.2025", "54321"}}) {
        SCOPED_TRACE(asetus);
        // Only the ledger rows are emptied between rounds. The records of booked payments stay,
        // which is why the payment's reference and identifier must change with the round.
        reskontra.Execute(QStringLiteral("DELETE * FROM Reskontra"));
        asetaRs(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"), QString::fromUtf8(asetus));
        avoinLasku(QStringLiteral("1"), QString::fromLatin1(viite), 100.00);
        // 120.00 against 100.00 makes both a paid row and an advance row, so one booking shows the
        // date chosen for each.
        Maksu m{QString::fromLatin1(viite), 12000};
        m.arkisto = QStringLiteral("A") + QString::fromLatin1(viite);
        m.maksupaiva = QStringLiteral("250311");
        m.kirjauspaiva = QStringLiteral("250312");
        ehdota({m});
        ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

        const auto r = rivit();
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(s(r[0], "Viimeisin suorituspäivä"), QString::fromUtf8(odotettu));
        EXPECT_EQ(s(r[1], "Laskun pvm"), QString::fromUtf8(odotettu));
        EXPECT_EQ(s(r[1], "Viimeisin suorituspäivä"), QString::fromUtf8(odotettu));
    }
}

// A payment wholly advance is a payment too: its money reaches the payment
// journal only under a voucher of its own.
TEST_F(KTLkirjausTesti, TenPaymentsOnInvoicesAndAnAdvanceOnlyPaymentTakeElevenConsecutiveVouchers)
{
    QList<Maksu> maksut;
    for (int i = 1; i <= 10; ++i) {
        const QString viite = QString::number(1000 + i);
        avoinLasku(QString::number(i), viite, 50.00);
        maksut << Maksu{viite, 5000};
        // Each payment gets its own identifier, here "A1001" to "A1010", so that none of them can
        // be taken for another.
        maksut.last().arkisto = QStringLiteral("A") + viite;
    }
    // The first payment closed the invoice; the second one is all advance.
    maksut << Maksu{QStringLiteral("1001"), 3000};
    // The reference is the same as the first payment's, so the identifier must differ for this to
    // count as a separate payment.
    maksut.last().arkisto = QStringLiteral("B1001");
    ehdota(maksut);
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    // Ten invoices paid in full add no rows of their own, and the advance adds one.
    ASSERT_EQ(r.size(), 11);
    // Vouchers follow the order of the payments: 42 for the first invoice up to 51 for the tenth,
    // which leaves 52 for the advance.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s(r[i], "Suorituksen tositenumero"), QString::number(42 + i));
    EXPECT_EQ(s(r[10], "Tila"), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(d(r[10], "Avoinna mk"), -30);
    EXPECT_EQ(s(r[10], "Suorituksen tositenumero"), QStringLiteral("52"));
    EXPECT_DOUBLE_EQ(d(r[10], "Viimeisin suoritus mk"), 30);
    EXPECT_EQ(s(r[10], "Pankkitili"), s(r[0], "Pankkitili"));
    EXPECT_EQ(s(r[10], "Viimeisin suorituspäivä"), s(r[0], "Viimeisin suorituspäivä"));
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QStringLiteral("52"));
}

TEST_F(KTLkirjausTesti, TwoPaymentsOfOneReferenceOnAPartlyPaidInvoiceBothBook)
{
    avoinLasku(QStringLiteral("5"), QStringLiteral("777"), 100.00, QStringLiteral("1.4.2025"), QStringLiteral("2"), 150);
    reskontra.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suoritus numero] = '1'"));
    Maksu toinen{QStringLiteral("777"), 4000};
    toinen.arkisto = QStringLiteral("A2");
    // Both payments are proposed while row 5 is the only open row of this reference. The second
    // must therefore be booked on the row that the first one creates during the same booking.
    ehdota({Maksu{QStringLiteral("777"), 6000}, toinen});
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    // The chain is 100 open on row 5, then 40 on the row made by the payment of 60, then a closing
    // row for the payment of 40. The first two end as history in state 4, and the payment number
    // goes from 1 to 2 to 3.
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(s(r[0], "Tila"), QStringLiteral("4"));
    EXPECT_EQ(s(r[1], "Tila"), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(d(r[1], "Avoinna mk"), 40);
    EXPECT_EQ(s(r[2], "Tila"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(d(r[2], "Suoritusta mk"), 40);
    EXPECT_EQ(s(r[2], "Viimeisin suoritus numero"), QStringLiteral("3"));
    EXPECT_EQ(s(r[2], "Suorituksen tositenumero"), QStringLiteral("43"));
}

TEST_F(KTLkirjausTesti, PaymentOnAClosedInvoiceThatIsNotAllAdvanceMovesToTheUnmatched)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("12345"), 100.00);
    Maksu toinen{QStringLiteral("12345"), 3000};
    toinen.arkisto = QStringLiteral("A2");
    ehdota({Maksu{QStringLiteral("12345"), 10000}, toinen});
    // The user put the second payment on the invoice instead of advance.
    {
        // The inner block ends the life of this database object before the booking starts to use
        // the same work database.
        jet::Database apu = jet::OpenDatabase(kolvek::KTLapuDB);
        // The amount 30 picks out the second payment alone. Its split becomes 10 for the invoice
        // and 20 in advance, so it is no longer wholly advance when the first payment has closed
        // the invoice.
        apu.Execute(QStringLiteral("UPDATE KTL SET [Suoritusta mk] = 10, [Ensuksi mk] = 20 WHERE Markkaa = 30"));
    }
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    // The payment is moved as a whole: its advance share of 20 opens no row either, and the
    // booking still returns true.
    EXPECT_EQ(rivit().size(), 1);
    EXPECT_EQ(taulu().size(), 1);
    const auto loytymattomat = taulu(QStringLiteral("Löytymättömät"));
    ASSERT_EQ(loytymattomat.size(), 1);
    EXPECT_DOUBLE_EQ(loytymattomat[0][QStringLiteral("Markkaa")].toDouble(), 30);
    // Not recorded: a later run can still book it.
    ehdota({toinen});
    EXPECT_EQ(taulu(QStringLiteral("Löytymättömät")).size(), 1);
}

TEST_F(KTLkirjausTesti, TheSameFileAgainIsTakenOutWithItsCountAndSum)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 100.00);
    Maksu b{QStringLiteral("222"), 5000};
    b.arkisto = QStringLiteral("A2");
    const QList<Maksu> maksut{Maksu{QStringLiteral("111"), 4000}, b};
    ehdota(maksut);
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());
    const QStringList ennen = tekstina();

    // A new work database is made before the file is read again, so the counts below come from
    // this reading only.
    ASSERT_TRUE(kolvek::LuoKTLapuDB());
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kolvek::KTLtiedosto));
    const auto pois = kolvek::PoistaJoKirjatutKTL();
    ASSERT_TRUE(pois.has_value());
    EXPECT_EQ(pois->kpl, 2);
    // Both payments are taken out: 40 + 50 = 90, with none left to propose.
    EXPECT_DOUBLE_EQ(pois->summa, 90);
    EXPECT_EQ(pois->jaljella, 0);
    EXPECT_EQ(tekstina(), ennen);
}

TEST_F(KTLkirjausTesti, ABookingThatMeetsARecordedPaymentBooksNothing)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 100.00);
    Maksu b{QStringLiteral("222"), 5000};
    // The record inserted below is built from this payment's own account, identifier, date and
    // reference, with the amount as 50 and not 5000. All the parts must agree with what the
    // booking builds, or the repeat would go unnoticed.
    b.arkisto = QStringLiteral("A2");
    ehdota({Maksu{QStringLiteral("111"), 4000}, b});
    // Another run books the second payment while this one is on screen.
    reskontra.Execute(QStringLiteral("INSERT INTO [KTL-kirjatut] ([Tunnistus]) VALUES (?)"),
                      {kolvek::fe_KTLtunnistus(b.tili, b.arkisto, vb::DateSerial(2025, 3, 10), b.viite, 50, QStringLiteral("0"))});
    const QStringList ennen = tekstina();
    // The box waits with the ledger's write lock let go.
    bool vapaana = false;
    // The callback runs while the message is up and notes whether the ledger can be written to at
    // that moment.
    forms::seams::expectMessage(QStringLiteral("Viitenumeron 222 suoritus 50,00 on jo kirjattu reskontraan.\nMitään ei kirjattu."),
                                1, [&] { vapaana = kirjoitettavissa(); });
    EXPECT_FALSE(kolvek::KirjaaKTLreskontraan());
    EXPECT_TRUE(vapaana);
    // The first payment, on reference 111, had no fault of its own, yet it is not booked either:
    // the file's payments go in together or not at all.
    EXPECT_EQ(tekstina(), ennen);
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QStringLiteral("41"));
}

TEST_F(KTLkirjausTesti, AFailureInTheMiddleLeavesTheLedgerAndVoucherAsTheyWere)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 100.00, QStringLiteral("1.4.2025"), QStringLiteral("2"), 150);
    Maksu b{QStringLiteral("222"), 5000};
    b.arkisto = QStringLiteral("A2");
    // The first payment exceeds its invoice by 20, so the booking has both a closed row and an
    // advance row to undo when it fails.
    ehdota({Maksu{QStringLiteral("111"), 12000}, b});
    // The identity table lacks a column: the first payment's record fails
    // after its ledger rows were written.
    reskontra.Execute(QStringLiteral("DROP TABLE [KTL-kirjatut]"));
    reskontra.Execute(QStringLiteral("CREATE TABLE [KTL-kirjatut] ([Tunnistus] TEXT (255))"));
    const QStringList ennen = tekstina();
    EXPECT_FALSE(kolvek::KirjaaKTLreskontraan());
    // The failure is reported once, under the name of the booking routine, and reaches the caller
    // as a false return.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("KirjaaKTLreskontraan"));
    EXPECT_EQ(tekstina(), ennen);
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QStringLiteral("41"));
    // Both payments are still in the work table, so the proposal is not lost with the failed
    // booking.
    EXPECT_EQ(taulu().size(), 2);
}

TEST_F(KTLkirjausTesti, AMatchedRowGoneAtBookingTimeStopsWithNothingBooked)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("111"), 100.00);
    avoinLasku(QStringLiteral("2"), QStringLiteral("222"), 100.00);
    Maksu b{QStringLiteral("222"), 5000};
    b.arkisto = QStringLiteral("A2");
    ehdota({Maksu{QStringLiteral("111"), 4000}, b});
    // The row is closed behind the proposal's back, so the match made for the second payment
    // points to a row that is no longer open.
    reskontra.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3' WHERE Reskontratunniste = '2'"));
    const QStringList ennen = tekstina();
    forms::seams::expectMessage(QStringLiteral("Viitenumeron 222 suoritukselle kohdistettua reskontrariviä 2 ei enää löydy "
                                               "avoimista.\nMitään ei kirjattu."));
    EXPECT_FALSE(kolvek::KirjaaKTLreskontraan());
    EXPECT_EQ(tekstina(), ennen);
}

TEST_F(KTLkirjausTesti, ACollectionFeeStaysInTheLastPaymentAndAZeroAdvanceBooksNoAdvanceRow)
{
    avoinLasku(QStringLiteral("1"), QStringLiteral("12345"), 100.00);
    ehdota({Maksu{QStringLiteral("12345"), 10500}});
    {
        jet::Database apu = jet::OpenDatabase(kolvek::KTLapuDB);
        // The 105 paid is split by hand: 5 as collection fee and nothing in advance, which leaves
        // 100 for the invoice.
        apu.Execute(QStringLiteral("UPDATE KTL SET [Perintäkuluksi mk] = 5, [Ensuksi mk] = 0"));
    }
    ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());

    const auto r = rivit();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(s(r[0], "Tila"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(d(r[0], "Viimeisin suoritus mk"), 105);
    // The sum is checked rather than the two parts, so the test does not fix how the 100 is
    // divided between principal and interest.
    EXPECT_DOUBLE_EQ(d(r[0], "Suoritusta mk") + d(r[0], "Ylikorkoa mk"), 100);
}

} // namespace

namespace {

// Two workstations take the reference payments into use on one ledger at
// the same moment: each makes the identity table if it is missing.
TEST_F(KTLkirjausTesti, TwoProgramsUsingTheIdentityTableFirstAtOnceBothSucceed)
{
    // The same test serves as parent and child: the variable is set only for the processes started
    // below, and a child returns before the parent's part.
    const QString lahto = qEnvironmentVariable("KOLVEK_KTL_LAHTO");
    if (!lahto.isEmpty()) {
        // A child: its own work database, the parent's ledger.
        kolvek::ReskontraTietokanta = qEnvironmentVariable("KOLVEK_KTL_RESKONTRA");
        ASSERT_TRUE(testtuki::valmiinaLahtoon(lahto, qEnvironmentVariable("KOLVEK_KTL_NIMI")));
        const std::optional<kolvek::KTLjoKirjatut> jo = kolvek::PoistaJoKirjatutKTL();
        ASSERT_TRUE(jo.has_value());
        // The child has read no bank file, so there is nothing to take out; what matters is that
        // the call succeeds while the other program makes the same table.
        EXPECT_EQ(jo->kpl, 0);
        return;
    }
    const QStringList nimet{QStringLiteral("A"), QStringLiteral("B")};
    const int kierroksia = testtuki::kierrokset(6);
    for (int k = 0; k < kierroksia; ++k) {
        SCOPED_TRACE(k);
        const QString kanta = yritysKansio() + QStringLiteral("laskut%1.mdb").arg(k);
        // Each round needs a fresh ledger, because after the first use the table exists and there
        // would be nothing left to compete for.
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kanta));
        // The start signal is named by round, so that one given earlier cannot let the next
        // round's children go too soon.
        const QString kierroksenLahto = yritysKansio() + QStringLiteral("lahto%1").arg(k);
        std::vector<std::unique_ptr<QProcess>> lapset;
        for (const QString& nimi : nimet)
            lapset.push_back(testtuki::kaynnistaLapsi(testtuki::tamaTesti(),
                                                      {{QStringLiteral("KOLVEK_KTL_LAHTO"), kierroksenLahto},
                                                       {QStringLiteral("KOLVEK_KTL_NIMI"), nimi},
                                                       {QStringLiteral("KOLVEK_KTL_RESKONTRA"), kanta}}));
        ASSERT_TRUE(testtuki::annaLahto(kierroksenLahto, nimet));
        for (auto& lapsi : lapset)
            testtuki::odotaLoppuun(*lapsi);
        jet::Database db = jet::OpenDatabase(kanta);
        // The full column count shows that the table was finished, not merely created, whichever
        // program got there first.
        EXPECT_EQ(db.TableDefs()(kolvek::KTLkirjatutTaulu).Fields().Count(), 9);
        db.Close();
    }
}

} // namespace

TEST_F(KTLkirjausTesti, TwoProgramsBookingPartlyPaidInvoicesAtOnceGiveEveryRowItsOwnIdentifierAndPaymentItsOwnVoucher)
{
    // Two workstations book their own bank files on one ledger at the same
    // moment; each payment on a partly paid invoice writes a row of its own.
    constexpr int Laskuja = 15;
    constexpr int Kierroksia = 4;
    // The roles use separate references, 1000 to 1014 for A and 2000 to 2014 for B, so the
    // programs compete for identifiers and vouchers but never for the same invoice.
    const auto viite = [](const QString& rooli, int i) {
        return QString::number((rooli == QLatin1String("A") ? 1000 : 2000) + i);
    };
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        const QString rooli = testtuki::KaksiOhjelmaa::rooli();
        kolvek::ReskontraTietokanta = testtuki::KaksiOhjelmaa::kansio() + QStringLiteral("laskut.mdb");
        // The voucher counter of the shared company folder; the work file
        // stays each program's own.
        kolvek::YritysKansio = testtuki::KaksiOhjelmaa::kansio();
        testtuki::KaksiOhjelmaa::lahtoviiva();
        for (int k = 0; k < Kierroksia; ++k) {
            QList<Maksu> maksut;
            for (int i = 0; i < Laskuja; ++i) {
                // Each payment is only 1.00, so after four rounds an invoice still has 96 of its
                // 100 open and every payment leaves a new row.
                Maksu m{viite(rooli, i), 100};
                // The number runs on over the rounds, 0 to 59 with the role in front. If it began
                // again each round, the later payments would be taken out as already booked.
                m.arkisto = rooli + QString::number(k * Laskuja + i);
                maksut << m;
            }
            ehdota(maksut);
            ASSERT_TRUE(kolvek::KirjaaKTLreskontraan());
        }
        // A clash between the programs that ended in an error report would show here, in the
        // child.
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }

    // Identifiers run from 1 to 30 over both roles, so new rows from either program are numbered
    // in one shared series.
    int tunniste = 0;
    for (const QString& rooli : {QStringLiteral("A"), QStringLiteral("B")})
        for (int i = 0; i < Laskuja; ++i)
            avoinLasku(QString::number(++tunniste), viite(rooli, i), 100.00, QStringLiteral("1.4.2025"),
                       QStringLiteral("2"), 150);
    reskontra.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suoritus numero] = '1'"));
    // The table of booked payments is there already: its first use by two
    // programs at once is another matter than the identifiers.
    ASSERT_TRUE(kolvek::PoistaJoKirjatutKTL().has_value());
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    QStringList tunnisteet;
    for (const auto& r : rivit())
        tunnisteet << s(r, "Reskontratunniste");
    // Each of the 30 invoices keeps its first row and gains one for each of the four rounds: 30 *
    // 5 = 150.
    EXPECT_EQ(tunnisteet.size(), 2 * Laskuja * (1 + Kierroksia));
    // A set drops duplicates, so it is as large as the list only when no identifier was given
    // twice.
    EXPECT_EQ(QSet<QString>(tunnisteet.begin(), tunnisteet.end()).size(), tunnisteet.size());

    // Every payment's voucher shows on its row or on that row's history.
    QSet<QString> tositteet;
    for (const auto& r : rivit())
        if (!s(r, "Suorituksen tositenumero").isEmpty())
            tositteet << s(r, "Suorituksen tositenumero");
    // There are 2 * 15 * 4 = 120 payments. Two payments sharing a voucher would collapse into one
    // entry and make the set smaller.
    EXPECT_EQ(tositteet.size(), 2 * Laskuja * Kierroksia);
    // The counter must end at 41 + 120 = 161; a lost update between the programs would leave it
    // lower.
    EXPECT_EQ(kolvek::fe_LueYksiRivi(tosite()), QString::number(41 + 2 * Laskuja * Kierroksia));
}
