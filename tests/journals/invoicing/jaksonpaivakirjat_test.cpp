/*
 * Checks the two journals that sum a whole billing period into one voucher: one per sales account
 * from the product rows, the other per VAT rate from the VAT breakdown. The first tests write
 * invoices into a billing database, call the fill functions directly and compare the journal's
 * rows as text. The later ones drive the dialogs through modal drivers, from the menu routine to
 * the preview, the printout, the saved settings and the error report. Drivers must be set before
 * the routine that opens their dialog is called.
 */
#include "journals/invoicing/jaksonpaivakirjat.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"
#include "journals/invoicing/frmLaskutusPvkTileittain.h"
#include "journals/paivakirjatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class JaksonPaivakirjat : public testtuki::PaivakirjaTesti {
protected:
    // Settings shared by the direct tests: March 2005, voucher 7, type MY. The end date matters
    // twice, as the limit of the period and as the date of every journal row, so changing it
    // changes the expected texts too.
    JaksoPvkAsetukset asetukset() const
    {
        JaksoPvkAsetukset a;
        a.alku = QStringLiteral("1.3.2005");
        a.loppu = QStringLiteral("31.3.2005");
        a.tosite = 7;
        a.tositelaji = QStringLiteral("MY");
        a.myyntisaamiset = QStringLiteral("1500");
        a.kateismyynti = QStringLiteral("1700");
        // The order is the meaning here: the gross-sums journal posts rate classes 1 to 4 on the
        // first four accounts, then the 0 % sales and last the tax-free sales. A class 2 sum
        // therefore lands on 3010 and a tax-free one on 3050.
        a.ambTili = {QStringLiteral("3000"), QStringLiteral("3010"), QStringLiteral("3020"), QStringLiteral("3030"),
                     QStringLiteral("3040"), QStringLiteral("3050")};
        a.polku = polku();
        return a;
    }

    // Builds the per-account journal without a dialog. The rows go into a new journal first, and
    // korvaa() puts it in the place of the old one; if the fill throws, korvaa() is not reached
    // and the earlier journal stays.
    void tileittain(const JaksoPvkAsetukset& a)
    {
        UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
        TaytaTileittain(a, LaskutusTietokannanPolku, kanta, pvk);
        pvk.korvaa();
    }

    // The same sequence for the gross sums. This fill takes no path of the billing database, only
    // the open kanta.
    void kuunBrutto(const JaksoPvkAsetukset& a)
    {
        UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
        TaytaKuunBrutto(a, kanta, pvk);
        pvk.korvaa();
    }

    QStringList journal() const { return rivit(polku(), LaskutuspaivakirjanTaulu); }

    // The header's identifier is "T" and the invoice number, the same as rivi() writes, and that
    // is how rows find their header. The total is given as the payable sum, with any discount
    // already taken off: two rows of 100 less 20 are entered as 180.
    void otsikko(const QString& numero, const QString& paiva, double loppusumma, double ale = 0)
    {
        lisaa(QStringLiteral("Laskuotsikot"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
                                               {QStringLiteral("Laskunnumero"), numero},
                                               {QStringLiteral("Päivämäärä"), paiva},
                                               {QStringLiteral("Ale mk"), ale},
                                               {QStringLiteral("Loppusumma"), loppusumma}});
    }

    // A product row of the invoice; an account of "~" is Null.
    void rivi(const QString& numero, const QString& paiva, double brutto, const QString& tili)
    {
        lisaa(QStringLiteral("Tuoterivit"),
              {{QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero},
               {QStringLiteral("Laskunnumero"), numero},
               {QStringLiteral("Päivämäärä"), paiva},
               {QStringLiteral("brutto mk"), brutto},
               {QStringLiteral("kp-tili"), tili == QStringLiteral("~") ? vb::Variant::Null() : vb::Variant(tili)}});
    }

    // The work table's rows in the journal database: "tunniste|tili|brutto".
    QStringList tyotaulu() const
    {
        // Opened anew at each call, because every successful run replaces the file that polku()
        // names.
        jet::Database k = jet::OpenDatabase(polku());
        jet::Recordset rs = k.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, [kp-tili], [brutto mk] FROM ") + TileittainTyotaulu,
            jet::dbOpenSnapshot);
        QStringList tulos;
        for (; !rs.Eof(); rs.MoveNext())
            tulos << rs(0).Value().toStringOr() + u'|' + rs(1).Value().toStringOr() + u'|'
                         + QString::number(rs(2).Value().toDouble(), 'f', 2);
        rs.Close();
        k.Close();
        return tulos;
    }
};

// One voucher with the sales on the credit side and the totals on the debit side. Account 3000
// gathers 62.00 + 12.40 = 74.40 over two invoices. The number 5K marks a cash receipt, so its
// 12.40 goes to 1700 and only the 124.00 of invoice 1001 goes to 1500. Just the two totals carry
// the voucher type.
TEST_F(JaksonPaivakirjat, PerAccountSumsTheRowsAndPostsCashAndReceivablesTotalsWithTheVoucherType)
{
    otsikko(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 124);
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 62, QStringLiteral("3000"));
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 62, QStringLiteral("3010"));
    otsikko(QStringLiteral("5K"), QStringLiteral("3.3.2005"), 12.4);
    rivi(QStringLiteral("5K"), QStringLiteral("3.3.2005"), 12.4, QStringLiteral("3000"));
    // Outside the period.
    otsikko(QStringLiteral("1002"), QStringLiteral("1.4.2005"), 50);
    // The day after the period's end, to pin the upper limit: neither the 50.00 nor its row may
    // show in the journal or the work table.
    rivi(QStringLiteral("1002"), QStringLiteral("1.4.2005"), 50, QStringLiteral("3000"));

    tileittain(asetukset());
    EXPECT_EQ(journal(), QStringList({
                             "7|31.3.2005|||||****|3000|74.40",
                             "7|31.3.2005|||||****|3010|62.00",
                             "7|31.3.2005|MY||||1700|****|12.40",
                             "7|31.3.2005|MY||||1500|****|124.00",
                         }));
    // Selite2 and Tunniste are empty texts on every row.
    jet::Database k = jet::OpenDatabase(polku());
    jet::Recordset rs = k.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [") + LaskutuspaivakirjanTaulu
                                            + QStringLiteral("] WHERE Selite2 = '' AND Tunniste = ''"),
                                        jet::dbOpenSnapshot);
    EXPECT_EQ(rs(0).Value().toLongLong(), 4);
    rs.Close();
    k.Close();
    // The work table stays beside the journal.
    EXPECT_EQ(tyotaulu().size(), 3);
}

// Each row is multiplied by its invoice's payable total over its gross sum. For 1001 that is 180 /
// 200 = 0.9, and for 1002 it is 10 / 15, which makes each 5.00 into 3.33.
TEST_F(JaksonPaivakirjat, PerAccountScalesEachInvoicesRowsToItsPayableTotal)
{
    // 20.00 off two rows of 100.00: each row 90.00.
    otsikko(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 180, 20);
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 100, QStringLiteral("3000"));
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 100, QStringLiteral("3010"));
    // Thirds: each row rounded to the cent by itself.
    otsikko(QStringLiteral("1002"), QStringLiteral("2.3.2005"), 10);
    for (int i = 0; i < 3; ++i)
        rivi(QStringLiteral("1002"), QStringLiteral("2.3.2005"), 5, QStringLiteral("3020"));
    // No header: the rows keep their amounts. A gross sum of 0: likewise.
    rivi(QStringLiteral("1003"), QStringLiteral("2.3.2005"), 40, QStringLiteral("3030"));
    otsikko(QStringLiteral("1004"), QStringLiteral("2.3.2005"), 99);
    // The two rows cancel out, so there is no gross sum to divide the 99 by.
    rivi(QStringLiteral("1004"), QStringLiteral("2.3.2005"), 8, QStringLiteral("3040"));
    rivi(QStringLiteral("1004"), QStringLiteral("2.3.2005"), -8, QStringLiteral("3040"));

    tileittain(asetukset());
    EXPECT_EQ(tyotaulu(), QStringList({"T1001|3000|90.00", "T1001|3010|90.00", "T1002|3020|3.33", "T1002|3020|3.33",
                                       "T1002|3020|3.33", "T1003|3030|40.00", "T1004|3040|8.00",
                                       "T1004|3040|-8.00"}));
    // Rounding row by row leaves 3 x 3.33 = 9.99 on 3020, a cent under the invoice. Positive and
    // negative rows of one account are not netted, so 3040 has 8.00 on each side. The receivables
    // come from the headers, 180 + 10 + 99 = 289.00; invoice 1003 has no header and adds nothing
    // there.
    EXPECT_EQ(journal(), QStringList({
                             "7|31.3.2005|||||****|3000|90.00",
                             "7|31.3.2005|||||****|3010|90.00",
                             "7|31.3.2005|||||****|3020|9.99",
                             "7|31.3.2005|||||****|3030|40.00",
                             "7|31.3.2005|||||****|3040|8.00",
                             "7|31.3.2005|||||3040|****|8.00",
                             "7|31.3.2005|MY||||1500|****|289.00",
                         }));
}

// A Null account and an empty one stay two separate groups. Amounts are posted as positive
// numbers, so a negative sum changes side instead of keeping its sign: the -100.00 on 3000 becomes
// a debit, and the total 30 - 100 = -70 becomes a credit on 1500.
TEST_F(JaksonPaivakirjat, PerAccountRowsWithoutAccountAndCreditNotesBeyondTheInvoices)
{
    otsikko(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 30);
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 10, QString());
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 20, QStringLiteral("~"));
    otsikko(QStringLiteral("1002"), QStringLiteral("3.3.2005"), -100);
    rivi(QStringLiteral("1002"), QStringLiteral("3.3.2005"), -100, QStringLiteral("3000"));

    tileittain(asetukset());
    EXPECT_EQ(journal(), QStringList({
                             // Null groups first, then the empty account.
                             "7|31.3.2005|||||****|****|20.00",
                             "7|31.3.2005|||||****||10.00",
                             "7|31.3.2005|||||3000|****|100.00",
                             // -70.00 on the receivables: turned to the credit side.
                             "7|31.3.2005|MY||||****|1500|70.00",
                         }));
}

// A total with no invoices behind it is left out rather than posted as zero, unlike the
// receivables row of the gross-sums journal.
TEST_F(JaksonPaivakirjat, PerAccountOverReceiptsOnlyHasNoReceivablesRow)
{
    otsikko(QStringLiteral("5K"), QStringLiteral("3.3.2005"), 12.4);
    rivi(QStringLiteral("5K"), QStringLiteral("3.3.2005"), 12.4, QStringLiteral("3000"));
    tileittain(asetukset());
    EXPECT_EQ(journal(), QStringList({"7|31.3.2005|||||****|3000|12.40", "7|31.3.2005|MY||||1700|****|12.40"}));
}

TEST_F(JaksonPaivakirjat, PerAccountReachesABillingDatabaseAndPeriodTextsWithQuotesInThem)
{
    otsikko(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 124);
    rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 124, QStringLiteral("3000"));
    // Closed before the copy so that the file on disk is complete. After it both the path and the
    // open database must point to the copy, since tileittain() hands both to the fill.
    kanta.Close();
    const QString lainattu = yritysKansio() + QStringLiteral("O'Brien 2005.zeb");
    ASSERT_TRUE(QFile::copy(LaskutusTietokannanPolku, lainattu));
    LaskutusTietokannanPolku = lainattu;
    kanta = jet::OpenDatabase(lainattu);

    tileittain(asetukset());
    EXPECT_EQ(journal(), QStringList({"7|31.3.2005|||||****|3000|124.00", "7|31.3.2005|MY||||1500|****|124.00"}));

    // A period text with a quote is a text that is no date, not a statement.
    JaksoPvkAsetukset a = asetukset();
    a.loppu = QStringLiteral("31.3.2005') OR ('1'='1");
    EXPECT_THROW(tileittain(a), vb::Error);
    // The failed fill never came to korvaa(), so the two rows of the run before it are still
    // there.
    EXPECT_EQ(journal().size(), 2);
}

// The receivables are the signed sum of the rates: 124.00 - 11.40 + 10.00 = 122.60. Invoice 1003
// is dated a day past the period and stays out. Here the voucher type stands on every row, not
// only on the totals.
TEST_F(JaksonPaivakirjat, GrossSumsPostEachRateOnItsAccountAndTheTotalOnReceivables)
{
    // Class 1 gross 124.00 and a tax-free gross 10.00.
    erittely(QStringLiteral("1001"), QStringLiteral("2.3.2005"), QStringLiteral("1"), 100, 24,
             {{QStringLiteral("Kanta veroton: brutto"), 10.0}});
    // A class-2 credit note only: its rate goes to the debit side.
    lisaa(QStringLiteral("ALV-erittely"), {{QStringLiteral("Laskunnumero"), QStringLiteral("1002")},
                                           {QStringLiteral("Päivämäärä"), QStringLiteral("3.3.2005")},
                                           {QStringLiteral("Kanta 2: brutto"), -11.4}});
    erittely(QStringLiteral("1003"), QStringLiteral("1.4.2005"), QStringLiteral("1"), 100, 24);

    kuunBrutto(asetukset());
    EXPECT_EQ(journal(), QStringList({
                             "7|31.3.2005|MY|~|~|myynti ALV 24%|****|3000|124.00",
                             "7|31.3.2005|MY|~|~|myynti ALV 14%|3010|****|11.40",
                             "7|31.3.2005|MY|~|~|myynti veroton|****|3050|10.00",
                             "7|31.3.2005|MY|~|~|laskut 1.3.2005 - 31.3.2005|1500|****|122.60",
                         }));
}

// Rates without sales give no row, but the receivables row is written even when nothing was
// billed. Its date and description follow the changed period.
TEST_F(JaksonPaivakirjat, GrossSumsOfAnEmptyPeriodGiveOneReceivablesRowOfZero)
{
    JaksoPvkAsetukset a = asetukset();
    a.alku = QStringLiteral("1.1.2005");
    a.loppu = QStringLiteral("31.1.2005");
    kuunBrutto(a);
    EXPECT_EQ(journal(), QStringList({"7|31.1.2005|MY|~|~|laskut 1.1.2005 - 31.1.2005|1500|****|0.00"}));
}

// Amounts of less than a cent make no row: the period's 0 % gross of
// 0,10 + 0,20 - 0,30 sums to 5.6e-17, and rows stored below a cent are no
// account's sales.
TEST_F(JaksonPaivakirjat, AmountsOfLessThanACentMakeNoRow)
{
    const struct {
        const char* numero;
        const char* paiva;
        double summa;
    } nollat[] = {{"1001", "1.3.2005", 0.1}, {"1002", "2.3.2005", 0.2}, {"1003", "3.3.2005", -0.3}};
    // The amounts go in with the negative one last: 0.1 + 0.2 is slightly above 0.3 in binary, so
    // a remainder is left that a plain comparison with zero would take for sales.
    for (const auto& l : nollat)
        lisaa(QStringLiteral("ALV-erittely"), {{QStringLiteral("Laskunnumero"), QString::fromLatin1(l.numero)},
                                               {QStringLiteral("Päivämäärä"), QString::fromLatin1(l.paiva)},
                                               {QStringLiteral("Kanta 0: brutto"), l.summa}});
    erittely(QStringLiteral("1004"), QStringLiteral("4.3.2005"), QStringLiteral("1"), 100, 24);
    kuunBrutto(asetukset());
    EXPECT_EQ(journal(), QStringList({
                             "7|31.3.2005|MY|~|~|myynti ALV 24%|****|3000|124.00",
                             "7|31.3.2005|MY|~|~|laskut 1.3.2005 - 31.3.2005|1500|****|124.00",
                         }));

    otsikko(QStringLiteral("1004"), QStringLiteral("4.3.2005"), 124);
    rivi(QStringLiteral("1004"), QStringLiteral("4.3.2005"), 124, QStringLiteral("3000"));
    // Without a header: the rows keep their stored amounts.
    rivi(QStringLiteral("1005"), QStringLiteral("5.3.2005"), 0.004, QStringLiteral("3990"));
    // Separate accounts for the two signs, so that neither can hide by cancelling the other. Both
    // round to 0.00 and must be missing from both sides of the journal.
    rivi(QStringLiteral("1005"), QStringLiteral("5.3.2005"), -0.004, QStringLiteral("3991"));
    tileittain(asetukset());
    EXPECT_EQ(journal(), QStringList({"7|31.3.2005|||||****|3000|124.00", "7|31.3.2005|MY||||1500|****|124.00"}));
}

// The dialogs and the run from the menu's routine to the paper.
class JaksonPaivakirjaAjo : public JaksonPaivakirjat {
protected:
    // The same 124.00 invoice is stored as header and product row for the per-account journal and
    // as a VAT breakdown for the gross sums, so either dialog finds it.
    void SetUp() override
    {
        JaksonPaivakirjat::SetUp();
        otsikko(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 124);
        rivi(QStringLiteral("1001"), QStringLiteral("2.3.2005"), 124, QStringLiteral("3000"));
        erittely(QStringLiteral("1001"), QStringLiteral("2.3.2005"), QStringLiteral("1"), 100, 24);
    }

    // Sets a driver that notes what the dialog proposes, fills it in and accepts it. The lambda
    // copies lisaksi because it runs only after this method has returned. The extra step comes
    // after the filling, so it can overrule a value.
    void tileittainDialogi(std::function<void(frmLaskutusPvkTileittain&)> lisaksi = {})
    {
        forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvkTileittain"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmLaskutusPvkTileittain&>(f);
            nakyi = {d.caption(), d.txtMyyntisaamistili->text(), d.txtKateismyyntitili->text(), d.txtPolku->text(),
                     d.txtEkaTosno->text()};
            d.txtAlkaen->setText(QStringLiteral("1.3.05"));
            // The short year is typed on purpose, and the focus event is raised by hand after it;
            // the printed heading is later expected to show 1.3.2005.
            d.txtAlkaen->LostFocus();
            d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
            d.txtEkaTosno->setText(QStringLiteral("7"));
            d.txtTositelaji->setText(QStringLiteral("MY"));
            if (lisaksi)
                lisaksi(d);
            // The extra step may have cancelled the dialog already, and then OK must not be
            // pressed on it.
            if (d.visible())
                d.cmdOK->press();
        });
    }

    // Answers the preview window that follows a successful run, either by printing or by just
    // leaving it.
    void ruudulla(bool paperille)
    {
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"), [=](forms::Form& f) {
            auto& r = static_cast<frmRuudullePvk&>(f);
            (paperille ? r.cmdPaperille : r.cmdPoistu)->press();
        });
    }

    // What the dialog showed before the driver typed anything. Each run of a driver overwrites it.
    QStringList nakyi;
};

// The first run starts from the defaults with an empty voucher number and saves what was typed.
// These journals save the number as it stands, so 7 is proposed again and not 8.
TEST_F(JaksonPaivakirjaAjo, PerAccountDialogProposesItsAccountsAndTwoRunsGiveTheSameVoucherNumber)
{
    tileittainDialogi();
    ruudulla(true);
    LaskutuspaivakirjaTileittainNyt();
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(nakyi, QStringList({"Laskutuspäiväkirja tileittäin", "1500", "1700", polku(), ""}));
    EXPECT_EQ(journal(), QStringList({"7|31.3.2005|||||****|3000|124.00", "7|31.3.2005|MY||||1500|****|124.00"}));
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Laskutuspäiväkirja jaksolta 1.3.2005 - 31.3.2005")));
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Laskut yht.")), "124,00");
    EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkTileittainTiedosto(), QString(), QStringLiteral("txtEkaTosno")), "7");
    const QStringList pdf = QDir(pdfKansio()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdf.size(), 1);
    pdfapu::tallennaKatsottavaksi(pdfKansio() + pdf[0], QStringLiteral("laskutuspaivakirja_tileittain"));

    // Saved values over the defaults; the number as the user left it.
    tileittainDialogi([](frmLaskutusPvkTileittain& d) { d.txtMyyntisaamistili->setText(QStringLiteral("1510")); });
    ruudulla(false);
    LaskutuspaivakirjaTileittainNyt();
    EXPECT_EQ(nakyi.mid(1), QStringList({"1500", "1700", polku(), "7"}));
    // The account changed in the second dialog reaches the receivables row, and the file holds
    // only the second run's rows: a run replaces the journal and does not add to it.
    EXPECT_EQ(journal(), QStringList({"7|31.3.2005|||||****|3000|124.00", "7|31.3.2005|MY||||1510|****|124.00"}));
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));
}

// A good run first gives a journal to compare with, byte for byte.
TEST_F(JaksonPaivakirjaAjo, PerAccountErrorIsReportedAndLeavesTheEarlierJournal)
{
    tileittainDialogi();
    ruudulla(false);
    LaskutuspaivakirjaTileittainNyt();
    const QByteArray ennen = lueTiedosto(polku());

    // A date that cannot be read as one makes the next run fail while it is filling the journal.
    // The work file must be gone afterwards as well.
    lisaa(QStringLiteral("Tuoterivit"), {{QStringLiteral("Päivämäärä"), QStringLiteral("ei päivä")}});
    tileittainDialogi();
    LaskutuspaivakirjaTileittainNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "4444|LsTulosta|LaskutuspaivakirjaTileittain");
    raportit.clear();
    EXPECT_EQ(lueTiedosto(polku()), ennen);
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));

    // Cancelling while the bad row is still in the database: the routine ends without touching the
    // journal.
    tileittainDialogi([](frmLaskutusPvkTileittain& d) { d.cmdPeruuta->press(); });
    LaskutuspaivakirjaTileittainNyt();
    EXPECT_EQ(lueTiedosto(polku()), ennen);
}

// Unlike the per-account dialog, this one proposes no accounts at first, so every text after "="
// is empty. The fourth class has no rate and its label shows a bare percent sign. The voucher type
// is left empty, hence the empty third column in the journal.
TEST_F(JaksonPaivakirjaAjo, GrossSumsDialogShowsTheRatesAndPostsThroughItsAccounts)
{
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvkKuunBrutto"), [this](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvkKuunBrutto&>(f);
        nakyi = {d.caption()};
        for (int i = 0; i < 6; ++i)
            nakyi << d.Label8(i)->caption() + u'=' + d.txtAMBtili(i)->text();
        nakyi << d.txtMyyntisaamistili->text() << d.txtPolku->text();
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
        d.txtEkaTosno->setText(QStringLiteral("12"));
        d.txtAMBtili(0)->setText(QStringLiteral("3000"));
        d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
        if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("jaksonpaivakirjat")); !kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmLaskutusPvkKuunBrutto.png"));
        d.cmdOK->press();
    });
    ruudulla(false);
    LaskutuspaivakirjaKuunBruttoNyt();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(nakyi, QStringList({"Laskutuspäiväkirja jakson bruttosummin", "1:  24%=", "2:  14%=", "3:  10%=",
                                  "4:  %=", "0=", "veroton=", "", polku()}));
    EXPECT_EQ(journal(), QStringList({"12|31.3.2005||~|~|myynti ALV 24%|****|3000|124.00",
                                      "12|31.3.2005||~|~|laskut 1.3.2005 - 31.3.2005|1500|****|124.00"}));
    // Each field of the account array is saved under its name with the index in it.
    EXPECT_EQ(fe_LueIniHiljaa(fe_LaskutusPvkKuunBruttoTiedosto(), QString(), QStringLiteral("txtAMBtili(0)")),
              "3000");
}

// No driver is set for the preview, since a failed run does not get that far. There was no journal
// before this run, so the failure must leave no file at all under the journal's name.
TEST_F(JaksonPaivakirjaAjo, GrossSumsErrorIsReportedUnderItsOwnName)
{
    lisaa(QStringLiteral("ALV-erittely"), {{QStringLiteral("Päivämäärä"), QStringLiteral("ei päivä")}});
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvkKuunBrutto"), [](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvkKuunBrutto&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
        d.cmdOK->press();
    });
    LaskutuspaivakirjaKuunBruttoNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "4037|LsTulosta|LaskutuspaivakirjaKuunBrutto");
    raportit.clear();
    EXPECT_FALSE(vb::fileExists(polku()));
}

} // namespace
