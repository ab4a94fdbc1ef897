// Totals of the document being entered: the panels under the row grid, the
// invoice discount by percent and by amount, the rounding of the amount
// payable, and the VAT breakdown scaled to it.

#include "invoicing/totals/summat.h"

#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/rivilaskenta.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/viite.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "summatesti.h"

#include <QDir>
#include <QFile>

using namespace kolvek;

namespace {

// Checks the invoice totals from rows to VAT breakdown. A typical test opens a new document, puts
// computed rows straight into the work database, runs LaskeSummat and reads the results from the
// window's panels or from SummaTiedot through summat(). A discount goes in as text written to
// SummaTiedot, followed by LaskeLoppusummat with -1 to derive the amount from the percent, or 0
// for the percent from the amount. LaskeALVerittely comes after these, because it splits the
// amount payable they leave; it fills AlvErittelyTaulukko, where luokka() reads the classes from
// 0-5 and their sum from 6.
class Summat : public testtuki::SummaTesti {
protected:
    // The breakdown's rows 0-6 as "netto / alv / brutto" with two decimals.
    static QString luokka(int i)
    {
        const AlvKannanSummat& s = AlvErittelyTaulukko[i];
        return QStringLiteral("%1 / %2 / %3").arg(s.Netto, 0, 'f', 2).arg(s.Alv, 0, 'f', 2).arg(s.Brutto, 0, 'f', 2);
    }
};

// The VAT is 61 x 22/122 = 11 for the first row and 39 x 8/108 = 2.89 for the second, together
// 13,89, and the net is what remains of 100,00. The quantity panel adds 2 and 0,5.
TEST_F(Summat, PanelsSumTheRowsAndTheDiscountPercentGivesTheAmount)
{
    frmLasku& lasku = uusiAsiakirja();
    lisaaRivi(61, 22, 2);
    lisaaRivi(39, 8, 0.5);
    LaskeSummat();
    EXPECT_EQ(lasku.pnlMaaraYht->caption(), "2,5");
    EXPECT_EQ(lasku.pnlYhtMkYht->caption(), "100,00");
    EXPECT_EQ(lasku.pnlAleMkYht->caption(), "0,00");
    EXPECT_EQ(lasku.pnlLoppusumma->caption(), "100,00");
    EXPECT_EQ(lasku.pnlAlvMkYht->caption(), "13,89");
    EXPECT_EQ(lasku.pnlNtoMkYht->caption(), "86,11");

    // The percent goes in as text, as a user types it. With -1 the amount follows from it: 10 % of
    // 100,00 is 10,00, which leaves 90,00 both before and after the rounding.
    SummaTiedot[1][1] = vb::Variant("10");
    LaskeLoppusummat(-1);
    EXPECT_EQ(summat(), QStringList({"100,00", "10,0", "10,00", "90,00", "0,00", "90,00"}));
    EXPECT_DOUBLE_EQ(LaskunAleProsentti, 10);
}

TEST_F(Summat, TheCloneLeavesTheGridOnItsRowAndABatchRunWalksTheRowsThemselves)
{
    frmLasku& lasku = uusiAsiakirja();
    lisaaRivi(10, 22);
    lisaaRivi(20, 22);
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    rivit.MoveFirst();
    // Taken before the sums: if LaskeSummat moved the grid's own record set, the bookmark would
    // differ afterwards and the user would lose the row being worked on.
    const QString ensimmainen = rivit.Bookmark();
    LaskeSummat();
    EXPECT_EQ(rivit.Bookmark(), ensimmainen);
    EXPECT_EQ(summat().at(5), "30,00");

    // In a batch run the record set itself is walked and left at its end, so code that needs a
    // certain row after the sums has to move there again. The new row makes 30,00 + 5 = 35,00.
    EraAjoKaynnissa = -1;
    lisaaRivi(5, 22);
    LaskeSummat();
    EXPECT_TRUE(lasku.datTuoterivit->Recordset().Eof());
    EXPECT_EQ(summat().at(5), "35,00");
}

TEST_F(Summat, TheAmountPayableIsRoundedByTheDocumentTypesSetting)
{
    struct Tapaus {
        const char* ketjunva;
        const char* penninpyoristys;
        double rivit;
        const char* loppusumma;
        const char* pyoristys;
    };
    // The loop takes no setting away again, so the cases without one stand first. A receipt then
    // goes to the nearest 0,05 and an invoice is left as it is. With "10" the step is 0,10, alike
    // on both sides of zero: 12,34 becomes 12,30 and -12,34 becomes -12,30. The last column is the
    // rounded sum less the exact one.
    const Tapaus tapaukset[] = {
        {"optKuitti", nullptr, 12.34, "12,35", "0,01"},
        {"optKuitti", nullptr, 12.33, "12,35", "0,02"},
        {"optLasku", nullptr, 12.34, "12,34", "0,00"},
        {"optLasku", "10", 12.34, "12,30", "-0,04"},
        {"optLasku", "10", -12.34, "-12,30", "0,04"},
        {"optTilaus", "5", 12.34, "12,35", "0,01"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.ketjunva).arg(t.penninpyoristys).arg(t.rivit).toStdString());
        if (t.penninpyoristys)
            asetaPerustieto(QStringLiteral("PENNINPYÖRISTYS"), QString::fromLatin1(t.penninpyoristys));
        uusiAsiakirja(t.ketjunva);
        lisaaRivi(t.rivit, 22);
        LaskeSummat();
        EXPECT_EQ(summat().at(5), t.loppusumma);
        EXPECT_EQ(summat().at(4), t.pyoristys);
    }
}

TEST_F(Summat, AnAmountTypedKeepsThePercentUnroundedUntilTheRowsChange)
{
    frmLasku& lasku = uusiAsiakirja();
    lisaaRivi(10, 22);
    lisaaRivi(20, 22);
    LaskeSummat();
    // 10 of 30 is a third, shown as 33,3 while LaskunAleProsentti keeps 100/3 in full. The typed
    // amount therefore stays 10,00 instead of being worked out again from the shown percent.
    SummaTiedot[2][1] = vb::Variant("10,00");
    LaskeLoppusummat(0);
    EXPECT_EQ(summat(), QStringList({"30,00", "33,3", "10,00", "20,00", "0,00", "20,00"}));
    EXPECT_DOUBLE_EQ(LaskunAleProsentti, 100.0 / 3);

    // A row edit that leaves the total as it was derives the amount from
    // the percent as shown.
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    // Both rows become 15, so the total is still 30,00. LaskeSummat now starts from 33,3: 30 x
    // 0.333 = 9,99, which leaves 20,01, and the full third is gone from LaskunAleProsentti too.
    rivit.MoveFirst();
    rivit.Edit();
    rivit(QStringLiteral("brutto mk")).setValue(vb::Variant(15.0));
    rivit.Update();
    rivit.MoveNext();
    rivit.Edit();
    rivit(QStringLiteral("brutto mk")).setValue(vb::Variant(15.0));
    rivit.Update();
    LaskeSummat();
    EXPECT_EQ(summat(), QStringList({"30,00", "33,3", "9,99", "20,01", "0,00", "20,01"}));
    EXPECT_DOUBLE_EQ(LaskunAleProsentti, 33.3);

    // No rows: no percent from an amount.
    SummaTiedot[2][1] = vb::Variant("5");
    // With the caption blank the total counts as 0. No percent can be had from 5 / 0, so it stays
    // 0,0, while the typed amount is still taken off: 0 - 5 = -5,00.
    lasku.pnlLoppusumma->setCaption(QString());
    LaskeLoppusummat(0);
    EXPECT_EQ(summat().at(1), "0,0");
    EXPECT_EQ(summat().at(5), "-5,00");
}

TEST_F(Summat, TheBreakdownScalesTheClassesToTheAmountPayable)
{
    uusiAsiakirja();
    lisaaRivi(61, 22);
    lisaaRivi(61, 22);
    lisaaRivi(10.8, 8);
    LaskeSummat();
    SummaTiedot[1][1] = vb::Variant("10");
    LaskeLoppusummat(-1);
    EXPECT_EQ(summat(), QStringList({"132,80", "10,0", "13,28", "119,52", "0,00", "119,52"}));
    // Ordinary runs skip this block. When KOLVEK_TULOSTE names a folder, the payment terms,
    // customer number and reference are filled in first so that the saved picture shows a
    // completed window.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        Ots1Tiedot[2][1] = vb::Variant("7 vrk -2%, 14 vrk netto");
        LaskeErapaiva();
        forms::get<frmLasku>().txtAsno->setText(QStringLiteral("1"));
        MuodostaViitenumero();
        forms::seams::screenshot(&forms::get<frmLasku>(), kansio + QStringLiteral("/frmLasku_summat.png"));
    }

    EXPECT_EQ(LaskeALVerittely(), QStringList());
    // The two 22 % rows meet in one class: 122 less 10 % is 109.80, of which 109.80 x 22/122 =
    // 19.80 is VAT. The 8 % row gives 10.80 less 10 %, or 9.72. Together they make the 119.52
    // payable.
    EXPECT_EQ(luokka(0), "90.00 / 19.80 / 109.80");
    EXPECT_EQ(luokka(1), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(2), "9.00 / 0.72 / 9.72");
    EXPECT_EQ(luokka(3), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(4), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(5), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(6), "99.00 / 20.52 / 119.52");
}

TEST_F(Summat, TheRoundingsCentGoesToTheClassWithTheLargestGross)
{
    uusiAsiakirja("optKuitti");
    lisaaRivi(10, 22);
    lisaaRivi(10, 17);
    lisaaRivi(10.01, 8);
    LaskeSummat();
    SummaTiedot[1][1] = vb::Variant("10");
    LaskeLoppusummat(-1);
    EXPECT_EQ(summat(), QStringList({"30,01", "10,0", "3,00", "27,01", "-0,01", "27,00"}));

    // Scaled to 27,00 the three grosses round to 9.00, 9.00 and 9.01, a cent too much. The cent
    // comes off the largest, the 8 % class, and its VAT is taken from the corrected 9.00: 9 x
    // 8/108 = 0.67.
    EXPECT_EQ(LaskeALVerittely(), QStringList());
    EXPECT_EQ(luokka(0), "7.38 / 1.62 / 9.00");
    EXPECT_EQ(luokka(1), "7.69 / 1.31 / 9.00");
    EXPECT_EQ(luokka(2), "8.33 / 0.67 / 9.00");
    EXPECT_EQ(luokka(6), "23.40 / 3.60 / 27.00");

    // The same from the row record set of a batch run.
    EraAjoKaynnissa = -1;
    // Emptied so that the figures of the first call cannot satisfy the checks of the second.
    AlvErittelyTaulukko = {};
    EXPECT_EQ(LaskeALVerittely(), QStringList());
    EXPECT_EQ(luokka(2), "8.33 / 0.67 / 9.00");
    EXPECT_EQ(luokka(6), "23.40 / 3.60 / 27.00");
}

TEST_F(Summat, WithoutRowsEveryClassIsZero)
{
    uusiAsiakirja();
    // A leftover figure from an earlier document has to be overwritten, since with no rows there
    // is nothing to collect into the class.
    AlvErittelyTaulukko[0].Brutto = 5;
    LaskeSummat();
    EXPECT_EQ(LaskeALVerittely(), QStringList());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(luokka(i), "0.00 / 0.00 / 0.00") << i;
}

TEST_F(Summat, RatesOfNoClassAreToldAndTwoClassesOfOneRateBothCollect)
{
    uusiAsiakirja();
    lisaaRivi(50, 22);
    lisaaRivi(10.8, 8);
    lisaaRivi(11.3, 13);
    lisaaRivi(5, 0);
    LaskeSummat();
    // The rate without a class comes back in the list, yet its 11.30 must not vanish from the sum:
    // class 0 rises from 50.00 to 61.30, and its VAT is 61.30 x 22/122 = 11.05.
    EXPECT_EQ(LaskeALVerittely(), QStringList({"13"}));
    // The 13 % row's share ends up in the largest class through the
    // remainder.
    EXPECT_EQ(luokka(0), "50.25 / 11.05 / 61.30");
    EXPECT_EQ(luokka(2), "10.00 / 0.80 / 10.80");
    EXPECT_EQ(luokka(3), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(4), "5.00 / 0.00 / 5.00");
    EXPECT_EQ(luokka(6), "65.25 / 11.85 / 77.10");

    // With 8 set for a second class the 10.80 is collected twice. The remainder still brings the
    // gross of the sum row to 77.10, so only that third part of the text is compared.
    asetaPerustieto(QStringLiteral("KANTA4"), QStringLiteral("8"));
    EXPECT_EQ(LaskeALVerittely(), QStringList({"13"}));
    EXPECT_EQ(luokka(2), "10.00 / 0.80 / 10.80");
    EXPECT_EQ(luokka(3), "10.00 / 0.80 / 10.80");
    EXPECT_EQ(luokka(6).section(QLatin1String(" / "), 2), "77.10");
}

// The sample rates 22, 17 and 8 gave a new company wrong VAT: its rates are
// today's, "25,5" with a comma as the settings window writes it.
TEST_F(Summat, ANewCompanysRatesComputeRowsAndTheBreakdownToTheCent)
{
    LuoOletusPerustiedot();
    uusiAsiakirja();
    ASSERT_EQ(Perustieto(QStringLiteral("KANTA1")), QStringLiteral("25,5"));
    const RivilaskennanAsetukset asetukset = LueRivilaskennanAsetukset();
    const struct {
        double maara, ahinta;
        vb::Variant alv; // Null: the default code
        double netto, vero, brutto;
        const char* tili;
    } rivit[] = {
        {3, 19.99, vb::Variant::Null(), 59.97, 15.29, 75.26, "3000"},
        {1, 10, vb::Variant(13.5), 10, 1.35, 11.35, "3001"},
        {1, 7.77, vb::Variant(10.0), 7.77, 0.78, 8.55, "3004"},
    };
    jet::Database kanta = jet::OpenDatabase(trividb());
    for (const auto& r : rivit) {
        Tuoterivi rivi;
        rivi.fill(vb::Variant::Null());
        rivi[TrTuotenumero] = vb::Variant(QStringLiteral("100"));
        rivi[TrMaara] = vb::Variant(r.maara);
        rivi[TrAhinta] = vb::Variant(r.ahinta);
        rivi[TrAlvProsentti] = r.alv;
        // The first row gets the default rate, 25.5: 3 x 19.99 = 59.97 and its VAT 15.29235 rounds
        // to 15.29. In the third, 7.77 x 0.10 = 0.777 rounds to 0.78.
        const Tuoterivi laskettu = fe_LaskeTuoterivi(rivi, TrAhinta, asetukset).rivi;
        SCOPED_TRACE(laskettu[TrAlvProsentti].toString().toStdString());
        EXPECT_DOUBLE_EQ(laskettu[TrNettoMk].toDouble(), r.netto);
        EXPECT_DOUBLE_EQ(laskettu[TrAlvMk].toDouble(), r.vero);
        EXPECT_DOUBLE_EQ(laskettu[TrBruttoMk].toDouble(), r.brutto);
        // The account rule compares the rate as text with the settings.
        EXPECT_EQ(fe_TuotteenKpTili(vb::Variant::Null(), laskettu[TrAlvProsentti]), QString::fromLatin1(r.tili));
        // %2 stands in two places because without a discount the row's total and its net are the
        // same figure. Fifteen significant digits carry the computed cents over unchanged.
        kanta.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Määrä, [yhteensä mk], [ale mk], "
                                     "[netto mk], [alv %], [alv mk], [brutto mk]) VALUES ('100', %1, %2, 0, %2, %3, %4, %5)")
                          .arg(r.maara)
                          .arg(laskettu[TrNettoMk].toDouble(), 0, 'g', 15)
                          .arg(laskettu[TrAlvProsentti].toDouble(), 0, 'g', 15)
                          .arg(laskettu[TrAlvMk].toDouble(), 0, 'g', 15)
                          .arg(laskettu[TrBruttoMk].toDouble(), 0, 'g', 15));
    }
    kanta.Close();
    forms::get<frmLasku>().datTuoterivit->Refresh();
    LaskeSummat();
    EXPECT_EQ(LaskeALVerittely(), QStringList());
    EXPECT_EQ(luokka(0), "59.97 / 15.29 / 75.26");
    EXPECT_EQ(luokka(1), "10.00 / 1.35 / 11.35");
    EXPECT_EQ(luokka(2), "7.77 / 0.78 / 8.55");
    EXPECT_EQ(luokka(3), "0.00 / 0.00 / 0.00");
    EXPECT_EQ(luokka(6), "77.74 / 17.42 / 95.16");
}

TEST_F(Summat, ABreakdownThatFailsIsReportedAndAnswersNothing)
{
    frmLasku& lasku = uusiAsiakirja();
    // A print in the other currency that kept no unconverted rows.
    lasku.TulostetaanVastarahassa = -1;
    // No zzTuoterivit exists here, so the breakdown fails. The caller gets an empty optional,
    // which differs from the empty list of a breakdown that succeeded, and one report is made.
    EXPECT_FALSE(LaskeALVerittely().has_value());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "5019|frmLasku|LaskeALVerittely");
}

TEST_F(Summat, InTheOtherCurrencysPrintTheUnconvertedRowsAreConvertedIntoIt)
{
    // A euro company printing in markkas: the print has converted the rows
    // and the amount payable, and kept the rows as they were in zzTuoterivit.
    frmLasku& lasku = uusiAsiakirja();
    lisaaRivi(118.91, 22);
    lisaaRivi(59.46, 8);
    jet::Database kanta = jet::OpenDatabase(trividb());
    kanta.Execute(QStringLiteral("SELECT * INTO zzTuoterivit FROM Tuoterivit"));
    kanta.Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
    kanta.Close();
    // These converted rows must not be the source: scaled to 1060,54 the 20 and 10 would give
    // class 0 a gross of 707.03 instead of 707.01.
    lisaaRivi(20, 22);
    lisaaRivi(10, 8);
    YrityksenRahayksikko = QStringLiteral("mk");
    LaskeSummat();
    SummaTiedot[0][1] = vb::Variant(QStringLiteral("1060,54"));
    SummaTiedot[5][1] = vb::Variant(QStringLiteral("1060,54"));
    // Stale file from an earlier print.
    kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("trividb2.tmp"), "roskaa");

    lasku.TulostetaanVastarahassa = -1;
    EXPECT_EQ(LaskeALVerittely(), QStringList());
    // 118.91 and 59.46 euros are 707.01 and 353.53 markkas, which make the
    // amount payable in markkas.
    EXPECT_EQ(luokka(0), "579.52 / 127.49 / 707.01");
    EXPECT_EQ(luokka(2), "327.34 / 26.19 / 353.53");
    EXPECT_EQ(luokka(6), "906.86 / 153.68 / 1060.54");
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("trividb2.tmp")));
}

} // namespace
