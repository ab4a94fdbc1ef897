// The sales counter check of the product register: each invoice's rows
// scaled to its amount payable and rounded as the counters round them, the
// differing cards listed in tiltark.tmp, the list printed and the cards
// corrected on request, and the two routines nobody calls.

#include "registers/counters/tilastontarkistus.h"

#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/laskutuskantatesti.h"
#include "support/lapsiohjelma.h"
#include "support/testilomakkeet.h"
#include "support/tulostustesti.h"

#include <QFile>

using namespace kolvek;
using namespace testtuki;

namespace {

// Asked by the check before it makes its files: no ends the entry there, yes lets it go on to the
// two closing questions.
const QString Kysymys = QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. Etenemistä "
                                       "voit seurata otsikkopalkkiin ilmestyvästä laskurista. Jatketaanko?");

// Each test starts with an empty product register and an empty billing database in the company
// folder. It fills them with tuote, lasku and rivi, runs the entry through tarkista, then compares
// the list read by erot and the cards read by kortilla. The entry takes no arguments: it finds its
// databases through the globals that SetUp points at them, so a test that needs another state
// changes those globals after SetUp.
class Tilastontarkistus : public TulostusTesti {
protected:
    void SetUp() override
    {
        // An override of SetUp replaces the base one, so the base set-up has to be called here,
        // and before the company folder is used.
        TulostusTesti::SetUp();
        kortisto = jet::CreateDatabase(yritysKansio() + QStringLiteral("tuote.zup"), JetKieliasetus);
        kortisto.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        laskut = laskutuskanta(yritysKansio() + QStringLiteral("laskut.mdb"));
        // The entry acts in the product register only; with "asiakas" here it would return without
        // doing anything.
        KortistoTila = QStringLiteral("tuote");
        KortistoTietokanta = kortisto.Name();
        KortistoLahdetaulu = QStringLiteral("Tuotteet");
        LaskutusTietokannanPolku = laskut.Name();
    }

    // Makes both billing tables from the shared column lists, so that a test can fill in just the
    // columns it needs and leave the rest Null.
    static jet::Database laskutuskanta(const QString& polku)
    {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        luoTaulu(db, QStringLiteral("Laskuotsikot"), sarakkeet(LASKUOTSIKOT));
        luoTaulu(db, QStringLiteral("Tuoterivit"), sarakkeet(TUOTERIVIT));
        return db;
    }

    // The counters are Variants so that a test can store Null, which the check treats differently
    // from 0.
    void tuote(const QString& numero, const vb::Variant& kpl, const vb::Variant& mk)
    {
        // A null QString, as QString() gives, becomes Null in the card; an empty but not null
        // string would be stored as text.
        kortisto.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, [Myyty kpl], [Myyty mk]) VALUES (?, ?, ?)"),
                         {numero.isNull() ? vb::Variant::Null() : vb::Variant(numero), kpl, mk});
    }
    // The amount payable may be Null, which is how a test makes a header the check can't scale by.
    void lasku(const QString& tunniste, const vb::Variant& loppusumma)
    {
        laskut.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Loppusumma) VALUES (?, ?)"),
                       {tunniste, loppusumma});
    }
    // Net is gross without 24 % VAT.
    void rivi(const QString& tunniste, const QString& tuote, double maara, double brutto)
    {
        // The net amount is not rounded: gross 124 gives 100, while gross 100 gives 80.645...
        laskut.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Määrä, [brutto mk], "
                                      "[netto mk]) VALUES (?, ?, ?, ?, ?)"),
                       {tunniste, tuote, maara, brutto, brutto / 1.24});
    }

    // The products 100 and 200 of one invoice with 10 % invoice discount.
    void alennettuLasku(const vb::Variant& kpl200 = 1.0, const vb::Variant& mk200 = 30.0)
    {
        // The rows total 150 and 135 is payable, so the factor is 0.9: product 100 comes to 90 and
        // product 200 to 45. The card of 100 already agrees; by default the card of 200 says 30
        // and is the one difference.
        tuote(QStringLiteral("100"), 1.0, 90.0);
        tuote(QStringLiteral("200"), kpl200, mk200);
        lasku(QStringLiteral("1"), 135.0);
        rivi(QStringLiteral("1"), QStringLiteral("100"), 1, 100);
        rivi(QStringLiteral("1"), QStringLiteral("200"), 1, 50);
    }

    // The check run through, answering the two closing questions.
    void tarkista(int tulostetaan, int korjataan)
    {
        // The answers are queued before the call, in the order the questions come, because the
        // entry asks them before it returns.
        forms::seams::expectMessage(Kysymys, forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("Tulostetaanko paperille?"), tulostetaan);
        forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), korjataan);
        TarkistaMyyntitilastoNyt();
    }

    // The rows of tiltark.tmp: "Numero|vanha kpl|tark kpl|vanha summa|tark summa".
    static QStringList erot()
    {
        // Opened anew on each call, so it reads the list as the latest run left it. In the joined
        // text a decimal comes with a comma, as in "12,5", and a Null field as "Null".
        jet::Database db = jet::OpenDatabase(fe_TilastontarkistusKanta());
        return rivit(db, QStringLiteral("Tilastontarkistus"),
                     {QStringLiteral("Numero"), QStringLiteral("vanha kpl"), QStringLiteral("tark kpl"),
                      QStringLiteral("vanha summa"), QStringLiteral("tark summa")});
    }

    // The card has to exist: the first row is read without asking Eof.
    vb::Variant kortilla(const QString& numero, const QString& sarake)
    {
        // A column name can't be a parameter, so it is joined into the text, in brackets because
        // the names hold spaces. The product number is a parameter, so an apostrophe in it does no
        // harm.
        jet::Recordset rs = kortisto.OpenRecordset(
            QStringLiteral("SELECT [") + sarake + QStringLiteral("] FROM Tuotteet WHERE Tuotenumero = ?"), {numero},
            jet::dbOpenSnapshot);
        return rs(0).Value();
    }

    // Both handles stay open during the runs; the entry opens the same files by the paths in the
    // globals.
    jet::Database kortisto;
    jet::Database laskut;
};

TEST_F(Tilastontarkistus, TheInvoiceDiscountIsSpreadOverTheRowsAndTheDifferingCardIsCorrected)
{
    forms::MdiForm& paa = forms::get<testtuki::frmMDI>();
    paa.Show();
    alennettuLasku();
    int naytetty = 0;
    // Takes the place of the refresh of the views and counts it: a run that corrects the cards is
    // to ask for it once.
    KortistoRsNakymiin.aseta([&] { ++naytetty; });

    tarkista(forms::vbNo, forms::vbYes);

    // Product 200 is listed because 50 × 0.9 = 45 and its card says 30; 100 × 0.9 = 90 matches its
    // card, so product 100 is left out.
    EXPECT_EQ(erot(), QStringList{QStringLiteral("200|1|1|30|45")});
    EXPECT_EQ(paa.caption(), QStringLiteral("3 / 3"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("45"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty mk"))), QStringLiteral("90"));
    EXPECT_EQ(naytetty, 1);
    // The run has to leave the register's own record set open for the commands that use it next.
    EXPECT_FALSE(KortistoRs.isNothing());
    // The copy holds the scaled rows; the billing database its own.
    jet::Database kopio = jet::OpenDatabase(fe_TilastontarkistusKopio());
    EXPECT_EQ(rivit(kopio, QStringLiteral("Tuoterivit"), {QStringLiteral("Tuotenumero"), QStringLiteral("brutto mk")}),
              (QStringList{QStringLiteral("100|90"), QStringLiteral("200|45")}));
    EXPECT_EQ(rivit(laskut, QStringLiteral("Tuoterivit"), {QStringLiteral("brutto mk")}),
              (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
    // The pointer has to be back to normal once the entry returns, here and after a run that
    // fails.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, NoToBothQuestionsLeavesTheCardsAndTheListInTheCompanyFolder)
{
    alennettuLasku();
    tarkista(forms::vbNo, forms::vbNo);
    EXPECT_EQ(erot(), QStringList{QStringLiteral("200|1|1|30|45")});
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("30"));
    // Both working files outlive the run, so the next run meets them and has to replace them.
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("tiltark.tmp")));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("tiltark2.tmp")));
    EXPECT_TRUE(raportit.isEmpty());

    // A second run makes both files anew.
    kortisto.Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty mk] = 45 WHERE Tuotenumero = '200'"));
    // The card now agrees with 45, so anything in the list would be a row left from the first run.
    tarkista(forms::vbNo, forms::vbNo);
    EXPECT_TRUE(erot().isEmpty());
}

// The known counter decides alone: Null with 45 is not listed, Null with 30 is, and two Nulls
// never are. The last case shows that the comparison isn't rounded: 45.001 differs from 45.
TEST_F(Tilastontarkistus, ANullCounterIsUnknownAndListsTheCardOnlyWhenTheOtherDiffers)
{
    // The sums of product 200 are 1 and 45.00.
    const struct {
        vb::Variant kpl, mk;
        bool listataan;
    } tapaukset[] = {
        {vb::Variant::Null(), vb::Variant::Null(), false},
        {vb::Variant::Null(), 45.0, false},
        {vb::Variant::Null(), 30.0, true},
        {1.0, vb::Variant::Null(), false},
        {2.0, vb::Variant::Null(), true},
        {1.0, 45.0, false},
        {1.0, 45.001, true},
    };
    for (const auto& t : tapaukset) {
        // SetUp runs once for the whole test, so the tables are emptied for each case; otherwise
        // the rows would pile up and product 200 would be counted twice in the second round.
        kortisto.Execute(QStringLiteral("DELETE FROM Tuotteet"));
        laskut.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        laskut.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        alennettuLasku(t.kpl, t.mk);
        tarkista(forms::vbNo, forms::vbNo);
        const QStringList lista = erot();
        EXPECT_EQ(lista.size(), t.listataan ? 1 : 0) << lista.join(u' ').toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, ScaledRowsAreRoundedAsTheCountersRoundThem)
{
    // Each row: amount × factor rounded with KaksDes. Halves of a credit
    // note go away from zero, and 2.01 × 0.5 (just below 1.005 as a
    // double) gives 1.01: the cards counted so are right.
    const struct {
        // The factor is the amount payable divided by the sum of the two rows: -0.45 / -0.50 =
        // 0.9, and -0.25 × 0.9 = -0.225 is rounded to -0.23.
        double rivi1, rivi2, loppusumma;
        // Each row is rounded by itself and the remainder is not spread: two rows of 0.05 with
        // 0.09 payable stay 0.05 each, 0.10 together.
        double kortti1, kortti2;   // [Myyty mk] as the counters count it
    } tapaukset[] = {
        {-0.25, -0.25, -0.45, -0.23, -0.23},
        {2.01, 2.01, 2.01, 1.01, 1.01},
        {0.05, 0.05, 0.09, 0.05, 0.05},
        {100, 50, 135, 90, 45},
    };
    for (const auto& t : tapaukset) {
        kortisto.Execute(QStringLiteral("DELETE FROM Tuotteet"));
        laskut.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        laskut.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        tuote(QStringLiteral("100"), 1.0, t.kortti1);
        tuote(QStringLiteral("200"), 1.0, t.kortti2);
        lasku(QStringLiteral("7"), t.loppusumma);
        rivi(QStringLiteral("7"), QStringLiteral("100"), 1, t.rivi1);
        rivi(QStringLiteral("7"), QStringLiteral("200"), 1, t.rivi2);
        tarkista(forms::vbNo, forms::vbNo);
        // The cards hold the rounded sums beforehand, so an empty list is the proof: a row rounded
        // the other way would differ by 0.01 and be listed.
        EXPECT_TRUE(erot().isEmpty()) << t.kortti1 << ": " << erot().join(u' ').toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, ARowWithoutAmountStaysWithoutOneOnTheCopy)
{
    alennettuLasku();
    // The row names neither amount, so both are Null, but it does have a quantity.
    laskut.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Määrä) VALUES ('1', '100', 1)"));
    tarkista(forms::vbNo, forms::vbNo);
    // The quantity of the row without amount still counts, so product 100 goes from 1 to 2, while
    // its sum stays 90 and the factor stays 0.9.
    EXPECT_EQ(erot(), (QStringList{QStringLiteral("100|1|2|90|90"), QStringLiteral("200|1|1|30|45")}));
    jet::Database kopio = jet::OpenDatabase(fe_TilastontarkistusKopio());
    // Null has to stay Null on the copy and not turn into 0.
    EXPECT_EQ(rivit(kopio, QStringLiteral("Tuoterivit"), {QStringLiteral("brutto mk")}),
              (QStringList{QStringLiteral("90"), QStringLiteral("45"), QStringLiteral("Null")}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, NetModeSumsTheScaledNetAmounts)
{
    // The setting is read from the company folder, so the file has to be there before the check
    // runs.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilatapa.oma"), "optNetto = True\r\n");
    tuote(QStringLiteral("100"), 2.0, 100.0);
    // The factor comes from the gross amounts also in net mode: 111.6 / 124 = 0.9. The net amount
    // is 124 / 1.24 = 100, which makes 90 against the 100 on the card.
    lasku(QStringLiteral("1"), 111.6);
    rivi(QStringLiteral("1"), QStringLiteral("100"), 2, 124);
    tarkista(forms::vbNo, forms::vbNo);
    // Net 100.00 scaled by 0.9.
    EXPECT_EQ(erot(), QStringList{QStringLiteral("100|2|2|100|90")});
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, WithoutInvoicesEveryCardWithCountersIsListedAgainstZero)
{
    // Three kinds of card without sales: zeros agree with the missing sums, 3 differs from 0, and
    // Nulls are unknown. Only the second is listed, and its count is then corrected to 0.
    tuote(QStringLiteral("1"), 0.0, 0.0);
    tuote(QStringLiteral("2"), 3.0, 0.0);
    tuote(QStringLiteral("3"), vb::Variant::Null(), vb::Variant::Null());
    tarkista(forms::vbNo, forms::vbYes);
    EXPECT_EQ(erot(), QStringList{QStringLiteral("2|3|0|0|0")});
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("2"), QStringLiteral("Myyty kpl"))), QStringLiteral("0"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, AProductNumberWithAnApostropheIsCheckedAndCorrected)
{
    // An apostrophe would end a quoted text in SQL, so this number tries each step that looks up
    // or writes by product number. One row of 12.5 with 12.5 payable gives the factor 1.
    tuote(QStringLiteral("O'Brien"), 0.0, 0.0);
    lasku(QStringLiteral("1"), 12.5);
    rivi(QStringLiteral("1"), QStringLiteral("O'Brien"), 2, 12.5);
    tarkista(forms::vbNo, forms::vbYes);
    EXPECT_EQ(erot(), QStringList{QStringLiteral("O'Brien|0|2|0|12,5")});
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("O'Brien"), QStringLiteral("Myyty mk"))), QStringLiteral("12,5"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, TheListIsPrintedWithoutTitles)
{
    alennettuLasku();
    tarkista(forms::vbYes, forms::vbNo);
    // The texts are compared whole: "100" is missed only if no text on the page is exactly that,
    // so a longer text containing it would not count.
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("200"))) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("100"))) << t.join(u'|').toStdString();
    // The page heading keeps only the date, the company and the columns.
    EXPECT_FALSE(t.contains(QStringLiteral("Tilastontarkistus"))) << t.join(u'|').toStdString();
    // Keeps the page for looking at; nothing is compared with it.
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("tilastontarkistus"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, InTheCustomerRegisterTheEntryDoesNothing)
{
    alennettuLasku();
    KortistoTila = QStringLiteral("asiakas");
    // No answer is queued, since the entry is to return before its first question.
    TarkistaMyyntitilastoNyt();
    EXPECT_FALSE(QFile::exists(fe_TilastontarkistusKanta()));
    EXPECT_FALSE(QFile::exists(fe_TilastontarkistusKopio()));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, NoToTheFirstQuestionDoesNothing)
{
    alennettuLasku();
    forms::seams::expectMessage(Kysymys, forms::vbNo);
    TarkistaMyyntitilastoNyt();
    EXPECT_FALSE(QFile::exists(fe_TilastontarkistusKanta()));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, AHeaderWithoutAmountPayableStopsTheCheckAndLeavesTheCards)
{
    alennettuLasku();
    // The sound invoice 1 is there as well, so this shows that one bad header stops the whole run
    // instead of being skipped.
    lasku(QStringLiteral("2"), vb::Variant::Null());
    // Only the first question is expected: the run fails before it gets to the closing ones.
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    TarkistaMyyntitilastoNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5116|Tilasto|TarkistaMyyntitilasto"));
    // 94 is Visual Basic's error for invalid use of Null.
    EXPECT_EQ(raportit.front().numero, 94);
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("30"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A card just added, its product number not typed yet, has nothing sold
// under it: the others are checked and corrected.
TEST_F(Tilastontarkistus, ACardWithoutProductNumberIsPassedOver)
{
    alennettuLasku();
    // Counters of 5 with nothing sold would be listed against zero if the card had a number, so
    // its absence from the list comes from the missing number.
    tuote(QString(), 5.0, 5.0);
    KortistoRsNakymiin.aseta([] {});
    tarkista(forms::vbNo, forms::vbYes);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(erot(), QStringList({"200|1|1|30|45"}));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("45"));
    // kortilla can't find this card, because in SQL an equals comparison with Null is never true.
    jet::Recordset rs = kortisto.OpenRecordset(
        QStringLiteral("SELECT [Myyty kpl], [Myyty mk] FROM Tuotteet WHERE Tuotenumero IS NULL"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    // The fallback 0 differs from 5, so a counter changed to Null would fail here too.
    EXPECT_EQ(rs(0).Value().toDoubleOr(0), 5.0);
    EXPECT_EQ(rs(1).Value().toDoubleOr(0), 5.0);
}

TEST_F(Tilastontarkistus, AMissingBillingDatabaseIsReported)
{
    alennettuLasku();
    // Changed after the invoices are in, so that only the path is wrong. The report has the same
    // heading as for a Null amount; the error number tells the two apart.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("eiole.mdb");
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    TarkistaMyyntitilastoNyt();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5116|Tilasto|TarkistaMyyntitilasto"));
    // 3024 is the Jet error for a file that can't be found.
    EXPECT_EQ(raportit.front().numero, 3024);
}

TEST_F(Tilastontarkistus, ASecondWorkstationIsToldWhileTheCheckRunsElsewhereAndTouchesNothing)
{
    // The second program runs the check on the first one's folder and
    // stays in its refresh of the row view until let go.
    if (qEnvironmentVariable("KOLVEK_TILTARK_ROOLI") == QLatin1String("toinen")) {
        // This program's own SetUp has already made databases in a folder of its own; from here on
        // the globals point at the first program's files instead.
        YritysKansio = qEnvironmentVariable("KOLVEK_TILTARK_KANSIO");
        KortistoTietokanta = YritysKansio + QStringLiteral("tuote.zup");
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.mdb");
        // The hook is called while the check is still running. The file "kesken" tells the first
        // program that this point is reached, and the wait for "jatka" keeps the check unfinished
        // meanwhile.
        KortistoRsNakymiin.aseta([] {
            QFile(YritysKansio + QStringLiteral("kesken")).open(QIODevice::WriteOnly);
            odotaTiedostoa(YritysKansio + QStringLiteral("jatka"));
        });
        // The correction has to be answered with yes, as the refresh that calls the hook belongs
        // to it.
        tarkista(forms::vbNo, forms::vbYes);
        EXPECT_TRUE(raportit.isEmpty());
        // Without this return the second program would go on to the first one's part and start a
        // child of its own.
        return;
    }
    // The rows have to be in before the child starts, since it checks these same files.
    alennettuLasku();
    const std::unique_ptr<QProcess> toinen =
        kaynnistaLapsi(tamaTesti(), {{QStringLiteral("KOLVEK_TILTARK_ROOLI"), QStringLiteral("toinen")},
                                     {QStringLiteral("KOLVEK_TILTARK_KANSIO"), yritysKansio()}});
    // Waits until the child is held in its hook; should that never happen, the child's output goes
    // into the failure text.
    ASSERT_TRUE(odotaTiedostoa(yritysKansio() + QStringLiteral("kesken"))) << toinen->readAll().toStdString();
    const QStringList toisenErot = erot();
    // Made to differ: a check here would list and correct it.
    kortisto.Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = 7 WHERE Tuotenumero = '100'"));

    // The message about the other workstation comes after the first question is answered, and the
    // closing questions are not reached.
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Myyntitilaston tarkistus on jo käynnissä toisella työasemalla."),
                                forms::vbOK);
    TarkistaMyyntitilastoNyt();
    // The list is still the child's and the count is still 7, so this call neither made the list
    // anew nor corrected a card.
    EXPECT_EQ(erot(), toisenErot);
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty kpl"))), QStringLiteral("7"));
    // The child waits for this file, so it has to be made before the wait for the child's end.
    QFile(yritysKansio() + QStringLiteral("jatka")).open(QIODevice::WriteOnly);
    odotaLoppuun(*toinen);
    EXPECT_EQ(toisenErot, QStringList{QStringLiteral("200|1|1|30|45")});
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("45"));
    EXPECT_TRUE(raportit.isEmpty());
}

// tiltark.tmp made by hand: the correction alone.
class Korjaus : public Tilastontarkistus {
protected:
    // Each row gives the number, the checked count and the checked sum, in that order; the old
    // values stay Null. The count column is text, which lets a test put in something that is no
    // number.
    void erolista(const QList<QList<vb::Variant>>& lista)
    {
        jet::Database db = jet::CreateDatabase(fe_TilastontarkistusKanta(), JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Tilastontarkistus] (Numero TEXT(255),[vanha kpl] DOUBLE,"
                                  "[tark kpl] TEXT(255),[vanha summa] DOUBLE,[tark summa] DOUBLE)"));
        for (const QList<vb::Variant>& r : lista)
            db.Execute(QStringLiteral("INSERT INTO Tilastontarkistus (Numero, [tark kpl], [tark summa]) "
                                      "VALUES (?, ?, ?)"),
                       r);
        // Closed before the test calls the correction, which opens the file itself.
        db.Close();
    }
};

TEST_F(Korjaus, TheCorrectionWritesTheSumsIntoTheCardsWhenAsked)
{
    alennettuLasku();
    // There is no card 999: its row has to be passed over without a report. The sum 44 differs
    // from the 45 the invoices would give, which shows that the correction takes its values from
    // the list and doesn't count again.
    erolista({{QStringLiteral("200"), QStringLiteral("4"), 44.0}, {QStringLiteral("999"), QStringLiteral("1"), 1.0}});
    forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbNo);
    KorjaaMyyntitilasto();
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty kpl"))), QStringLiteral("1"));
    // The same list serves a second time, so answering no must leave it as it was.
    forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbYes);
    KorjaaMyyntitilasto();
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty kpl"))), QStringLiteral("4"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty mk"))), QStringLiteral("44"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Korjaus, ACorrectionThatFailsPartWayLeavesEveryCard)
{
    alennettuLasku();
    // The row of 100 is good and the one after it can't be turned into a number, so the failure
    // comes with a correction already under way.
    erolista({{QStringLiteral("100"), QStringLiteral("5"), 50.0}, {QStringLiteral("200"), QStringLiteral("abc"), 1.0}});
    forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbYes);
    KorjaaMyyntitilasto();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), QStringLiteral("5118|Tilasto|KorjaaMyyntitilasto"));
    // Still 1 and 90, not the 5 and 50 of the list: the cards are corrected all together or not at
    // all.
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty kpl"))), QStringLiteral("1"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty mk"))), QStringLiteral("90"));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

// A sum past what the program holds as money leaves its counter as it was,
// told once the cards are written; the card's other counter and the other
// cards are corrected.
TEST_F(Korjaus, ASumPastTheMoneyRangeLeavesItsCounterAndIsToldAfterTheCorrection)
{
    alennettuLasku();
    // The count is one above the largest whole number allowed, 922337203685477. Unlike a text that
    // is no number, it doesn't stop the correction: the sum 95 on the same row is still written.
    erolista({{QStringLiteral("100"), QStringLiteral("922337203685478"), 95.0},
              {QStringLiteral("200"), QStringLiteral("4"), 44.0}});
    forms::seams::expectMessage(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Liian suuri luku. Nämä kortistojen laskurit jäivät ennalleen:\n"
                                               "Tuote 100, Myyty kpl: Tuotteen määrät saavat olla enintään "
                                               "922 337 203 685 477."));
    KorjaaMyyntitilasto();
    // The card values would look the same if the message never came, so the queue is checked to be
    // empty.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty kpl"))), QStringLiteral("1"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("100"), QStringLiteral("Myyty mk"))), QStringLiteral("95"));
    EXPECT_EQ(vb::CStr(kortilla(QStringLiteral("200"), QStringLiteral("Myyty kpl"))), QStringLiteral("4"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilastontarkistus, TheOlderListSkipsInvoicesWhoseRowsTotalZeroAndPrintsAtOnce)
{
    alennettuLasku();
    // Rows totalling 0: left out here, counted unscaled by the check.
    lasku(QStringLiteral("2"), 0.0);
    // The rows 10 and -10 total 0, so there is no factor to be had by dividing by their sum.
    rivi(QStringLiteral("2"), QStringLiteral("100"), 1, 10);
    rivi(QStringLiteral("2"), QStringLiteral("100"), 1, -10);
    // No answers are queued: this routine asks nothing and prints straight away. It makes no copy
    // of the billing database either.
    LuetteloiMyyntitilastonErot();
    EXPECT_EQ(erot(), QStringList{QStringLiteral("200|1|1|30|45")});
    EXPECT_TRUE(tekstit().contains(QStringLiteral("200")));
    EXPECT_FALSE(QFile::exists(fe_TilastontarkistusKopio()));
    EXPECT_TRUE(raportit.isEmpty());

    tarkista(forms::vbNo, forms::vbNo);
    // The check does count invoice 2: product 100 gets 1 + 2 = 3 pieces, while its sum 90 + 10 -
    // 10 stays 90, so it is listed for the count alone.
    EXPECT_EQ(erot(), (QStringList{QStringLiteral("100|1|3|90|90"), QStringLiteral("200|1|1|30|45")}));
}

} // namespace
