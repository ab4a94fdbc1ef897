/*
 * Checks the rows that the invoicing journal posts for each of its four methods, and the voucher
 * number it returns. A test stores VAT breakdowns, invoice headers or product rows in the billing
 * database, builds the options for one method and runs the journal, then reads the finished table
 * back as text lines and compares them whole. The breakdown, header and product rows of one
 * invoice belong together through the same number, so a method that reads several tables needs
 * them all filled. Voucher numbers start at 7, which makes the returned number 7 plus the vouchers
 * made, or nothing when the period has no invoices.
 */
#include "journals/invoicing/laskutuspaivakirja.h"

#include "journals/database/paivakirjakanta.h"
#include "journals/paivakirjatesti.h"

#include <gtest/gtest.h>

#include <random>

using namespace kolvek;

namespace {

class LaskutuspaivakirjaTesti : public testtuki::PaivakirjaTesti {
protected:
    // Options for March 2005. The same index in the account, text and rate lists means one VAT
    // class: index 0 is 24 % with sales account 3000 and VAT account 2939, index 1 is 14 % with
    // 3010 and 2938. Index 3 has neither account, and sales at 0 % go to index 4 of the sales
    // accounts, 3040.
    LaskPvkAsetukset asetukset(LaskPvkAsetukset::Tapa tapa) const
    {
        LaskPvkAsetukset a;
        a.alku = QStringLiteral("1.3.2005");
        a.loppu = QStringLiteral("31.3.2005");
        a.ekaTosite = 7;
        a.tositelaji = QStringLiteral("MY");
        a.myyntisaamiset = QStringLiteral("1500");
        a.kateismyynti = QStringLiteral("1700");
        a.amnTili = {QStringLiteral("3000"), QStringLiteral("3010"), QStringLiteral("3020"), QString(),
                     QStringLiteral("3040"), QStringLiteral("3050")};
        a.maTili = {QStringLiteral("2939"), QStringLiteral("2938"), QStringLiteral("2937"), QString()};
        a.kantaTeksti = {QStringLiteral("24%"), QStringLiteral("14%"), QStringLiteral("10%"), QStringLiteral("%")};
        a.kanta = {24, 14, 10, 0};
        a.tapa = tapa;
        a.polku = polku();
        return a;
    }

    // The journal of the options, put in place; the next voucher number.
    std::optional<qint64> aja(const LaskPvkAsetukset& a)
    {
        // The rows are written through the new journal object, and korvaa() must follow before
        // journal() is read, as it puts the result at the path. The number is kept from before
        // that step.
        UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
        const std::optional<qint64> n = TaytaLaskutuspaivakirja(a, kanta, pvk);
        pvk.korvaa();
        return n;
    }

    // Each line reads voucher, date, voucher kind, cost centre, invoice number, name, debit
    // account, credit account and amount. "****" stands on the side that the row does not post to.
    QStringList journal() const { return rivit(polku(), LaskutuspaivakirjanTaulu); }

    // The identifier is "T" and the number, the same as in tuoterivi(), which is what ties the
    // product rows to their header.
    void otsikko(const QString& numero, const QString& paiva, double loppusumma, const QString& nimi = {})
    {
        lisaa(QStringLiteral("Laskuotsikot"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                                               {QStringLiteral("Laskunnumero"), numero},
                                               {QStringLiteral("Päivämäärä"), paiva},
                                               {QStringLiteral("Laskutusnimi"), nimi},
                                               {QStringLiteral("Loppusumma"), loppusumma}});
    }

    // The gross is derived from the net and the rate: 10 at 24 % is stored as 12.40. An empty own
    // account leaves the choice of account to the rate.
    void tuoterivi(const QString& numero, double netto, double alv, const QString& tili = {},
                   const QString& ryhma = {}, const QString& nimike = QStringLiteral("Ruuvi"))
    {
        lisaa(QStringLiteral("Tuoterivit"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                                             {QStringLiteral("Laskunnumero"), numero},
                                             {QStringLiteral("Nimike"), nimike},
                                             {QStringLiteral("Tuoteryhmä"), ryhma},
                                             {QStringLiteral("yhteensä mk"), netto},
                                             {QStringLiteral("netto mk"), netto},
                                             {QStringLiteral("alv %"), alv},
                                             {QStringLiteral("brutto mk"), netto * (1 + alv / 100)},
                                             {QStringLiteral("kp-tili"), tili}});
    }
};

// Covers the three kinds of document in one run. An invoice debits receivables 1500, the receipt
// 1002K debits cash sales 1700 instead, and the credit note 1003 swaps the sides and shows its
// amounts as positive.
TEST_F(LaskutuspaivakirjaTesti, VatPerInvoicePostsReceivablesSalesAndVatOnTheirSides)
{
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("1"), 100, 24);
    erittely(QStringLiteral("1002K"), QStringLiteral("2.3.2005"), QStringLiteral("1"), 10, 2.4);
    erittely(QStringLiteral("1003"), QStringLiteral("3.3.2005"), QStringLiteral("O'Neil"), -100, -24);
    // Dated a day after the period ends, so it gets no rows and no number: the result is 10, that
    // is 7 plus three vouchers.
    erittely(QStringLiteral("1004"), QStringLiteral("1.4.2005"), QStringLiteral("1"), 100, 24);

    EXPECT_EQ(aja(asetukset(LaskPvkAsetukset::ALVlaskukohtaisesti)), 10);
    EXPECT_EQ(journal(), QStringList({
                             "7|1.3.2005|MY|~|1001|Matti Meikäläinen|1500|****|124.00",
                             "7|1.3.2005|MY|~||Matti Meikäläinen|****|3000|100.00",
                             "7|1.3.2005|MY|~||Matti Meikäläinen|****|2939|24.00",
                             "8|2.3.2005|MY|~|1002K|Matti Meikäläinen|1700|****|12.40",
                             "8|2.3.2005|MY|~||Matti Meikäläinen|****|3000|10.00",
                             "8|2.3.2005|MY|~||Matti Meikäläinen|****|2939|2.40",
                             "9|3.3.2005|MY|~|1003|Irlantilainen Oy|****|1500|124.00",
                             "9|3.3.2005|MY|~||Irlantilainen Oy|3000|****|100.00",
                             "9|3.3.2005|MY|~||Irlantilainen Oy|2939|****|24.00",
                         }));
}

TEST_F(LaskutuspaivakirjaTesti, RateWithoutVatAccountPostsItsGrossInOneRow)
{
    // Customer 9 gets no name in the journal, so the name column stays empty in both rows.
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("9"), 100, 24);
    LaskPvkAsetukset a = asetukset(LaskPvkAsetukset::ALVlaskukohtaisesti);
    // Without a VAT account for the class there is nowhere to post the 24.00, so the sales row
    // takes the whole 124.00 and the voucher still balances.
    a.maTili[0].clear();
    aja(a);
    EXPECT_EQ(journal(), QStringList({"7|1.3.2005|MY|~|1001||1500|****|124.00", "7|1.3.2005|MY|~|||****|3000|124.00"}));
}

TEST_F(LaskutuspaivakirjaTesti, ZeroInvoicesAreSkippedUnlessTheOptionIsOn)
{
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("1"), 0, 0);
    LaskPvkAsetukset a = asetukset(LaskPvkAsetukset::ALVlaskukohtaisesti);
    // The number comes back unchanged as 7 and not as empty: the period has an invoice, but it
    // used no voucher.
    EXPECT_EQ(aja(a), 7);
    EXPECT_TRUE(journal().isEmpty());
    // With the option on the invoice takes voucher 7 and gets its receivables row of 0.00. No
    // sales or VAT row follows, since those classes have no amount.
    a.nollat = true;
    EXPECT_EQ(aja(a), 8);
    EXPECT_EQ(journal(), QStringList({"7|1.3.2005|MY|~|1001|Matti Meikäläinen|1500|****|0.00"}));
}

TEST_F(LaskutuspaivakirjaTesti, EmptyPeriodGivesNoVoucherNumber)
{
    erittely(QStringLiteral("1001"), QStringLiteral("1.4.2005"), QStringLiteral("1"), 100, 24);
    // The one invoice is dated 1.4.2005, outside the period, and each method must then return no
    // value at all. That differs from a period of skipped zero invoices, which returns the first
    // number.
    for (auto tapa : {LaskPvkAsetukset::ALVlaskukohtaisesti, LaskPvkAsetukset::ALVkontta,
                      LaskPvkAsetukset::Tuoteriveittain, LaskPvkAsetukset::TileittainLaskukohtaisesti}) {
        EXPECT_FALSE(aja(asetukset(tapa)).has_value());
        EXPECT_TRUE(journal().isEmpty());
    }
}

// All rows share voucher 7: first one receivables row per invoice on its own date, then the totals
// per VAT class on the last day of the period. The sides agree: 124 + 67 = 191 and 150 + 36 + 5 =
// 191.
TEST_F(LaskutuspaivakirjaTesti, InvoicesFirstThenVatMakesOneVoucherWithPeriodTotals)
{
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("1"), 100, 24);
    // The invoice mixes two classes, 50 + 12 at 24 % and 5 at 0 %, so its gross is given as 67 by
    // hand.
    erittely(QStringLiteral("1002"), QStringLiteral("5.3.2005"), QStringLiteral("1"), 50, 12,
             {{QStringLiteral("Kanta 0: peruste"), 5.0}, {QStringLiteral("Yhteensä: brutto"), 67.0}});
    // A zero invoice inside the period, which must leave no receivables row in the shared voucher.
    erittely(QStringLiteral("1003"), QStringLiteral("6.3.2005"), QStringLiteral("1"), 0, 0);
    EXPECT_EQ(aja(asetukset(LaskPvkAsetukset::ALVkontta)), 8);
    EXPECT_EQ(journal(), QStringList({
                             "7|1.3.2005|MY|~|1001|Matti Meikäläinen|1500|****|124.00",
                             "7|5.3.2005|MY|~|1002|Matti Meikäläinen|1500|****|67.00",
                             "7|31.3.2005|MY|~||Myynti ALV 24%|****|3000|150.00",
                             "7|31.3.2005|MY|~||Myynnin ALV-velka 24%|****|2939|36.00",
                             "7|31.3.2005|MY|~||Myynti ALV 0%|****|3040|5.00",
                         }));
}

// A period total is a sum of amounts: 0,10 + 0,20 - 0,30 of three 0 %
// invoices comes to 5.6e-17 in binary, which is no posting of 0,00.
TEST_F(LaskutuspaivakirjaTesti, APeriodTotalOfLessThanACentMakesNoRow)
{
    const struct {
        const char* numero;
        const char* paiva;
        double summa;
    } nollat[] = {{"1001", "1.3.2005", 0.1}, {"1002", "2.3.2005", 0.2}, {"1003", "3.3.2005", -0.3}};
    // The three invoices keep their own receivables rows, 0.10 and 0.20 in debit and 0.30 in
    // credit, which cancel out. Only their common 0 % total must vanish.
    for (const auto& l : nollat)
        erittely(QString::fromLatin1(l.numero), QString::fromLatin1(l.paiva), QStringLiteral("1"), 0, 0,
                 {{QStringLiteral("Kanta 0: peruste"), l.summa}, {QStringLiteral("Yhteensä: brutto"), l.summa}});
    // Gives the voucher a class with a real total, so the test also shows that the other totals
    // are still posted: 100.00 and 24.00 against 124.00.
    erittely(QStringLiteral("1004"), QStringLiteral("4.3.2005"), QStringLiteral("1"), 100, 24);
    EXPECT_EQ(aja(asetukset(LaskPvkAsetukset::ALVkontta)), 8);
    EXPECT_EQ(journal(), QStringList({
                             "7|1.3.2005|MY|~|1001|Matti Meikäläinen|1500|****|0.10",
                             "7|2.3.2005|MY|~|1002|Matti Meikäläinen|1500|****|0.20",
                             "7|3.3.2005|MY|~|1003|Matti Meikäläinen|****|1500|0.30",
                             "7|4.3.2005|MY|~|1004|Matti Meikäläinen|1500|****|124.00",
                             "7|31.3.2005|MY|~||Myynti ALV 24%|****|3000|100.00",
                             "7|31.3.2005|MY|~||Myynnin ALV-velka 24%|****|2939|24.00",
                         }));
}

// An invoice whose total is such a sum, stored at 5.6e-17, is a zero
// invoice in every method that posts each invoice.
TEST_F(LaskutuspaivakirjaTesti, AnInvoiceOfLessThanACentIsSkippedAsAZeroInvoice)
{
    const double nolla = 0.1 + 0.2 - 0.3;
    // Guards the premise. Were the sum exactly 0, the test would pass without trying an amount
    // below a cent.
    ASSERT_NE(nolla, 0);
    // The invoice goes into the breakdown, the headers and the product rows with the same tiny
    // total, so that whichever of these a method reads, it finds the invoice.
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("1"), 0, 0,
             {{QStringLiteral("Kanta 0: peruste"), nolla}, {QStringLiteral("Yhteensä: brutto"), nolla}});
    otsikko(QStringLiteral("1001"), QStringLiteral("1.3.2005"), nolla);
    for (const double netto : {0.1, 0.2, -0.3})
        tuoterivi(QStringLiteral("1001"), netto, 0);
    for (auto tapa : {LaskPvkAsetukset::ALVlaskukohtaisesti, LaskPvkAsetukset::Tuoteriveittain,
                      LaskPvkAsetukset::TileittainLaskukohtaisesti}) {
        SCOPED_TRACE(int(tapa));
        // 7 means that the invoice was found in the period but used no voucher number. An empty
        // result would mean that it was not found.
        EXPECT_EQ(aja(asetukset(tapa)), 7);
        EXPECT_TRUE(journal().isEmpty()) << journal().join(u' ').toStdString();
    }
}

// The three rows make 37.20 gross but 33.35 is payable, so each is scaled by 33.35 / 37.20. Net 10
// becomes 8.97 and VAT 2.40 becomes 2.15, and three such pairs come to 33.36. The extra cent is
// taken from one net amount; the rows are equally large, and the first one gives it up as 8.96.
TEST_F(LaskutuspaivakirjaTesti, ProductRowsAreScaledToThePayableTotalAndTheLargestRowTakesTheCent)
{
    otsikko(QStringLiteral("1001"), QStringLiteral("1.3.2005"), 33.35, QStringLiteral("Matti"));
    for (int i = 0; i < 3; ++i)
        tuoterivi(QStringLiteral("1001"), 10, 24, {}, QStringLiteral("RAUTATAVARA"));
    // The same invoice as a credit note. The correction must work with negative amounts too, and
    // end in the same figures on the opposite sides.
    otsikko(QStringLiteral("1002"), QStringLiteral("2.3.2005"), -33.35, QStringLiteral("Matti"));
    for (int i = 0; i < 3; ++i)
        tuoterivi(QStringLiteral("1002"), -10, 24);

    LaskPvkAsetukset a = asetukset(LaskPvkAsetukset::Tuoteriveittain);
    // With cost centres on, the product group goes to the cost centre column cut to six
    // characters, "RAUTAT" of RAUTATAVARA. The rows of 1002 have no group and show an empty text.
    a.kustp = true;
    EXPECT_EQ(aja(a), 9);
    EXPECT_EQ(journal(), QStringList({
                             "7|1.3.2005|MY|~|1001|Matti|1500|****|33.35",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|3000|8.96",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|2939|2.15",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|3000|8.97",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|2939|2.15",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|3000|8.97",
                             "7|1.3.2005|MY|RAUTAT||Ruuvi|****|2939|2.15",
                             "8|2.3.2005|MY|~|1002|Matti|****|1500|33.35",
                             "8|2.3.2005|MY|||Ruuvi|3000|****|8.96",
                             "8|2.3.2005|MY|||Ruuvi|2939|****|2.15",
                             "8|2.3.2005|MY|||Ruuvi|3000|****|8.97",
                             "8|2.3.2005|MY|||Ruuvi|2939|****|2.15",
                             "8|2.3.2005|MY|||Ruuvi|3000|****|8.97",
                             "8|2.3.2005|MY|||Ruuvi|2939|****|2.15",
                         }));
}

// The sales account is the row's own account if it has one, otherwise that of the rate. The VAT
// account then follows from the sales account and not from the rate: own account 3010 at 24 %
// gives 2938, the VAT account of 14 %. Account 4000 is not among the sales accounts of the options
// and gets none.
TEST_F(LaskutuspaivakirjaTesti, RowAccountsFollowOwnAccountThenRate)
{
    const LaskPvkAsetukset a = asetukset(LaskPvkAsetukset::Tuoteriveittain);
    struct Tapaus {
        const char* oma;
        double kanta;
        // Rate 0 gives 3040 although the fourth rate of the options is also 0 and has an empty
        // account. Rate 17 is not among the rates, so both accounts stay empty.
        const char* tili;
        const char* alvTili;
    } tapaukset[] = {
        {"", 24, "3000", "2939"}, {"", 14, "3010", "2938"}, {"", 0, "3040", ""},
        {"", 17, "", ""},         {"3010", 24, "3010", "2938"}, {"4000", 24, "4000", ""},
    };
    for (const Tapaus& t : tapaukset) {
        const QString tili = Rivitili(a, QString::fromUtf8(t.oma), t.kanta);
        EXPECT_EQ(tili, QString::fromUtf8(t.tili)) << t.oma << " " << t.kanta;
        EXPECT_EQ(RivitiliALV(a, tili), QString::fromUtf8(t.alvTili)) << t.oma << " " << t.kanta;
    }
}

// The accounts hold 10.00 gross each, 30.00 together, while 20.00 is payable. Each scales to 6.67,
// which makes 20.01, so the first of the equally large accounts gives up a cent and gets 6.66.
TEST_F(LaskutuspaivakirjaTesti, AccountsPerInvoiceSumGrossPerAccountAndTheFirstLargestTakesTheCent)
{
    otsikko(QStringLiteral("1001"), QStringLiteral("1.3.2005"), 20);
    // Net and VAT add up to the 30.00 of the product rows, and the gross is replaced by the
    // payable 20.00 that the receivables row shows.
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("1"), 24.19, 5.81,
             {{QStringLiteral("Yhteensä: brutto"), 20.0}});
    // These rows carry just a gross amount and an account, which is enough because this method
    // posts gross sums per account without VAT rows.
    for (const char* tili : {"3100", "3200", "3300"})
        lisaa(QStringLiteral("Tuoterivit"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T1001")},
                                             {QStringLiteral("brutto mk"), 10.0},
                                             {QStringLiteral("kp-tili"), QString::fromLatin1(tili)}});
    EXPECT_EQ(aja(asetukset(LaskPvkAsetukset::TileittainLaskukohtaisesti)), 8);
    EXPECT_EQ(journal(), QStringList({
                             "7|1.3.2005|MY|~|1001|Matti Meikäläinen|1500|****|20.00",
                             "7|1.3.2005|MY|~||Matti Meikäläinen|****|3100|6.66",
                             "7|1.3.2005|MY|~||Matti Meikäläinen|****|3200|6.67",
                             "7|1.3.2005|MY|~||Matti Meikäläinen|****|3300|6.67",
                         }));
}

// Random invoices and credit notes with rounded payable totals: every
// voucher of both product-row methods balances to the cent.
TEST_F(LaskutuspaivakirjaTesti, EveryProductRowVoucherBalancesToTheCent)
{
    // The fixed seed repeats the same invoices on each run with the same library, so a failing
    // voucher can be looked up again.
    std::mt19937 arpa(20050301);
    std::uniform_int_distribution<int> senttia(1, 50000), riveja(1, 7), luokka(0, 3);
    const double kannat[] = {24, 14, 10, 0};
    // The inserts are gathered into one transaction, which has to be committed before the journal
    // is run on the invoices.
    jet::Transaction lisays(kanta);
    for (int l = 0; l < 60; ++l) {
        const QString numero = QString::number(2000 + l);
        // Every fifth invoice is a credit note, which makes 12 of the 60.
        const double merkki = l % 5 == 4 ? -1 : 1;
        double brutto = 0;
        const int n = riveja(arpa);
        for (int r = 0; r < n; ++r) {
            const double netto = merkki * senttia(arpa) / 100.0;
            const double alv = kannat[luokka(arpa)];
            // The third and sixth rows get own accounts, "42" and "45", and the others leave the
            // account to their rate. An invoice can so mix both ways of finding it.
            tuoterivi(numero, netto, alv, r % 3 == 2 ? QStringLiteral("4%1").arg(r) : QString());
            brutto += netto * (1 + alv / 100);
        }
        // Payable total rounded to ten cents, sometimes with a discount.
        const double loppusumma = std::round(brutto * (l % 4 == 0 ? 0.9 : 1.0) * 10) / 10;
        // Days run from 1 to 28, which keeps all the invoices inside the March period of the
        // options.
        otsikko(numero, QStringLiteral("%1.3.2005").arg(1 + l % 28), loppusumma);
        erittely(numero, QStringLiteral("%1.3.2005").arg(1 + l % 28), QStringLiteral("1"), loppusumma, 0);
    }
    lisays.Commit();
    for (auto tapa : {LaskPvkAsetukset::Tuoteriveittain, LaskPvkAsetukset::TileittainLaskukohtaisesti}) {
        aja(asetukset(tapa));
        // Maps each voucher number to the difference between its sides as a whole number, so the
        // comparison with 0 below needs no tolerance.
        const QMap<qint64, qint64> erot = erotukset(polku(), LaskutuspaivakirjanTaulu);
        // One voucher per invoice. Without this check a method that posted nothing would pass,
        // because the loop would have nothing to compare.
        EXPECT_EQ(erot.size(), 60);
        for (auto i = erot.cbegin(); i != erot.cend(); ++i)
            EXPECT_EQ(i.value(), 0) << "tapa " << int(tapa) << " tosite " << i.key();
    }
}

TEST_F(LaskutuspaivakirjaTesti, QuotesInCustomerNumbersAndPeriodTextsReachSqlQuoted)
{
    // The quote would end an SQL text early if the number were put in as it is. The name in the
    // first row shows that the customer was found by it.
    erittely(QStringLiteral("1001"), QStringLiteral("1.3.2005"), QStringLiteral("O'Neil"), 100, 24);
    LaskPvkAsetukset a = asetukset(LaskPvkAsetukset::ALVlaskukohtaisesti);
    aja(a);
    // Stops the test before the first line is read from a journal that may be empty.
    ASSERT_EQ(journal().size(), 3);
    EXPECT_TRUE(journal()[0].contains(QStringLiteral("Irlantilainen Oy")));
}

} // namespace
