/*
 * Checks how bank reference payments are proposed against open ledger rows and how a payment's
 * amount is divided. A test puts invoices into the ledger, writes a bank file, runs PoimiKTLtiedot
 * to read it into the work database, lets the later steps rework those rows, and reads them back
 * with taulu. The steps share state only through the work database, the ledger path and the
 * settings files in the company folder, so these must be in place before the step that uses them.
 * Payments left without an invoice are looked for in the table Löytymättömät.
 */
#include "payments/matching/ktlkohdistus.h"

#include "payments/ktltesti.h"
#include "platform/runtime/files.h"
#include "shared/state/ohjelmatila.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;

// S, K, Y, F, E, R and the amount open before the payment.
struct Jako {
    // The order matters, since expectations are written as bare braced lists; tarkista ties each
    // letter to its column. Two sums hold in the expected rows: S + K + R = A, and S + Y + F + E =
    // the payment. So 1020 paid on 1000 gives 1000 + 8.22 + 5 + 6.78. The exception is "markka
    // over", where the 0.03 too much is a negative K beside a full S.
    double S, K, Y, F, E, R, A;
};

// Fixture for the proposal step, on top of the company, ledger and work database that KTLtesti
// creates anew for each test.
class KTLkohdistusTesti : public testtuki::KTLtesti {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the company folder and the default settings that asetaRs
        // then edits. With this setting on, the payment date decides, not the booking date, which
        // stays 11.3.2025 in these payments; otherwise a payment of 10.3.2025 could not meet a
        // discount day of 10.3.2025.
        KTLtesti::SetUp();
        asetaRs(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"), QStringLiteral("kyllä"));
    }

    // Reads the payments, separates and proposes; the proposal's rows.
    QList<QHash<QString, vb::Variant>> ehdota(const QList<Maksu>& maksut, const QString& raha = QStringLiteral("1"))
    {
        // The order is fixed, as each step works on the rows the one before left in the work
        // database. The currency code given here goes into the batch record only; the payment
        // records keep their own.
        EXPECT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit(maksut, raha))));
        EXPECT_TRUE(kolvek::OikaiseKTLtiedot());
        EXPECT_TRUE(kolvek::PaivitaKTLapu());
        return taulu();
    }

    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the division must round to
    // whole cents: a plain 100 - 99.97 gives 0.030000000000001137 and would not pass as 0.03. The
    // label tells which case failed.
    static void tarkista(const QHash<QString, vb::Variant>& r, const Jako& j, const char* mika)
    {
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Suoritusta mk")].toDouble(), j.S) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Kassa-aleksi mk")].toDouble(), j.K) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Ylikoroksi mk")].toDouble(), j.Y) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Perintäkuluksi mk")].toDouble(), j.F) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Ensuksi mk")].toDouble(), j.E) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Avoimeksi mk")].toDouble(), j.R) << mika;
        EXPECT_DOUBLE_EQ(r[QStringLiteral("Avoinna mk")].toDouble(), j.A) << mika;
    }
};

// One row of the division table: the invoice, the payment, the settings that differ from the
// defaults, and the expected result.
struct Tapaus {
    const char* kuvaus;
    const char* yksikko;        // the company's unit
    double avoinna;
    double laskutettu;
    const char* erapaiva;
    const char* kassaPvm;       // "" none
    // The reduced amount to pay, not the reduction: 98 on an invoice of 100 means a discount of 2.
    // Not used when the discount date is "".
    double kassaMk;
    qint64 sentit;
    const char* maksupaiva;     // yymmdd
    // Setting names with their values; the prefix "ktlpap:" sends one to ktlpap.oma instead of
    // rsperus.oma.
    std::initializer_list<std::pair<const char*, const char*>> asetukset;
    Jako odotettu;
};

TEST_F(KTLkohdistusTesti, EachPaymentIsDividedByTheFirstRuleThatApplies)
{
    // The limits are tested from both sides. A shortage must stay below the tolerance: 0.80
    // against 1,00 is written off, exactly 1 stays open; with 2 % of 500 the limit is 10, so 9.99
    // passes and 10 does not. Interest runs from 1.2. to 3.3.2025, 30 days: 1000 * 10 % * 30 / 365
    // = 8.22. Day limits include their last day: 30 tolerance days keep that same payment in time,
    // and a discount day of 10.3. covers a payment on 10.3. but not on 11.3.
    const Tapaus tapaukset[] = {
        {"exact", "EURO", 100, 100, "1.4.2025", "", 0, 10000, "250310", {}, {100, 0, 0, 0, 0, 0, 100}},
        {"markka short", "mk", 100, 100, "1.4.2025", "", 0, 9997, "250310", {}, {99.97, 0.03, 0, 0, 0, 0, 100}},
        {"markka over", "mk", 100, 100, "1.4.2025", "", 0, 10003, "250310", {}, {100, -0.03, 0, 0, 0, 0, 100}},
        {"euro short, no rounding", "EURO", 100, 100, "1.4.2025", "", 0, 9997, "250310", {},
         {99.97, 0, 0, 0, 0, 0.03, 100}},
        {"inside the tolerance", "EURO", 50, 50, "1.4.2025", "", 0, 4920, "250310", {{"RAJAEURO", "1,00"}},
         {49.20, 0.80, 0, 0, 0, 0, 50}},
        {"exactly the tolerance", "EURO", 50, 50, "1.4.2025", "", 0, 4900, "250310", {{"RAJAEURO", "1,00"}},
         {49, 0, 0, 0, 0, 1, 50}},
        {"percent tolerance", "EURO", 500, 500, "1.4.2025", "", 0, 49001, "250310",
         {{"RAJAEURO", "1,00"}, {"RAJAPROS", "2"}}, {490.01, 9.99, 0, 0, 0, 0, 500}},
        {"percent tolerance reached", "EURO", 500, 500, "1.4.2025", "", 0, 49000, "250310",
         {{"RAJAEURO", "1,00"}, {"RAJAPROS", "2"}}, {490, 0, 0, 0, 0, 10, 500}},
        {"late with interest and fee", "EURO", 1000, 1000, "1.2.2025", "", 0, 102000, "250303",
         {{"KORKOPERITÄÄN", "kyllä"}, {"KORKOPROSENTTI", "10"}, {"PERINTÄKULUT", "5,00"}},
         {1000, 0, 8.22, 5, 6.78, 0, 1000}},
        {"late, tolerance days keep it in time", "EURO", 1000, 1000, "1.2.2025", "", 0, 102000, "250303",
         {{"KORKOPERITÄÄN", "kyllä"}, {"KORKOPROSENTTI", "10"}, {"ERÄPÄIVÄTOLERANSSI", "30"}},
         {1000, 0, 0, 0, 20, 0, 1000}},
        {"late, interest rule off", "EURO", 1000, 1000, "1.2.2025", "", 0, 102000, "250303", {},
         {1000, 0, 0, 0, 20, 0, 1000}},
        {"due date no date", "EURO", 1000, 1000, "pe", "", 0, 102000, "250303",
         {{"KORKOPERITÄÄN", "kyllä"}, {"KORKOPROSENTTI", "10"}}, {1000, 0, 0, 0, 20, 0, 1000}},
        {"discounted amount", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 9800, "250310", {},
         {98, 2, 0, 0, 0, 0, 100}},
        {"full amount inside the discount", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 10000, "250310", {},
         {100, 0, 0, 0, 0, 0, 100}},
        {"over the discounted amount", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 10100, "250310", {},
         {98, 2, 0, 0, 3, 0, 100}},
        {"under the discounted amount", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 9000, "250310", {},
         {90, 2, 0, 0, 0, 8, 100}},
        {"discount day passed", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 9800, "250311", {},
         {98, 0, 0, 0, 0, 2, 100}},
        {"discount tolerance days", "EURO", 100, 100, "31.3.2025", "10.3.2025", 98, 9800, "250312",
         {{"KASSAPÄIVÄTOLERANSSI", "2"}}, {98, 2, 0, 0, 0, 0, 100}},
        {"every excess as interest", "EURO", 100, 100, "1.4.2025", "", 0, 13000, "250310",
         {{"ktlpap:chkYlimenevaYlikoroksi", "1"}}, {100, 0, 30, 0, 0, 0, 100}},
    };
    for (const Tapaus& t : tapaukset) {
        // Each case starts from a new work database and default settings, since later cases rely
        // on the defaults: "late, interest rule off" follows cases that turned interest on. The
        // payment date setting must be put back after the defaults are written.
        ASSERT_TRUE(kolvek::LuoKTLapuDB());
        kolvek::LuoOletusRsPerustiedot();
        asetaRs(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ"), QStringLiteral("kyllä"));
        vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"), {});
        for (const auto& [avain, arvo] : t.asetukset) {
            const QString a = QString::fromUtf8(avain);
            // Writing replaces the whole of ktlpap.oma, so a case can carry only one setting of
            // this kind. The 7 is the length of the prefix.
            if (a.startsWith(QLatin1String("ktlpap:")))
                vb::writeLines(yritysKansio() + QStringLiteral("ktlpap.oma"),
                               {a.mid(7) + QStringLiteral(" = ") + QString::fromUtf8(arvo)});
            else
                asetaRs(a, QString::fromUtf8(arvo));
        }
        kolvek::YrityksenRahayksikko = QString::fromUtf8(t.yksikko);
        // The cases reuse the same row identifier and reference, so the previous invoice has to
        // go.
        reskontra.Execute(QStringLiteral("DELETE * FROM Reskontra"));
        avoinLasku(QStringLiteral("R1"), QStringLiteral("4455"), t.avoinna, QString::fromUtf8(t.erapaiva),
                   QStringLiteral("1"), t.laskutettu, QString::fromUtf8(t.kassaPvm),
                   *t.kassaPvm ? vb::Variant(t.kassaMk) : vb::Variant::Null());
        Maksu m{QStringLiteral("4455"), t.sentit};
        m.maksupaiva = QString::fromUtf8(t.maksupaiva);
        const auto rivit = ehdota({m}, QString::fromUtf8(t.yksikko) == QLatin1String("mk") ? QStringLiteral("0")
                                                                                             : QStringLiteral("1"));
        // A failed ASSERT ends the whole test, leaving the remaining cases unrun; it also guards
        // the rivit[0] below.
        ASSERT_EQ(rivit.size(), 1) << t.kuvaus;
        EXPECT_EQ(rivit[0][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R1")) << t.kuvaus;
        tarkista(rivit[0], t.odotettu, t.kuvaus);
    }
}

TEST_F(KTLkohdistusTesti, LaterPaymentsOfAReferenceStartFromWhatTheEarlierLeftOpen)
{
    // 60 of 100 leaves 40 open, so the second payment of 50 starts from 40, covers it and has 10
    // in excess.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("77"), 100);
    const auto rivit = ehdota({{QStringLiteral("77"), 6000}, {QStringLiteral("77"), 5000}});
    ASSERT_EQ(rivit.size(), 2);
    tarkista(rivit[0], {60, 0, 0, 0, 0, 40, 100}, "first");
    tarkista(rivit[1], {40, 0, 0, 0, 10, 0, 40}, "second");
    // Both carry the invoice's row; the booking finds its current state.
    EXPECT_EQ(rivit[1][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R1"));
}

TEST_F(KTLkohdistusTesti, TheInvoiceWithTheEarliestDueDateIsTakenAndNonDatesLast)
{
    // R3 has the earliest date but its state "3" keeps it out, while state "2" is accepted. Of the
    // rest R4 (10.3.) comes before R2 (15.3.), and R1, whose due date is no date, comes last.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("88"), 10, QStringLiteral("ei tiedossa"));
    avoinLasku(QStringLiteral("R2"), QStringLiteral("88"), 20, QStringLiteral("15.3.2025"));
    avoinLasku(QStringLiteral("R3"), QStringLiteral("88"), 30, QStringLiteral("1.3.2025"), QStringLiteral("3"));
    avoinLasku(QStringLiteral("R4"), QStringLiteral("88"), 40, QStringLiteral("10.3.2025"), QStringLiteral("2"));
    const auto rivit = ehdota({{QStringLiteral("88"), 4000}});
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R4"));
    EXPECT_EQ(rivit[0][QStringLiteral("Tila")].toString(), QStringLiteral("2"));
    EXPECT_EQ(rivit[0][QStringLiteral("Laskunnumero")].toString(), QStringLiteral("LR4"));
    EXPECT_EQ(rivit[0][QStringLiteral("Eräpäivä")].toString(), QStringLiteral("10.3.2025"));
}

TEST_F(KTLkohdistusTesti, AReferenceMatchesWhateverTheCaseOfItsLetters)
{
    // The two payments differ in case from the ledger and from each other, yet must share one
    // running balance: the second starts from 100 - 60 = 40. The file also pads references with
    // leading zeros, which must not prevent the match.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("rf33abc"), 100);
    const auto rivit = ehdota({{QStringLiteral("RF33ABC"), 6000}, {QStringLiteral("RF33abc"), 4000}});
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R1"));
    tarkista(rivit[1], {40, 0, 0, 0, 0, 0, 40}, "second");
    EXPECT_TRUE(taulu(QStringLiteral("Löytymättömät")).isEmpty());
}

TEST_F(KTLkohdistusTesti, ALeftoverCorrectionRaisesWhatStaysOpen)
{
    avoinLasku(QStringLiteral("R1"), QStringLiteral("66"), 100);
    // Correction code "1" turns the 25.00 negative. With no payment of the same reference in the
    // file to cancel, it reaches the proposal and the open amount becomes 100 + 25 = 125.
    Maksu oikaisu{QStringLiteral("66"), 2500};
    oikaisu.oikaisu = QStringLiteral("1");
    const auto rivit = ehdota({oikaisu});
    ASSERT_EQ(rivit.size(), 1);
    tarkista(rivit[0], {-25, 0, 0, 0, 0, 125, 100}, "correction");
}

TEST_F(KTLkohdistusTesti, CustomerReferencesTakeExactAmountsEachInvoiceOnce)
{
    // R3 is due first but its 50 does not equal the payment of 80, so it is passed over. The first
    // payment takes R2, due before R1, the second takes R1, and the third finds no unused invoice
    // of 80 and moves to Löytymättömät.
    avoinLasku(QStringLiteral("R1"), QStringLiteral("100"), 80, QStringLiteral("1.3.2025"));
    avoinLasku(QStringLiteral("R2"), QStringLiteral("100"), 80, QStringLiteral("1.2.2025"));
    avoinLasku(QStringLiteral("R3"), QStringLiteral("100"), 50, QStringLiteral("1.1.2025"));
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit(
        {{QStringLiteral("100"), 8000}, {QStringLiteral("100"), 8000}, {QStringLiteral("100"), 8000}}))));
    ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
    ASSERT_TRUE(kolvek::PaivitaKTLapuAsiakaskohtainenViitenumero());
    const auto rivit = taulu();
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_EQ(rivit[0][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R2"));
    EXPECT_EQ(rivit[1][QStringLiteral("Reskontratunniste")].toString(), QStringLiteral("R1"));
    tarkista(rivit[0], {80, 0, 0, 0, 0, 0, 80}, "first");
    const auto pois = taulu(QStringLiteral("Löytymättömät"));
    ASSERT_EQ(pois.size(), 1);
    EXPECT_DOUBLE_EQ(pois[0][QStringLiteral("Markkaa")].toDouble(), 80);
}

TEST_F(KTLkohdistusTesti, LaterPaymentsOfARepeatedReferenceMoveToTheirOwnDatabase)
{
    avoinLasku(QStringLiteral("R1"), QStringLiteral("11"), 100);
    avoinLasku(QStringLiteral("R2"), QStringLiteral("22"), 100);
    // Occupies the first file name, so the separated payments must go to the next number,
    // tupla2.tmp.
    vb::writeLines(yritysKansio() + QStringLiteral("tupla1.tmp"), {QStringLiteral("varattu")});
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({{QStringLiteral("11"), 100},
                                                                  {QStringLiteral("22"), 200},
                                                                  {QStringLiteral("11"), 300},
                                                                  {QStringLiteral("11"), 400}}))));
    ASSERT_TRUE(kolvek::EriytaTuplatapahtumat());
    EXPECT_EQ(kolvek::KTLtuplaDB, yritysKansio() + QStringLiteral("tupla2.tmp"));
    const auto jaljella = taulu();
    // The first payment of each reference stays: 1.00 for 11 and 2.00 for 22. The 3.00 and 4.00
    // move, in file order.
    ASSERT_EQ(jaljella.size(), 2);
    EXPECT_DOUBLE_EQ(jaljella[1][QStringLiteral("Markkaa")].toDouble(), 2);
    jet::Database tupla = jet::OpenDatabase(kolvek::KTLtuplaDB);
    jet::Recordset rs = tupla.OpenRecordset(QStringLiteral("KTL"));
    QList<double> siirretyt;
    for (; !rs.Eof(); rs.MoveNext())
        siirretyt << rs(QStringLiteral("Markkaa")).Value().toDouble();
    EXPECT_EQ(siirretyt, (QList<double>{3, 4}));
    EXPECT_EQ(rs.Fields().Count(), 26);
}

TEST_F(KTLkohdistusTesti, AFailingProposalIsReportedAndLeavesThePaymentsUnproposed)
{
    avoinLasku(QStringLiteral("R1"), QStringLiteral("11"), 100);
    ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit({{QStringLiteral("11"), 10000}}))));
    ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
    // The path is changed only after the payments have been read, so it is the proposal that
    // fails. The next test's SetUp sets it again.
    kolvek::ReskontraTietokanta = yritysKansio() + QStringLiteral("puuttuu.mdb");
    EXPECT_FALSE(kolvek::PaivitaKTLapu());
    EXPECT_FALSE(kolvek::PaivitaKTLapuAsiakaskohtainenViitenumero());
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|RsKTL|PaivitaKTLapu"));
    EXPECT_EQ(testtuki::raporttirivi(raportit[1]), QStringLiteral("0|RsKTL|PaivitaKTLapuAsiakaskohtainenViitenumero"));
    // The payment must still be in the work table without an invoice, and must not have been moved
    // aside as unmatched, because the ledger was never searched.
    const auto rivit = taulu();
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_TRUE(rivit[0][QStringLiteral("Reskontratunniste")].isNull());
    EXPECT_TRUE(taulu(QStringLiteral("Löytymättömät")).isEmpty());
}

} // namespace
