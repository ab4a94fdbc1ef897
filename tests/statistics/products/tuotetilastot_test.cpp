// Sales and margin by product: the menu entries, the rights, the discount
// spread onto the rows, the product-group filter, the margin columns and
// footer, the missing-price question and the four outputs.

#include "statistics/products/tuotetilastot.h"

#include "../tilastotesti.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/files.h"
#include "statistics/frame/tilastorunko.h"
#include "support/pdfapu.h"

#include <QDir>

using namespace kolvek;

namespace {

class Tuotetilastot : public testtuki::TilastoTesti {
protected:
    // Field i of the line that starts with the product number.
    static QString kentta(const QStringList& rivit, const QString& tuote, int i)
    {
        for (const QString& r : rivit) {
            const QStringList k = r.split(u'\t');
            if (k.first() == tuote)
                return k.value(i);
        }
        return QStringLiteral("<ei riviä>");
    }
    static QStringList koodit(const QStringList& rivit)
    {
        QStringList tulos;
        for (const QString& r : rivit)
            tulos << r.section(u'\t', 0, 0);
        return tulos;
    }
    void kateNettona()
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }
};

TEST_F(Tuotetilastot, TheStatisticsMenuListsTheMarginSettingsASeparatorAndTheTwoReportsFirst)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    QStringList otsikot;
    for (forms::MenuItem* m : lasku.mnuTilasto->items())
        otsikot << m->caption();
    ASSERT_GE(otsikot.size(), 5);
    EXPECT_EQ(otsikot.mid(0, 5), QStringList({"Katelaskelmien m&ääritykset...", "-", "&Myynti tuotteittain...",
                                              "&Katelaskelma tuotteittain...", "Kyselytilastot (S&QL)"}));

    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0);
    lisaaLasku(QStringLiteral("L1"), QStringLiteral("15.3.2005"), 0, 100);
    lisaaRivi(QStringLiteral("L1"), QStringLiteral("15.3.2005"), QStringLiteral("P1"), QStringLiteral("A"), 1, 100);
    ohjaaKysely(Valinnat());
    dynamic_cast<forms::MenuItem*>(lasku.control(QStringLiteral("mnuTilastoMyyntiTuotteittain")))->choose();
    EXPECT_TRUE(forms::clipboardGetText().startsWith(QStringLiteral("P1\tA\tKynä\t")));
}

TEST_F(Tuotetilastot, AReducedRightsUserGetsNeitherReportNorTheMarginSettings)
{
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    ohjaaKysely(Valinnat());
    MyyntiTuotteittain();
    KatelaskelmaTuotteittain();
    NaytaKatelaskelmienMaaritykset();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    forms::seams::clearModalDriver(QStringLiteral("frmTilastoKysy"));
    // Statistics allowed for the alternative password.
    TilastotSallittu = -1;
    ohjaaKysely(Valinnat());
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    MyyntiTuotteittain();
    EXPECT_EQ(forms::seams::modalShows(), QStringList({"frmTilastoKysy"}));
}

TEST_F(Tuotetilastot, SalesSpreadTheInvoiceDiscountOntoTheRowsAndSumCreditNotesAndUnknownProducts)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0, 24, 12.5);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("B"), QStringLiteral("Paperi"), 1.0);
    const QString p = QStringLiteral("15.3.2005");
    // Two rows of 100.00 gross, 20.00 off the invoice: each counts 90.00.
    lisaaLasku(QStringLiteral("L1"), p, 20, 180);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100, 0, 80.65, 19.35, 100);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("B"), 1, 100, 0, 80.65, 19.35, 100);
    // No invoice discount: summed as stored although the rounding differs.
    lisaaLasku(QStringLiteral("L2"), p, 0, 99.99);
    lisaaRiviArvoin(QStringLiteral("L2"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100, 0, 80.65, 19.35, 100);
    // A credit note.
    lisaaLasku(QStringLiteral("L3"), QStringLiteral("31.12.2005"), 0, -50);
    lisaaRiviArvoin(QStringLiteral("L3"), QStringLiteral("31.12.2005"), QStringLiteral("P1"), QStringLiteral("A"), -1,
                    -50, 0, -40.32, -9.68, -50);
    // A product the card file does not know.
    lisaaLasku(QStringLiteral("L4"), QStringLiteral("1.1.2005"), 0, 10);
    lisaaRivi(QStringLiteral("L4"), QStringLiteral("1.1.2005"), QStringLiteral("X9"), QStringLiteral("C"), 2, 10);
    // Outside the period.
    lisaaLasku(QStringLiteral("L5"), QStringLiteral("1.1.2006"), 0, 1000);
    lisaaRivi(QStringLiteral("L5"), QStringLiteral("1.1.2006"), QStringLiteral("P2"), QStringLiteral("B"), 9, 1000);

    const QStringList rivit = aja(&MyyntiTuotteittain);
    EXPECT_EQ(koodit(rivit), QStringList({"P1", "P2", "X9"}));
    // Koodi Ryhmä Nimike [m kpl] Yksikkö [a-hinta] yhteensä ale [veroton yht] [alv%] vero [veroll yht]
    EXPECT_EQ(rivit[1], QStringLiteral("P2\tB\tPaperi\t1\tkpl\t50\t90\t0\t72,59\t24\t17,42\t90"));
    EXPECT_EQ(rivit[0], QStringLiteral("P1\tA\tKynä\t1\tkpl\t12,5\t140\t0\t112,92\t24\t27,09\t140"));
    EXPECT_EQ(rivit[2].section(u'\t', 0, 5), QStringLiteral("X9\t\t\t2\t\t"));
    EXPECT_EQ(kentta(rivit, QStringLiteral("X9"), 11), QStringLiteral("10"));
    // The scratch table went with the output; the work database stays.
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    EXPECT_EQ(taulut(fe_TilastonTyokanta()), QStringList({"zzLaskuotsikot", "zzTuoterivit"}));
}

TEST_F(Tuotetilastot, TheProductGroupFilterUsesTheRowsGroupWithWildcardsAndApostrophes)
{
    const QString p = QStringLiteral("15.3.2005");
    // The card file's groups differ: the row's group counts.
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("Zeta"), QStringLiteral("Yksi"), 1.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 40);
    const struct {
        const char* tuote;
        const char* ryhma;
    } myynnit[] = {{"P1", "Alpha"}, {"P2", "apu"}, {"P3", "O'Neil"}, {"P4", "beta"}};
    for (const auto& m : myynnit)
        lisaaRivi(QStringLiteral("L1"), p, QString::fromUtf8(m.tuote), QString::fromUtf8(m.ryhma), 1, 10);

    const struct {
        const char* ryhma;
        QStringList tuotteet;
    } tapaukset[] = {
        {"a*", {"P1", "P2"}},   {"A*", {"P1", "P2"}}, {"O'Neil", {"P3"}}, {"alpha", {"P1"}},
        {"?eta", {"P4"}},       {"*'*", {"P3"}},      {"Zeta", {}},       {"", {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ryhma);
        Valinnat v;
        v.ryhmaValittu = true;
        v.ryhma = QString::fromUtf8(t.ryhma);
        if (t.tuotteet.isEmpty())
            forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
        EXPECT_EQ(koodit(aja(&MyyntiTuotteittain, v)), t.tuotteet);
        EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    }
}

TEST_F(Tuotetilastot, MarginOnNetPricesGivesMarginPerUnitAndPercentOfNetSales)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 0.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 136.4);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("A"), 3, 12.4, 0, 10, 2.4, 12.4);
    const QStringList rivit = aja(&KatelaskelmaTuotteittain);
    // Koodi Ryhmä Nimike Ostohinta [alv %] [m kpl] [veroton yht] katePerKpl [kate yht] [kate%]
    EXPECT_EQ(rivit, QStringList({"P1\tA\tKynä\t20\t24\t4\t100\t5\t20\t20", "P2\tA\tPaperi\t0\t24\t3\t10\t3,33\t10\t100"}));
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
}

TEST_F(Tuotetilastot, WithoutMarginSettingsAGrossPricingCompanyTakesPurchasePricesWithoutVat)
{
    asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto"));
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 12.4, 24);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 124, 0, 100, 24, 124);
    const QStringList rivit = aja(&KatelaskelmaTuotteittain);
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 3), QStringLiteral("10"));
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 8), QStringLiteral("90"));
}

TEST_F(Tuotetilastot, AMissingPurchasePriceIsAskedAndNoEndsWithoutOutputOrFurtherMessage)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaLasku(QStringLiteral("L1"), p, 0, 10);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("X9"), QStringLiteral("A"), 2, 12.4, 0, 10, 2.4, 12.4);
    const QString kysymys = QStringLiteral("Joitakin ostohintoja ei ole määritelty. Jatkanko olettamalla ne nolliksi?");
    forms::seams::expectMessage(kysymys, forms::vbNo);
    EXPECT_TRUE(aja(&KatelaskelmaTuotteittain).isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes().first().title, QStringLiteral("Ostohintoja määrittelemättä"));
    // The scratch tables stay until the next run.
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto", "zzTilasto2"}));

    forms::seams::expectMessage(kysymys, forms::vbYes);
    EXPECT_EQ(aja(&KatelaskelmaTuotteittain), QStringList({"X9\t\t\t0\t\t2\t10\t5\t10\t100"}));
}

TEST_F(Tuotetilastot, AMarginReportWithoutRowsSaysSoAndOutputsNothing)
{
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
    EXPECT_TRUE(aja(&KatelaskelmaTuotteittain).isEmpty());
}

TEST_F(Tuotetilastot, TheScreenKeepsItsTablesUntilTheNextReportClosesItAndRebuildsThem)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
    Valinnat ruudulle;
    ruudulle.tulostus = QStringLiteral("optRuudulle");
    aja(&KatelaskelmaTuotteittain, ruudulle);
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto", "zzTilasto2"}));
    forms::seams::screenshot(ruutu, QStringLiteral("/tmp/i27tilasto-ruudulle.png"));

    EXPECT_EQ(aja(&MyyntiTuotteittain).size(), 1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    // The sales report dropped its own table; the margin table stays.
    EXPECT_EQ(taulut(tuotekortisto), QStringList({"zzTilasto2"}));
}

TEST_F(Tuotetilastot, ASecondSalesRunReadsTheNewWorkDatabaseAlsoAfterTheScreen)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 10, 90);
    lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 1, 100);
    Valinnat ruudulle;
    ruudulle.tulostus = QStringLiteral("optRuudulle");
    aja(&MyyntiTuotteittain, ruudulle);
    ASSERT_NE(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    lisaaLasku(QStringLiteral("L2"), p, 0, 50);
    lisaaRivi(QStringLiteral("L2"), p, QStringLiteral("P1"), QStringLiteral("A"), 2, 50);
    aja(&MyyntiTuotteittain, ruudulle);
    const QStringList rivit = aja(&MyyntiTuotteittain);
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 3), QStringLiteral("3"));
    EXPECT_EQ(kentta(rivit, QStringLiteral("P1"), 11), QStringLiteral("140"));
}

TEST_F(Tuotetilastot, ThePrintoutCarriesTitlePeriodColumnsAndTheAverageMarginFirstUnderTheTable)
{
    kateNettona();
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaTuote(QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("Paperi"), 0.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 136.4);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124, 0, 100, 24, 124);
    lisaaRiviArvoin(QStringLiteral("L1"), p, QStringLiteral("P2"), QStringLiteral("A"), 3, 12.4, 0, 10, 2.4, 12.4);
    Valinnat paperille;
    paperille.tulostus = QStringLiteral("optKirjoittimelle");
    aja(&KatelaskelmaTuotteittain, paperille);
    QStringList tekstit;
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Katelaskelma tuotteittain")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Jakso: 1.1.2005 - 31.12.2005")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("kate%")));
    const qsizetype keskikate = tekstit.indexOf(QStringLiteral("Keskikate: 27,27 %"));
    ASSERT_GE(keskikate, 0);
    EXPECT_GT(keskikate, tekstit.indexOf(QStringLiteral("Paperi")));
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    if (pdfapu::pdftoppmLoytyy()) {
        EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80,
                                      QStringLiteral("/tmp/i27tilasto-katepaperi.png"))
                         .isNull());
    }

    // The sales printout leaves out the columns of width 0.
    printer::Printer().clearRecording();
    aja(&MyyntiTuotteittain, paperille);
    tekstit.clear();
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Myyntitilasto tuotteittain")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("veroll yht")));
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Yksikkö")));
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Keskikate: 27,27 %")));

    const QString pdf = printer::Printer().lastOutputFile();
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu: sivua ei piirretty";
    EXPECT_FALSE(pdfapu::renderoi(pdf, 1, 80, QStringLiteral("/tmp/i27tilasto-paperi.png")).isNull());
}

TEST_F(Tuotetilastot, ATextFileGoesThroughTheSaveDialogAndTheClipboardGetsRowsOnly)
{
    const QString p = QStringLiteral("15.3.2005");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaLasku(QStringLiteral("L1"), p, 0, 124);
    lisaaRivi(QStringLiteral("L1"), p, QStringLiteral("P1"), QStringLiteral("A"), 4, 124);
    const QString polku = yritysKansio() + QStringLiteral("myynti.txt");
    forms::seams::nextFile(polku);
    Valinnat levylle;
    levylle.tulostus = QStringLiteral("optLevylle");
    levylle.ryhmaValittu = true;
    levylle.ryhma = QStringLiteral("A");
    aja(&MyyntiTuotteittain, levylle);
    const QString teksti = QString::fromLatin1(lueTiedosto(polku));
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Myyntitilasto tuotteittain\r\n")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Jakso: 1.1.2005 - 31.12.2005\r\nTuoteryhmä: A\r\n")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("P1")));

    EXPECT_EQ(aja(&MyyntiTuotteittain).size(), 1);
}

TEST_F(Tuotetilastot, CancellingTheDialogChangesNoTableNoWindowAndNoFile)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    forms::seams::setModalDriver(QStringLiteral("frmTilastoKysy"), [](forms::Form& f) {
        auto& d = static_cast<frmTilastoKysy&>(f);
        d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
        d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
        d.cmdPeruuta->press();
    });
    MyyntiTuotteittain();
    KatelaskelmaTuotteittain();
    EXPECT_TRUE(taulut(tuotekortisto).isEmpty());
    EXPECT_FALSE(QFile::exists(fe_TilastonTyokanta()));
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("tilastok.oma")));
    EXPECT_TRUE(forms::clipboardGetText().isEmpty());
}

} // namespace
