// Margin statements on a table of the database, the basis of the purchase
// prices, the average margin, the amount-payable factor and the margin
// dialog.

#include "statistics/margins/katelaskenta.h"

#include "../tilastotesti.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "statistics/margins/frmMaaritaKatelaskelmat.h"

#include <cmath>

using namespace kolvek;

namespace {

// Checks the margin calculations by running them on small tables and reading the stored cells
// back. The fixture opens the product database and creates zzTilasto2, which several tests fill
// with their own rows; tests that need other columns create further tables beside it. The
// remaining tests cover whether purchase prices count as gross or net, which the margin dialog and
// the pricing method decide, and the factor that scales invoice rows to the amount payable.
// Expected values are worked by hand, with care for rounding, Null and division by zero.
class Katelaskenta : public testtuki::TilastoTesti {
protected:
    // The base fixture is set up first, and only then is the database opened and the table created
    // in it.
    void SetUp() override
    {
        TilastoTesti::SetUp();
        kanta = jet::OpenDatabase(tuotekortisto);
        kanta.Execute(QStringLiteral("CREATE TABLE [zzTilasto2] (Koodi TEXT (255), Ostohinta DOUBLE, [alv %] DOUBLE, "
                                     "[m kpl] DOUBLE, [veroton yht] DOUBLE, katePerKpl DOUBLE, [kate yht] DOUBLE, "
                                     "[kate%] DOUBLE)"));
    }
    // Undoes SetUp in reverse: the connection is closed before the base fixture is torn down.
    void TearDown() override
    {
        kanta.Close();
        TilastoTesti::TearDown();
    }
    // Turns a cell into text so that Null, shown as tyhjä, cannot be mistaken for a computed zero.
    // Numbers come out with a decimal comma.
    static QString arvo(const vb::Variant& v) { return v.isNull() ? QStringLiteral("tyhjä") : vb::CStr(v); }

    jet::Database kanta;
};

TEST_F(Katelaskenta, EachRowGetsItsRoundedMarginsAndARowThatCannotBeComputedKeepsEmptyCells)
{
    // Margin is net sales less quantity times purchase price: perus gives 100 - 4 x 20 = 20, or 5
    // a piece and 20 %. Halves round upwards, so 1.125 becomes 1,13 but -1.125 becomes -1,12. The
    // percentage uses the rounded margin: 1.13 / 1.125 gives 100,4, not 100. Zero quantity empties
    // only the margin per piece and zero sales only the percentage, while a Null price or quantity
    // empties all three.
    const struct {
        const char* koodi;
        vb::Variant ostohinta, maara, netto;
        const char* kate;
        const char* perKpl;
        const char* prosentti;
    } rivit[] = {
        {"perus", 20.0, 4.0, 100.0, "20", "5", "20"},
        {"ilmainen", 0.0, 3.0, 10.0, "10", "3,33", "100"},
        {"pyoristysAlas", 1.125, 1.0, 0.0, "-1,12", "-1,12", "tyhjä"},
        {"pyoristysYlos", 0.0, 1.0, 1.125, "1,13", "1,13", "100,4"},
        {"nollaKpl", 5.0, 0.0, 50.0, "50", "tyhjä", "100"},
        {"eiMyyntia", 2.0, 2.0, 0.0, "-4", "-2", "tyhjä"},
        {"eiHintaa", vb::Variant(), 2.0, 10.0, "tyhjä", "tyhjä", "tyhjä"},
        {"eiMaaraa", 1.0, vb::Variant(), 10.0, "tyhjä", "tyhjä", "tyhjä"},
    };
    for (const auto& r : rivit)
        kanta.Execute(QStringLiteral("INSERT INTO zzTilasto2 (Koodi, Ostohinta, [m kpl], [veroton yht]) "
                                     "VALUES (?, ?, ?, ?)"),
                      {QString::fromUtf8(r.koodi), r.ostohinta, r.maara, r.netto});
    // One call handles the whole table, so a row that cannot be computed must not stop the others.
    se_LaskeKatteet(kanta, QStringLiteral("zzTilasto2"));
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.koodi);
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT [kate yht], katePerKpl, [kate%] FROM zzTilasto2 WHERE Koodi = ?"),
            {QString::fromUtf8(r.koodi)}, jet::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(arvo(rs(0).Value()), QString::fromUtf8(r.kate));
        EXPECT_EQ(arvo(rs(1).Value()), QString::fromUtf8(r.perKpl));
        EXPECT_EQ(arvo(rs(2).Value()), QString::fromUtf8(r.prosentti));
        rs.Close();
    }
}

TEST_F(Katelaskenta, EachInvoiceRowGetsItsRoundedMarginAndARowWithoutAPriceOrQuantityKeepsItEmpty)
{
    kanta.Execute(QStringLiteral("CREATE TABLE [zzTilasto] (Koodi TEXT (255), [netto mk] DOUBLE, Ostohinta DOUBLE, "
                                 "Määrä DOUBLE, [kate mk] DOUBLE)"));
    // The same formula and rounding for single invoice rows. A credit has both signs negative: -50
    // - (-2 x 10) = -30. A Null in any of the three inputs leaves the margin empty.
    const struct {
        const char* koodi;
        vb::Variant netto, ostohinta, maara;
        const char* kate;
    } rivit[] = {
        {"perus", 100.0, 20.0, 4.0, "20"},
        {"pyoristysYlos", 1.125, 0.0, 1.0, "1,13"},
        {"pyoristysAlas", 0.0, 1.125, 1.0, "-1,12"},
        {"hyvitys", -50.0, 10.0, -2.0, "-30"},
        {"eiMyyntia", vb::Variant(), 2.0, 2.0, "tyhjä"},
        {"eiHintaa", 10.0, vb::Variant(), 2.0, "tyhjä"},
        {"eiMaaraa", 10.0, 1.0, vb::Variant(), "tyhjä"},
    };
    // The margin starts at 999, so the test also shows that an old value is cleared when the row
    // cannot be computed, and not just left alone.
    for (const auto& r : rivit)
        kanta.Execute(QStringLiteral("INSERT INTO zzTilasto (Koodi, [netto mk], Ostohinta, Määrä, [kate mk]) "
                                     "VALUES (?, ?, ?, ?, 999)"),
                      {QString::fromUtf8(r.koodi), r.netto, r.ostohinta, r.maara});
    se_LaskeRivikatteet(kanta, QStringLiteral("zzTilasto"));
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.koodi);
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT [kate mk] FROM zzTilasto WHERE Koodi = ?"),
                                                {QString::fromUtf8(r.koodi)}, jet::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(arvo(rs(0).Value()), QString::fromUtf8(r.kate));
        rs.Close();
    }
}

TEST_F(Katelaskenta, GrossPurchasePricesLoseTheirVatAndMissingOnesAreAskedAbout)
{
    // Row a has a gross price with 24 % VAT, 12.4 / 1.24 = 10. Row b has no price and is the one
    // that raises the question.
    kanta.Execute(QStringLiteral("INSERT INTO zzTilasto2 (Koodi, Ostohinta, [alv %]) VALUES ('a', 12.4, 24)"));
    kanta.Execute(QStringLiteral("INSERT INTO zzTilasto2 (Koodi, Ostohinta, [alv %]) VALUES ('b', Null, 24)"));
    const QString kysymys = QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?");
    // Answering No returns false and leaves the price missing, which is why the same question
    // comes again on the next call.
    forms::seams::expectMessage(kysymys, forms::vbNo);
    EXPECT_FALSE(fe_PuuttuvatOstohinnatNolliksi(kanta, QStringLiteral("zzTilasto2")));
    forms::seams::expectMessage(kysymys, forms::vbYes);
    EXPECT_TRUE(fe_PuuttuvatOstohinnatNolliksi(kanta, QStringLiteral("zzTilasto2")));
    // Every price given: no question.
    EXPECT_TRUE(fe_PuuttuvatOstohinnatNolliksi(kanta, QStringLiteral("zzTilasto2")));
    // Runs after the missing prices have become zeros, and a zero stays zero when the VAT is taken
    // off.
    se_OstohinnatNetoksi(kanta, QStringLiteral("zzTilasto2"));
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Ostohinta FROM zzTilasto2 ORDER BY Koodi"),
                                            jet::dbOpenSnapshot);
    // Compared with a tolerance because the price comes from a floating-point division.
    EXPECT_NEAR(vb::CDbl(rs(0).Value()), 10.0, 1e-9);
    rs.MoveNext();
    EXPECT_EQ(vb::CDbl(rs(0).Value()), 0.0);
    rs.Close();
}

TEST_F(Katelaskenta, ThePurchasePriceBasisFollowsTheSettingsFileElseThePricingMethod)
{
    // The settings file wins over the pricing method when it exists. Without it only the exact
    // text brutto means gross: Brutto with a capital counts as net.
    const struct {
        const char* tiedosto;   // nullptr: no maarkate.oma
        const char* hinnoittelu;
        bool brutto;
    } tapaukset[] = {
        {nullptr, "brutto", true},
        {nullptr, "netto", false},
        {nullptr, "Brutto", false},
        {"optNetto = True\r\noptBrutto = False\r\n", "brutto", false},
        {"optNetto = False\r\noptBrutto = True\r\n", "netto", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tiedosto ? t.tiedosto : "-") + t.hinnoittelu);
        // Removes the file of the previous round, which would otherwise override the pricing
        // method in a case meant to run without one.
        QFile::remove(yritysKansio() + QStringLiteral("maarkate.oma"));
        if (t.tiedosto)
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), t.tiedosto);
        asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QString::fromUtf8(t.hinnoittelu));
        EXPECT_EQ(fe_OstohinnatBrutto(), t.brutto);
        // The dialog opens on the same basis.
        frmMaaritaKatelaskelmat& d = forms::get<frmMaaritaKatelaskelmat>();
        EXPECT_EQ(d.optBrutto->value(), t.brutto);
        EXPECT_EQ(d.optNetto->value(), !t.brutto);
        forms::Unload(d);
    }
}

TEST_F(Katelaskenta, TheMarginDialogSavesOnOkOnly)
{
    asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    // Net is chosen and then cancelled, so the basis must still be the gross one set by the
    // pricing method.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaKatelaskelmat"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaKatelaskelmat&>(f);
        d.optNetto->setValue(true);
        d.cmdPeruuta->press();
    });
    forms::get<frmMaaritaKatelaskelmat>().Show(forms::vbModal);
    EXPECT_TRUE(fe_OstohinnatBrutto());
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaKatelaskelmat"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaKatelaskelmat&>(f);
        forms::seams::screenshot(
            &d, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i27tilasto-katelaskelmat.png")));
        d.optNetto->setValue(true);
        d.cmdOK->press();
    });
    forms::get<frmMaaritaKatelaskelmat>().Show(forms::vbModal);
    // The pricing method is still brutto, so a net basis can only come from what OK saved.
    EXPECT_FALSE(fe_OstohinnatBrutto());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaKatelaskelmat")), nullptr);
}

TEST_F(Katelaskenta, TheAverageMarginIsZeroWhenItCannotBeFormedAndPrintsInTheLocalForm)
{
    // The statement supplies the sums of sales and margin. Over an empty table both sums are Null,
    // and the average is then zero.
    const QString lause =
        QStringLiteral("SELECT Sum([veroton yht]) AS [v], Sum([kate yht]) AS [k] FROM zzTilasto2");
    EXPECT_EQ(fe_Keskikate(kanta, lause), 0.0);
    // Sales of zero with a margin of 5 would mean dividing by zero, so the average is zero here
    // too.
    kanta.Execute(QStringLiteral("INSERT INTO zzTilasto2 (Koodi, [veroton yht], [kate yht]) VALUES ('a', 0, 5)"));
    EXPECT_EQ(fe_Keskikate(kanta, lause), 0.0);
    kanta.Execute(QStringLiteral("INSERT INTO zzTilasto2 (Koodi, [veroton yht], [kate yht]) VALUES ('b', 110, 25)"));
    // The average is formed from the sums and not from row percentages: (5 + 25) / (0 + 110) =
    // 27.27 % after rounding to two decimals.
    EXPECT_EQ(fe_Keskikate(kanta, lause), 27.27);
    EXPECT_EQ(fe_KeskikateTeksti(27.27), QStringLiteral("Keskikate: 27,27 %"));
    // Decimals are not padded: 12.5 prints as 12,5 and zero as 0.
    EXPECT_EQ(fe_KeskikateTeksti(12.5), QStringLiteral("Keskikate: 12,5 %"));
    EXPECT_EQ(fe_KeskikateTeksti(0), QStringLiteral("Keskikate: 0 %"));
}

TEST_F(Katelaskenta, TheAmountPayableFactorOfEachVariant)
{
    const vb::Variant tyhja{};
    // The factor is the amount payable divided by the sum, 180 / 200 = 0.9, and 1 when the sum is
    // zero or Null. An amount payable of zero gives 1 in variants 1 and 2 but 0 in variant 3.
    // Variant 3 also gives 1 when otsikko is false.
    const struct {
        int muunnelma;
        bool otsikko;
        vb::Variant loppusumma, summa;
        double kerroin;
    } tapaukset[] = {
        {1, true, 180.0, 200.0, 0.9}, {1, true, 180.0, 0.0, 1},   {1, true, 180.0, tyhja, 1},
        {1, true, 0.0, 200.0, 1},     {2, true, 50.0, 100.0, 0.5}, {2, true, 0.0, 100.0, 1},
        {3, true, 50.0, 100.0, 0.5},  {3, false, 50.0, 100.0, 1}, {3, true, 50.0, 0.0, 1},
        {3, true, 0.0, 100.0, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.muunnelma);
        EXPECT_DOUBLE_EQ(fe_MaksettavanKerroin(t.muunnelma, t.otsikko, t.loppusumma, t.summa), t.kerroin);
    }
}

TEST_F(Katelaskenta, TheFactorPassRewritesOnlyTheRowsOfItsInvoicesAndRoundsEachValue)
{
    kanta.Execute(QStringLiteral("CREATE TABLE Rivit (Laskuntunniste TEXT (255), [netto mk] DOUBLE, [brutto mk] DOUBLE)"));
    kanta.Execute(QStringLiteral("CREATE TABLE Otsikot (Laskuntunniste TEXT (255), [Ale mk] DOUBLE, Loppusumma DOUBLE)"));
    // In a mixed order: the pass sorts them itself.
    const struct {
        const char* tunniste;
        double netto, brutto;
    } rivit[] = {{"B", 10, 10}, {"A", 33.33, 50}, {"C", 7, 7}, {"A", 66.67, 100}, {"B", 20, 20}};
    for (const auto& r : rivit)
        kanta.Execute(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?)"),
                      {QString::fromUtf8(r.tunniste), r.netto, r.brutto});
    // A's gross rows add up to 150, so 135 payable gives 0.9. B's add up to 30, so 27 would give
    // 0.9 as well, but its discount is zero and variant 1 passes it over.
    kanta.Execute(QStringLiteral("INSERT INTO Otsikot VALUES ('A', 15, 135)"));
    kanta.Execute(QStringLiteral("INSERT INTO Otsikot VALUES ('B', 0, 27)"));
    kanta.Execute(QStringLiteral("INSERT INTO Otsikot VALUES ('C', 1, 0)"));
    const QStringList sarakkeet{QStringLiteral("netto mk"), QStringLiteral("brutto mk")};
    se_KerroMaksettavalla(kanta, QStringLiteral("Rivit"), QStringLiteral("Otsikot"), 1, sarakkeet);
    // Reads the table without sorting, so the comparison also shows that the rows keep their
    // places although the pass goes through them invoice by invoice.
    auto luettu = [&] {
        QStringList tulos;
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Rivit"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            tulos << vb::CStr(rs(0).Value()) + u' ' + vb::CStr(rs(1).Value()) + u' ' + vb::CStr(rs(2).Value());
        rs.Close();
        return tulos;
    };
    // A: factor 0.9 (33.33 * 0.9 = 29.997); B without a discount as
    // stored; C has no amount payable: factor 1.
    EXPECT_EQ(luettu(), QStringList({"B 10 10", "A 30 45", "C 7 7", "A 60 90", "B 20 20"}));
    // Every invoice: B's rows too.
    se_KerroMaksettavalla(kanta, QStringLiteral("Rivit"), QStringLiteral("Otsikot"), 2, {QStringLiteral("netto mk")});
    // B now gets 27 / 30 = 0.9, and only in the net column, the one named in the call. A does not
    // change again: its gross rows already add up to 135, so its factor is 1.
    EXPECT_EQ(luettu(), QStringList({"B 9 10", "A 30 45", "C 7 7", "A 60 90", "B 18 20"}));
}

} // namespace
