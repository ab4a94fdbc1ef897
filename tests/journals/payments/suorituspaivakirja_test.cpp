/*
 * Runs the payment journal over hand-made ledger rows and compares the vouchers it writes, the
 * per-account sums and the printed totals with worked amounts. Most tests put payments and advance
 * rows into the Reskontra table with suoritus() and lisaa(), then take one of two roads: aja()
 * goes through the dialog and preview drivers to the journal file, while maaliskuunRivit() asks
 * the row builder directly. The rows come back as text joined with bars, with **** for a side
 * booked on other rows of the voucher. Drivers have to be installed before the journal is started,
 * since the run itself opens the forms. Errors inside a run do not change its return value but
 * gather in raportit, which is why the tests look there as well.
 */
#include "journals/payments/suorituspaivakirja.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/paivakirjatesti.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "support/pdfapu.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// Fixture for the March 2005 journal. The company folder, the ledger database kanta, raportit and
// the row readers come from the base class, so its SetUp has to run before the hooks are
// connected.
class SuorituspaivakirjaTesti : public testtuki::PaivakirjaTesti {
protected:
    void SetUp() override
    {
        PaivakirjaTesti::SetUp();
        se_KytkePaivakirjat();
    }

    // The path the dialog proposes by itself. The drivers here leave it as it is, so the journal
    // is read back from this file.
    QString polku2() const { return yritysKansio() + QStringLiteral("_siirto2.zam"); }

    // A ledger row of a payment: P, U, Y, D as given.
    void suoritus(const QString& tosite, const QString& lasku, double p, double u, double y = 0, double d = 0,
                  QMap<QString, vb::Variant> lisaksi = {})
    {
        // The defaults make a plain payment of customer 1 on 10.3.2005. A value the caller put in
        // lisaksi wins, because oletus() leaves existing columns alone; the map is taken by value,
        // so filling it does not touch the caller's.
        oletus(lisaksi, QStringLiteral("Suorituksen tositenumero"), tosite);
        oletus(lisaksi, QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("10.3.2005"));
        oletus(lisaksi, QStringLiteral("Laskunnumero"), lasku);
        oletus(lisaksi, QStringLiteral("Asiakkaan nimi"), QStringLiteral("Matti"));
        oletus(lisaksi, QStringLiteral("Asiakasnumero"), QStringLiteral("1"));
        // The session is built from the voucher number, S505 for voucher 505. An advance row
        // belongs to a payment when its Istunto holds this same text and its customer is the same,
        // so tests that add an ENSU row have to repeat it.
        oletus(lisaksi, QStringLiteral("Suorituksen istunto"), QStringLiteral("S") + tosite);
        oletus(lisaksi, QStringLiteral("Pankkitili"), QStringLiteral("1910"));
        oletus(lisaksi, QStringLiteral("Korkotili"), QStringLiteral("3400"));
        oletus(lisaksi, QStringLiteral("Kassa-ale tili"), QStringLiteral("3500"));
        // The difference p - u - y is what the journal has to place on the fee and advance
        // accounts. With 1020, 1000 and 8.22 it is 11.78.
        oletus(lisaksi, QStringLiteral("Viimeisin suoritus mk"), p);
        oletus(lisaksi, QStringLiteral("Suoritusta mk"), u);
        oletus(lisaksi, QStringLiteral("Ylikorkoa mk"), y);
        oletus(lisaksi, QStringLiteral("Kassa-alea mk"), d);
        lisaa(QStringLiteral("Reskontra"), lisaksi);
    }

    static void oletus(QMap<QString, vb::Variant>& arvot, const QString& sarake, const vb::Variant& arvo)
    {
        // A column that is present with a Null value counts as given, which lets a test store a
        // payment without a session.
        if (!arvot.contains(sarake))
            arvot.insert(sarake, arvo);
    }

    void dialogi(bool ok = true)
    {
        // Installs the driver that fills in the dialog when the journal opens it. The period is
        // March 2005, receivables are on 1500 and advances on 2600; the collection fee account is
        // not typed, yet the fee rows are expected on 3300.
        forms::seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [this, ok](forms::Form& f) {
            auto& d = static_cast<frmSuoritusPvk&>(f);
            // Taken before anything is typed, so it shows what the dialog proposed on opening and
            // not what the driver wrote.
            nakyi = {d.txtPolku->text(), d.lblPolku->caption()};
            d.txtAlkaen->setText(QStringLiteral("1.3.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2005"));
            d.txtMyyntisaamiset->setText(QStringLiteral("1500"));
            d.txtSaadutEnnakot->setText(QStringLiteral("2600"));
            d.txtTositelaji->setText(QStringLiteral("SU"));
            (ok ? d.cmdOK : d.cmdPeruuta)->press();
        });
    }

    void ruudulle(bool paperille)
    {
        // Answers the preview that follows a written journal: either prints it or just leaves.
        // Tests that read printed texts need the printing choice.
        forms::seams::setModalDriver(QStringLiteral("frmRuudullePvk"), [paperille](forms::Form& f) {
            auto& r = static_cast<frmRuudullePvk&>(f);
            (paperille ? r.cmdPaperille : r.cmdPoistu)->press();
        });
    }

    QStringList aja(bool paperille = false)
    {
        // Both drivers go in before the call because the run shows the two forms one after the
        // other. The result is the detailed journal as stored in the file, not what the preview
        // showed.
        dialogi();
        ruudulle(paperille);
        EXPECT_TRUE(Suorituspaivakirja());
        return rivit(polku2(), SuorituspaivakirjanTaulu);
    }

    // March's vouchers with the dialog's accounts, read from the ledger.
    QList<Paivakirjarivi> maaliskuunRivit()
    {
        // Passes the same period and accounts as dialogi() straight to the row builder, so no
        // form, file or printout is involved. The fee account has to be given here because no
        // dialog supplies it. Any change of accounts in dialogi() needs the same change here.
        SuorPvkAsetukset a;
        a.alku = QStringLiteral("1.3.2005");
        a.loppu = QStringLiteral("31.3.2005");
        a.myyntisaamiset = QStringLiteral("1500");
        a.saadutEnnakot = QStringLiteral("2600");
        a.tositelaji = QStringLiteral("SU");
        a.perintakulutili = QStringLiteral("3300");
        return fe_SuorituspaivakirjanRivit(a, kanta);
    }

    // The path field and its label, in that order, as the dialog last opened through dialogi()
    // showed them. Each opening replaces the pair.
    QStringList nakyi;
};

// A payment with one counter-entry becomes a single row with both accounts, as 501 does. As soon
// as there is a discount, interest, fee or advance, the sides are split over several rows with
// **** opposite, and the invoice number stays on the receivables row alone.
TEST_F(SuorituspaivakirjaTesti, EachKindOfPaymentGivesItsVoucher)
{
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 124, 124);                 // plain
    // Receivables are credited with the payment and the discount together: 121.52 + 2.48 = 124.00,
    // against 121.52 on the bank and 2.48 on 3500.
    suoritus(QStringLiteral("502"), QStringLiteral("1002"), 121.52, 121.52, 0, 2.48);  // cash discount
    suoritus(QStringLiteral("503"), QStringLiteral("1003"), 130, 124, 6);              // interest
    // Here 129 - 124 leaves 5 with neither interest nor an advance row to explain it, so the 5.00
    // goes to the fee account 3300.
    suoritus(QStringLiteral("504"), QStringLiteral("1004"), 129, 124);                 // collection fee
    suoritus(QStringLiteral("505"), QStringLiteral("1005"), 150, 124);                 // overpayment to advance
    // The row that turns voucher 505's difference into an advance: session S505 and customer 1
    // match the payment, and -26 takes up all of 150 - 124. Without it the 26.00 would be booked
    // as a fee, as for 504.
    lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                        {QStringLiteral("Istunto"), QStringLiteral("S505")},
                                        {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
                                        {QStringLiteral("Vapaa teksti"), QStringLiteral("-26")},
                                        {QStringLiteral("Avoinna mk"), -26.0}});
    // A negative payment is booked with the sides swapped and a positive amount: 1500 in debit,
    // 1910 in credit, 50.00.
    suoritus(QStringLiteral("506"), QStringLiteral("1006"), -50, -50);                 // refund
    // The text saying the payment was made from an advance replaces the bank account with the
    // advance account in debit, so the row is 2600 against 1500.
    suoritus(QStringLiteral("507"), QStringLiteral("1007"), 10, 10, 0, 0,
             {{QStringLiteral("Vapaa teksti"), QStringLiteral("Kirjattu ensulla 10.3.2005")}});
    // The invoice number ENSU makes the payment itself an advance, so the credit goes to 2600 and
    // not to receivables.
    suoritus(QStringLiteral("509"), QStringLiteral("ENSU"), 30, 30, 0, 0,
             {{QStringLiteral("Vapaa teksti"), QStringLiteral("-30")}});                // advance paid in
    // Dated one day after the period ends, so voucher 508 must be absent from the expected rows.
    suoritus(QStringLiteral("508"), QStringLiteral("1008"), 5, 5, 0, 0,
             {{QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("1.4.2005")}});   // another period

    EXPECT_EQ(aja(), QStringList({
                         "501|10.3.2005|SU|~|1001|Matti|1910|1500|124.00",
                         "502|10.3.2005|SU|~|1002|Matti|****|1500|124.00",
                         "502|10.3.2005|SU|~||Matti|1910|****|121.52",
                         "502|10.3.2005|SU|~||Matti|3500|****|2.48",
                         "503|10.3.2005|SU|~||Matti|1910|****|130.00",
                         "503|10.3.2005|SU|~|1003|Matti|****|1500|124.00",
                         "503|10.3.2005|SU|~||Matti|****|3400|6.00",
                         "504|10.3.2005|SU|~||Matti|1910|****|129.00",
                         "504|10.3.2005|SU|~|1004|Matti|****|1500|124.00",
                         "504|10.3.2005|SU|~||Matti|****|3300|5.00",
                         "505|10.3.2005|SU|~||Matti|1910|****|150.00",
                         "505|10.3.2005|SU|~|1005|Matti|****|1500|124.00",
                         "505|10.3.2005|SU|~||Matti|****|2600|26.00",
                         "506|10.3.2005|SU|~|1006|Matti|1500|1910|50.00",
                         "507|10.3.2005|SU|~|1007|Matti|2600|1500|10.00",
                         "509|10.3.2005|SU|~|ENSU|Matti|1910|2600|30.00",
                     }));
    // The label repeats the path of the text field when the dialog opens, before any typing.
    EXPECT_EQ(nakyi, QStringList({polku2(), polku2()}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The refund puts 1500 and 1910 on both sides, which shows that the two sides of an account are
// summed apart and not netted. Bank debit is 124.00 + 121.52 = 245.52 and receivables credit
// 124.00 + 124.00 = 248.00; both sides come to 298.00.
TEST_F(SuorituspaivakirjaTesti, APerAccountJournalListsEachAccountOncePerSideWithTheDetailedTotals)
{
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 124, 124);
    suoritus(QStringLiteral("502"), QStringLiteral("1002"), 121.52, 121.52, 0, 2.48);
    suoritus(QStringLiteral("503"), QStringLiteral("1003"), -50, -50);
    dialogi();
    ruudulle(true);
    EXPECT_TRUE(SuorituspaivakirjaTileittain());
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    EXPECT_EQ(rivit(polku2(), SuorituspaivakirjanTaulu), QStringList({
                                                             "~|~|~|~|~|~|1500|~|50.00",
                                                             "~|~|~|~|~|~|1910|~|245.52",
                                                             "~|~|~|~|~|~|3500|~|2.48",
                                                             "~|~|~|~|~|~|~|1500|248.00",
                                                             "~|~|~|~|~|~|~|1910|50.00",
                                                         }));
    // The per-account run also leaves a work copy in the company folder. The field is fetched by
    // position, so both its place in the table and the name Summ are fixed here.
    jet::Database kopio = jet::OpenDatabase(yritysKansio() + QStringLiteral("~supvkti.tmp"));
    EXPECT_EQ(kopio.TableDefs().Item(SuorituspaivakirjanTaulu).Fields().Item(9).Name(), "Summ");
    kopio.Close();
    // The copy holds the summed rows, three in debit and two in credit, not the seven account
    // postings they were made from.
    EXPECT_EQ(rivit(yritysKansio() + QStringLiteral("~supvkti.tmp"), SuorituspaivakirjanTaulu).size(), 5);
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("Myyntireskontran suorituspäiväkirja jaksolta 1.3.2005 - 31.3.2005")));
    // Receivables went down by the detailed journal's 248.00 less the refund's 50.00.
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Saamiset vähenivät")), "198,00");
}

TEST_F(SuorituspaivakirjaTesti, TheDetailedJournalPrintsTheDecreaseOfReceivables)
{
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 124, 124);
    // Printed and not just previewed, since the figure is read from the printout.
    aja(true);
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Saamiset vähenivät")), "124,00");
}

// The heading names the company under its title once: the basic settings'
// name as a line of its own only where it is not the name already printed.
TEST_F(SuorituspaivakirjaTesti, ThePaymentJournalNamesTheCompanyOnceUnderItsTitle)
{
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 124, 124);
    // The second case differs from the printed name by its surrounding spaces alone and must not
    // give a second line; the third is a different name and must.
    const struct {
        const char* nimi;
        QStringList rivit;
    } tapaukset[] = {
        {"Kolvek Testi Oy", {"Kolvek Testi Oy"}},
        {" Kolvek Testi Oy ", {"Kolvek Testi Oy"}},
        {"Kolvek Testi Oy, Tampereen toimipaikka", {"Kolvek Testi Oy", "Kolvek Testi Oy, Tampereen toimipaikka"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("NIMI"),
                       QString::fromUtf8(t.nimi));
        // Drops the previous round's output, so that the texts searched below come from this
        // round's printout.
        p().clearRecording();
        aja(true);
        // Keeps a copy of the last printed PDF for looking at. The position in the table, counted
        // from the pointer difference, gives the three copies different names.
        if (!p().jobs().empty())
            pdfapu::tallennaKatsottavaksi(p().jobs().back().file,
                                          QStringLiteral("suorituspaivakirja-nimi%1").arg(&t - tapaukset));
        // The texts between the title and the column headings are the heading lines under test.
        // Blank ones are skipped and the rest trimmed, so that the comparison depends on the names
        // and not on the layout.
        const auto otsikko = tekstit();
        const qsizetype alku = otsikko.indexOf(QStringLiteral("Myyntireskontran suorituspäiväkirja jaksolta 1.3.2005 - 31.3.2005"));
        // The column headings begin with the voucher's, cut to its width.
        const qsizetype sarakkeet = otsikko.indexOf(QStringLiteral("Paivamaara")) - 1;
        ASSERT_GE(alku, 0);
        // A heading that was not found gives -2 here, from indexOf's -1 less one, so this check
        // also stops the loop below from running on a missing position.
        ASSERT_GT(sarakkeet, alku) << otsikko.join(u'|').toStdString();
        QStringList alaotsikot;
        for (qsizetype i = alku + 1; i < sarakkeet; ++i)
            if (!otsikko[i].trimmed().isEmpty())
                alaotsikot << otsikko[i].trimmed();
        EXPECT_EQ(alaotsikot, t.rivit);
    }
}

TEST_F(SuorituspaivakirjaTesti, TheDialogProposesTheDefaultPathEachTimeAndCancelWritesNothing)
{
    // One opening of the dialog takes two steps: a refused OK, after which it is still open, and
    // then a cancel. The path typed in between must not survive to the next opening.
    forms::seams::setModalDriver(QStringLiteral("frmSuoritusPvk"), [](forms::Form& f) {
        auto& d = static_cast<frmSuoritusPvk&>(f);
        d.txtAlkaen->setText(QStringLiteral("sana"));
        d.txtAlkaen->LostFocus();
        // Announced before the press, because the refusal shows its message while OK is being
        // handled.
        forms::seams::expectMessage(QStringLiteral("Anna alkaen-päivä"));
        d.cmdOK->press();
        d.txtPolku->setText(QStringLiteral("/muualla/oma.zam"));
        EXPECT_EQ(d.lblPolku->caption(), "/muualla/oma.zam");
        d.cmdPeruuta->press();
    });
    // Cancelling counts as a normal end, so the call returns true. That nothing was done shows in
    // the missing settings file and the missing journal.
    EXPECT_TRUE(Suorituspaivakirja());
    EXPECT_FALSE(vb::fileExists(yritysKansio() + QStringLiteral("suorpvk.oma")));
    EXPECT_FALSE(vb::fileExists(polku2()));

    dialogi(false);
    EXPECT_TRUE(Suorituspaivakirja());
    // The second opening proposes the default path again, not the /muualla/oma.zam typed before
    // the cancel.
    EXPECT_EQ(nakyi, QStringList({polku2(), polku2()}));
}

TEST_F(SuorituspaivakirjaTesti, QuotesInSessionsAndCustomerNumbersReachTheAdvanceLookUpQuoted)
{
    // Both keys of the advance look-up carry an apostrophe. If either failed to match, the whole
    // 26 would become a fee instead of 6.00 and 20.00.
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 150, 124, 0, 0,
             {{QStringLiteral("Suorituksen istunto"), QStringLiteral("S'1")},
              {QStringLiteral("Asiakasnumero"), QStringLiteral("O'Neil")}});
    lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                        {QStringLiteral("Istunto"), QStringLiteral("S'1")},
                                        {QStringLiteral("Asiakasnumero"), QStringLiteral("O'Neil")},
                                        {QStringLiteral("Vapaa teksti"), QStringLiteral("-20")},
                                        {QStringLiteral("Avoinna mk"), -20.0}});
    // The first two rows are the bank and the receivables, alike with or without an advance, so
    // they are left out of the comparison.
    const QStringList r = aja();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    // The advance differs from the overpayment by 6: a fee row of it first.
    EXPECT_EQ(r.mid(2), QStringList({"501|10.3.2005|SU|~||Matti|****|3300|6.00",
                                     "501|10.3.2005|SU|~||Matti|****|2600|20.00"}));
}

TEST_F(SuorituspaivakirjaTesti, AnOverpaymentFindsTheAdvanceExactlyWhereTheLedgerQueryFindsIt)
{
    // Each overpayment of 26 against one ENSU row of the advance n: session
    // and customer compared as the database compares text.
    const vb::Variant ei = vb::Variant::Null();
    // One payment and one candidate advance, with loytyy telling whether the ledger query is
    // expected to join them. Variants are used so that Null can be told from empty text.
    struct Tapaus {
        vb::Variant istunto, asiakas;            // of the payment
        vb::Variant ensuIstunto, ensuAsiakas;    // of the advance
        QString ensuNumero;
        bool loytyy;
    };
    // Letter case is ignored, also for ä, ü and the Kelvin sign U+212A, which folds to k. Accents
    // count, so Café is not Cafe, and so does a trailing space. A Null in the advance row matches
    // nothing, not even a Null session of the payment; the payment's own Null is searched as empty
    // text and finds a row holding that. ENSU must be the whole invoice number, so ENSUX is passed
    // over.
    const QList<Tapaus> tapaukset = {
        {QStringLiteral("S1"), QStringLiteral("1001"), QStringLiteral("S1"), QStringLiteral("1001"),
         QStringLiteral("ENSU"), true},
        {QStringLiteral("s2"), QStringLiteral("1002"), QStringLiteral("S2"), QStringLiteral("1002"),
         QStringLiteral("ENSU"), true},
        {QStringLiteral("S3"), QStringLiteral("Äijälä"), QStringLiteral("S3"), QStringLiteral("äIJÄLÄ"),
         QStringLiteral("ENSU"), true},
        {QStringLiteral("S4"), QStringLiteral("1004"), QStringLiteral("S4"), QStringLiteral("1004"),
         QStringLiteral("ensu"), true},
        {QStringLiteral("S5"), QStringLiteral("Café"), QStringLiteral("S5"), QStringLiteral("Cafe"),
         QStringLiteral("ENSU"), false},
        {QStringLiteral("S6"), QStringLiteral("1006"), QStringLiteral("S6 "), QStringLiteral("1006"),
         QStringLiteral("ENSU"), false},
        {ei, QStringLiteral("1007"), ei, QStringLiteral("1007"), QStringLiteral("ENSU"), false},
        {ei, QStringLiteral("1008"), QString(), QStringLiteral("1008"), QStringLiteral("ENSU"), true},
        {QStringLiteral("S9"), QStringLiteral("1009"), QStringLiteral("S9"), QStringLiteral("1009"),
         QStringLiteral("ENSUX"), false},
        {QStringLiteral("S10"), QStringLiteral("Müller"), QStringLiteral("S10"), QStringLiteral("MÜLLER"),
         QStringLiteral("ENSU"), true},
        {QStringLiteral("S11"), QStringLiteral("Myller"), QStringLiteral("S11"), QStringLiteral("Müller"),
         QStringLiteral("ENSU"), false},
        {QStringLiteral("S12"), QString(QChar(0x212A)) + QStringLiteral("12"), QStringLiteral("S12"),
         QStringLiteral("k12"), QStringLiteral("ENSU"), true},
        {QStringLiteral("S13"), QStringLiteral("1013"), QStringLiteral("S13"), ei, QStringLiteral("ENSU"), false},
        {QStringLiteral("S14"), QString(), QStringLiteral("S14"), QString(), QStringLiteral("ENSU"), true},
    };
    for (int n = 1; n <= tapaukset.size(); ++n) {
        const Tapaus& t = tapaukset[n - 1];
        // The order of the table gives the voucher number, 601 for the first case, and the
        // read-back below counts on it.
        suoritus(QString::number(600 + n), QString::number(1000 + n), 150, 124, 0, 0,
                 {{QStringLiteral("Suorituksen istunto"), t.istunto}, {QStringLiteral("Asiakasnumero"), t.asiakas}});
        // The advance is n itself, so the amount in a voucher tells which advance row was taken.
        lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), t.ensuNumero},
                                            {QStringLiteral("Istunto"), t.ensuIstunto},
                                            {QStringLiteral("Asiakasnumero"), t.ensuAsiakas},
                                            {QStringLiteral("Vapaa teksti"), QString::number(-n)},
                                            {QStringLiteral("Avoinna mk"), double(-n)}});
    }
    // A second advance of the second payment, spelled otherwise: the first row stands.
    lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                        {QStringLiteral("Istunto"), QStringLiteral("S2")},
                                        {QStringLiteral("Asiakasnumero"), QStringLiteral("1002")},
                                        {QStringLiteral("Vapaa teksti"), QStringLiteral("-90")},
                                        {QStringLiteral("Avoinna mk"), -90.0}});

    // Read once for all the payments together, so an advance taken by the wrong payment would show
    // in that payment's voucher.
    const QList<Paivakirjarivi> rivit = maaliskuunRivit();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();

    for (int n = 1; n <= tapaukset.size(); ++n) {
        const Tapaus& t = tapaukset[n - 1];
        SCOPED_TRACE(n);
        // What the ledger query per payment finds: its first row, if any.
        jet::Recordset ensu = kanta.OpenRecordset(
            QStringLiteral("SELECT [Vapaa teksti] FROM [Reskontra] WHERE Istunto = ")
                + jet::sql::quoteText(t.istunto.toStringOr()) + QStringLiteral(" AND Asiakasnumero = ")
                + jet::sql::quoteText(t.asiakas.toStringOr()) + QStringLiteral(" AND Laskunnumero = 'ENSU'"),
            jet::dbOpenSnapshot);
        // The query is the yardstick. It is first held against loytyy, and the expected voucher is
        // then built from what it found, so the journal is compared with the database's own
        // comparison and not with the table's flag.
        const QString kyselylla = ensu.Eof() ? QString() : ensu(0).Value().toStringOr();
        ensu.Close();
        EXPECT_EQ(!kyselylla.isEmpty(), t.loytyy);

        QStringList tositteen;
        for (const Paivakirjarivi& r : rivit) {
            if (r.tositenumero == 600 + n)
                tositteen << *r.debet + u'|' + *r.kredit + u'|' + QString::number(*r.summa, 'f', 2);
        }
        const double e = kyselylla.toDouble();
        QStringList odotettu = {QStringLiteral("1910|****|150.00"), QStringLiteral("****|1500|124.00")};
        if (kyselylla.isEmpty()) {
            odotettu << QStringLiteral("****|3300|26.00");
        } else {
            // e is negative, so e + 26 is the rest left for the fee. In the first case that is
            // 25.00 in fee and 1.00 in advance, and 124 + 25 + 1 = 150. For the second payment the
            // advance must be 2.00 and not the 90.00 of the row added later.
            odotettu << QStringLiteral("****|3300|") + QString::number(e + 26, 'f', 2)
                     << QStringLiteral("****|2600|") + QString::number(-e, 'f', 2);
        }
        EXPECT_EQ(tositteen, odotettu);
    }
}

// The advance a payment left, from its advance row as each road wrote it:
// the payment window's number in its text, or the bank-file booking's note
// there with the advance as the row's open amount until it is used. The fee
// is what the advance leaves of the difference, so each voucher balances.
TEST_F(SuorituspaivakirjaTesti, EachVoucherOfAnOverpaymentBalancesWithTheAdvanceItsRowHolds)
{
    // A note without an amount: the advance has to be found from the row's open amount or, once
    // that is used up, from the payment's difference.
    const QString kirjattu = QStringLiteral("Kirjattu KTL-tiedostosta /home/kirjanpito/pankki/ktl0325.txt");
    // With interest and a fee, 1020 - 1000 - 8.22 = 11.78, of which the open 6.78 is the advance
    // and 5.00 the fee. A used file row has nothing open, so the whole 50 - 40 = 10 counts as
    // advance. A used row made by hand still says -15 in its text, so 120 - 100 = 20 splits into
    // 15.00 and 5.00.
    const struct {
        const char* nimi;
        double p, u, y;
        QString teksti, tila;
        double avoinna;
        QStringList viennit;   // after the bank and receivables rows
    } tapaukset[] = {
        {"booked from a file", 100, 90.61, 0, kirjattu, QStringLiteral("7"), -9.39, {"****|2600|9.39"}},
        {"booked from a file with interest and a fee", 1020, 1000, 8.22, kirjattu, QStringLiteral("7"), -6.78,
         {"****|3400|8.22", "****|3300|5.00", "****|2600|6.78"}},
        {"booked from a file, used since", 50, 40, 0, kirjattu, QStringLiteral("8"), 0, {"****|2600|10.00"}},
        {"booked by hand with a fee, used since", 120, 100, 0, QStringLiteral("-15"), QStringLiteral("8"), 0,
         {"****|3300|5.00", "****|2600|15.00"}},
    };
    const int lkm = int(std::size(tapaukset));
    for (int n = 0; n < lkm; ++n) {
        const auto& t = tapaukset[n];
        suoritus(QString::number(701 + n), QString::number(1001 + n), t.p, t.u, t.y);
        // The session repeats the default that suoritus() builds from the voucher number, and
        // customer 1 is its default too; together they tie the row to its payment.
        lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                            {QStringLiteral("Istunto"), QStringLiteral("S%1").arg(701 + n)},
                                            {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
                                            {QStringLiteral("Tila"), t.tila},
                                            {QStringLiteral("Vapaa teksti"), t.teksti},
                                            {QStringLiteral("Avoinna mk"), t.avoinna}});
    }
    const QList<Paivakirjarivi> rivit = maaliskuunRivit();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    for (int n = 0; n < lkm; ++n) {
        const auto& t = tapaukset[n];
        SCOPED_TRACE(t.nimi);
        QStringList viennit;
        qint64 erotus = 0;
        for (const Paivakirjarivi& r : rivit) {
            if (r.tositenumero != 701 + n)
                continue;
            viennit << *r.debet + u'|' + *r.kredit + u'|' + QString::number(*r.summa, 'f', 2);
            // Added up in whole cents, so that binary remainders of amounts such as 8.22 cannot
            // hide or invent a difference.
            const qint64 senttia = qRound64(*r.summa * 100);
            // Debit adds and credit subtracts, and a row with both accounts cancels itself. The
            // second case gives 102000 - 100000 - 822 - 500 - 678 = 0.
            erotus += (*r.debet != AvoinPuoli ? senttia : 0) - (*r.kredit != AvoinPuoli ? senttia : 0);
        }
        EXPECT_EQ(viennit, QStringList({QStringLiteral("1910|****|") + QString::number(t.p, 'f', 2),
                                        QStringLiteral("****|1500|") + QString::number(t.u, 'f', 2)})
                               + t.viennit);
        EXPECT_EQ(erotus, 0);
    }
}

// Advance rows booked before they carried their payment's voucher, found
// by the payment's session and customer: each row goes to one payment
// only, of its day, and where the row still tells its advance, to a
// payment whose difference holds it; a hand-entered advance is no other
// payment's. Each case is one session of customer 1.
TEST_F(SuorituspaivakirjaTesti, AnOlderAdvanceRowGoesToThePaymentItCanBelongTo)
{
    const QString kirjattu = QStringLiteral("Kirjattu KTL-tiedostosta /home/kirjanpito/pankki/ktl0325.txt");
    // One payment of a session with the entries its difference should lead to; the order within
    // the list is the order of the voucher numbers.
    struct Maksu {
        double p, u;
        QStringList viennit;   // after the bank and receivables rows
    };
    // One advance row. laskutettu stays Null except in the hand-entered case, where 0.0 together
    // with a missing day is what sets the row apart.
    struct Ensu {
        QString teksti;
        double avoinna;
        QString paiva;
        vb::Variant laskutettu = vb::Variant::Null();
    };
    // In the first case the differences are 30 and 10: the row of 25 goes to the first with 5.00
    // in fee, and the row of 10 is left for the second. A difference of 5 cannot hold an advance
    // of 20, so that row waits for the next payment. The underpayment 90 - 100 takes no advance
    // and debits the fee account with 10.00. With another day's row or a hand-entered one, the
    // 10.00 is booked as a fee.
    const struct {
        const char* nimi;
        QList<Maksu> maksut;
        QList<Ensu> ensut;
    } tapaukset[] = {
        {"two overpayments, the second advance smaller",
         {{130, 100, {"****|3300|5.00", "****|2600|25.00"}}, {60, 50, {"****|2600|10.00"}}},
         {{QStringLiteral("-25"), -25, QStringLiteral("10.3.2005")}, {QStringLiteral("-10"), -10, QStringLiteral("10.3.2005")}}},
        {"a fee alone, then an overpayment",
         {{105, 100, {"****|3300|5.00"}}, {120, 100, {"****|2600|20.00"}}},
         {{kirjattu, -20, QStringLiteral("10.3.2005")}}},
        {"an underpayment, then an overpayment",
         {{90, 100, {"3300|****|10.00"}}, {110, 100, {"****|2600|10.00"}}},
         {{QStringLiteral("-10"), -10, QStringLiteral("10.3.2005")}}},
        {"an advance of another day", {{110, 100, {"****|3300|10.00"}}},
         {{kirjattu, -10, QStringLiteral("9.3.2005")}}},
        {"an advance entered by hand", {{110, 100, {"****|3300|10.00"}}},
         {{QStringLiteral("-10"), -10, QString(), 0.0}}},
    };
    int tosite = 800;
    for (const auto& t : tapaukset) {
        // The case's name serves as the session, which keeps the cases apart although they share
        // customer 1 and the day.
        const QString istunto = QString::fromUtf8(t.nimi);
        for (const Maksu& m : t.maksut) {
            ++tosite;
            suoritus(QString::number(tosite), QString::number(tosite + 1000), m.p, m.u, 0, 0,
                     {{QStringLiteral("Suorituksen istunto"), istunto}});
        }
        for (const Ensu& e : t.ensut)
            lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                                {QStringLiteral("Istunto"), istunto},
                                                {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
                                                {QStringLiteral("Tila"), QStringLiteral("7")},
                                                {QStringLiteral("Vapaa teksti"), e.teksti},
                                                {QStringLiteral("Avoinna mk"), e.avoinna},
                                                {QStringLiteral("Laskun pvm"), e.paiva},
                                                {QStringLiteral("Laskutettu mk"), e.laskutettu}});
    }
    const QList<Paivakirjarivi> rivit = maaliskuunRivit();
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    // The counter starts over and the loops run in the same order as when the rows were added, so
    // each number meets its own payment again.
    tosite = 800;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        for (const Maksu& m : t.maksut) {
            ++tosite;
            QStringList viennit;
            for (const Paivakirjarivi& r : rivit)
                if (r.tositenumero == tosite)
                    viennit << *r.debet + u'|' + *r.kredit + u'|' + QString::number(*r.summa, 'f', 2);
            EXPECT_EQ(viennit, QStringList({QStringLiteral("1910|****|") + QString::number(m.p, 'f', 2),
                                            QStringLiteral("****|1500|") + QString::number(m.u, 'f', 2)})
                                   + m.viennit);
        }
    }
}

// An invoice of 180,27 paid with 200,00, the whole 19,73 moved to an
// advance in the same booking: bank, receivables and advance, and no fee
// row, although 200,00 - 180,27 - 19,73 comes to 1e-14 in binary. An
// advance a cent short of the overpayment leaves a fee of 0,01. The
// printout counts the rows written.
TEST_F(SuorituspaivakirjaTesti, AnAdvanceOfTheWholeOverpaymentGivesNoFeeRowAndOneACentOffGivesACent)
{
    // The two invoices differ by a cent while both advances are 19,73. For 501 the difference 200
    // - 180.27 is used up exactly. For 502 it is 19.72, a cent less than the advance, so the fee
    // account is debited with 0.01 and both sides come to 200.01.
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 200, 180.27);
    suoritus(QStringLiteral("502"), QStringLiteral("1002"), 200, 180.28);
    for (const char* istunto : {"S501", "S502"})
        lisaa(QStringLiteral("Reskontra"), {{QStringLiteral("Laskunnumero"), QStringLiteral("ENSU")},
                                            {QStringLiteral("Istunto"), QString::fromLatin1(istunto)},
                                            {QStringLiteral("Asiakasnumero"), QStringLiteral("1")},
                                            {QStringLiteral("Vapaa teksti"), QStringLiteral("-19,73")},
                                            {QStringLiteral("Avoinna mk"), -19.73}});
    EXPECT_EQ(aja(true), QStringList({
                             "501|10.3.2005|SU|~||Matti|1910|****|200.00",
                             "501|10.3.2005|SU|~|1001|Matti|****|1500|180.27",
                             "501|10.3.2005|SU|~||Matti|****|2600|19.73",
                             "502|10.3.2005|SU|~||Matti|1910|****|200.00",
                             "502|10.3.2005|SU|~|1002|Matti|****|1500|180.28",
                             "502|10.3.2005|SU|~||Matti|3300|****|0.01",
                             "502|10.3.2005|SU|~||Matti|****|2600|19.73",
                         }));
    ASSERT_TRUE(raportit.isEmpty()) << raportit.front().kuvaus.toStdString();
    // Three rows of voucher 501 and four of 502. A zero fee row for 501 would make it eight.
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Rivejä")), "7 kpl");
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Vientejä")), "7 kpl");
    // The invoices' own amounts, 180.27 + 180.28; the advances do not lower receivables.
    EXPECT_EQ(arvoSelitteelle(QStringLiteral("Saamiset vähenivät")), "360,55");
    const QStringList pdf = QDir(pdfKansio()).entryList({QStringLiteral("*.pdf")});
    // Has to stop the test when the count is wrong, since the next line takes the first name of
    // the list.
    ASSERT_EQ(pdf.size(), 1);
    pdfapu::tallennaKatsottavaksi(pdfKansio() + pdf[0], QStringLiteral("suorituspaivakirja_ennakko"));
}

// A journal is first made successfully, and its bytes are kept as the measure. The ledger is then
// replaced by a table with just two columns and a row dated in March, so both kinds of journal
// fail while reading it.
TEST_F(SuorituspaivakirjaTesti, AnErrorHalfWayLeavesTheEarlierJournalAndNoWorkFile)
{
    suoritus(QStringLiteral("501"), QStringLiteral("1001"), 124, 124);
    aja();
    const QByteArray ennen = lueTiedosto(polku2());
    // A ledger without the cash-discount account's column: the rows cannot be read.
    kanta.Execute(QStringLiteral("DROP TABLE Reskontra"));
    kanta.Execute(QStringLiteral("CREATE TABLE Reskontra ([Suorituksen tositenumero] TEXT (255), "
                                 "[Viimeisin suorituspäivä] TEXT (255))"));
    kanta.Execute(QStringLiteral("INSERT INTO Reskontra VALUES ('1', '10.3.2005')"));
    for (const bool tileittain : {false, true}) {
        dialogi();
        // The failed run still returns true; the failure is seen in raportit, which grows by one
        // per round, hence one report and then two.
        EXPECT_TRUE(tileittain ? SuorituspaivakirjaTileittain() : Suorituspaivakirja());
        ASSERT_EQ(raportit.size(), tileittain ? 2 : 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit.back()), tileittain ? "4938|KoRsTulosta|SuorituspaivakirjaTileittain: 4"
                                                                  : "4038|KoRsTulosta|Suorituspaivakirja: 4");
        // The comparison is by bytes, so even a rewrite with the same rows would be likely to
        // show. The work file's name is derived from the journal's path, and it must be gone after
        // the failure too.
        EXPECT_EQ(lueTiedosto(polku2()), ennen);
        EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku2())));
    }
}

TEST_F(SuorituspaivakirjaTesti, TheLedgerWindowsHooksAreFilled)
{
    // SetUp has already connected the hooks, so they are emptied first; otherwise the check would
    // pass without the call below doing anything.
    TyhjennaKoukut();
    se_KytkePaivakirjat();
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("Suorituspaivakirja")));
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("SuorituspaivakirjaTileittain")));
    EXPECT_FALSE(fe_TyhjatKoukut().contains(QStringLiteral("NaytaMaaritaNollatPaivakirjoihin")));
}

} // namespace
