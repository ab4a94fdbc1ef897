// The customer summary: sums and margin per customer, the open and overdue
// ledger amounts, the orders and limits of the dialog, the numbers that
// must be numbers, the scratch tables and the printout.

#include "statistics/summary/asiakasyhteenveto.h"

#include "../tilastotesti.h"
#include "platform/forms/msgbox.h"
#include "platform/printer/printerobject.h"
#include "shared/state/koukut.h"
#include "statistics/dialogs/frmTilastoAsYv.h"
#include "support/pdfapu.h"

using namespace kolvek;

namespace {

// The answers given to the summary's dialog. The members holding an opt name are looked up as
// control names, so they must match the form exactly. The defaults ask for all customers by name,
// without a limit on their count, to the clipboard, with 15.6.2005 as the overdue limit.
struct Valinta {
    QString ala, yla;
    bool vali = false;
    QString raja = QStringLiteral("15.6.2005");
    QString jarjestys = QStringLiteral("optAakkos");
    QString maara = QStringLiteral("optKaikki");
    QString sivua, asiakasta;
    QString tulostus = QStringLiteral("optLeikepoydalle");
};

// Each test stores sales and ledger rows, then runs the report with a Valinta. Sales go to
// Tuoterivit and decide who is listed; Reskontra only adds open and overdue amounts to those
// customers.
class Yhteenveto : public testtuki::TilastoTesti {
protected:
    void SetUp() override
    {
        // The base has to run first, because the settings file goes into the company folder it
        // prepares. optNetto means that purchase prices are taken as net; one test below writes
        // the file again for gross prices.
        TilastoTesti::SetUp();
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = True\r\noptBrutto = False\r\n");
    }

    static void ohjaa(const Valinta& v)
    {
        // The choices are captured by value, since callers pass temporaries and the driver runs
        // after this call has returned.
        forms::seams::setModalDriver(QStringLiteral("frmTilastoAsYv"), [v](forms::Form& f) {
            auto& d = static_cast<frmTilastoAsYv&>(f);
            d.txtAlkaen->setText(QStringLiteral("1.1.2005"));
            d.txtPaattyen->setText(QStringLiteral("31.12.2005"));
            (v.vali ? d.optAsnoVali : d.optAsnoKaikki)->setValue(true);
            d.txtAsnoAla->setText(v.ala);
            d.txtAsnoYla->setText(v.yla);
            d.txtEraantynytPvm->setText(v.raja);
            // The cast is unchecked, so the name must belong to an option button of this form.
            static_cast<forms::OptionButton*>(d.control(v.jarjestys))->setValue(true);
            static_cast<forms::OptionButton*>(d.control(v.maara))->setValue(true);
            d.txtSivua->setText(v.sivua);
            d.txtAsiakasta->setText(v.asiakasta);
            static_cast<forms::OptionButton*>(d.control(v.tulostus))->setValue(true);
            d.cmdTulosta->press();
        });
    }
    QStringList yhteenveto(const Valinta& v = {})
    {
        // The driver is in place before the run. aja sets its own driver too, but for
        // frmTilastoKysy, so the two do not displace each other.
        ohjaa(v);
        return aja(&AsiakasyhteenvetoNyt);
    }

    void lisaaAsiakas(const QString& numero, const QString& nimi)
    {
        jet::Database k = jet::OpenDatabase(asiakaskortisto());
        k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), {numero, nimi});
        k.Close();
    }
    // One invoice row of the customer in the period: net, gross at 24 %.
    void lisaaMyynti(const QString& asiakas, const QString& tuote, double maara, double netto,
                     const QString& paiva = QStringLiteral("15.3.2005"))
    {
        // Gives each sale its own invoice identifier: "1", "2" and so on within one test.
        ++m_laskuja;
        const QString tunniste = QString::number(m_laskuja);
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                 "Määrä, [netto mk], [alv %], [brutto mk]) VALUES (?, ?, ?, ?, ?, ?, 24, ?)"),
                  {tunniste, paiva, asiakas, tuote, maara, netto, netto * 1.24});
        k.Close();
    }
    // The due date is a Variant so that a test can store Null, blanks or a text that is no date.
    void lisaaReskontraan(const QString& asiakas, const QString& tila, double avoinna, const vb::Variant& erapaiva)
    {
        jet::Database k = jet::OpenDatabase(LaskutusTietokannanPolku);
        k.Execute(QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, Tila, [Avoinna mk], Eräpäivä) "
                                 "VALUES (?, ?, ?, ?)"),
                  {asiakas, tila, avoinna, erapaiva});
        k.Close();
    }
    static QStringList painetut()
    {
        QStringList t;
        // Covers everything recorded since the last clearRecording, in print order.
        for (const auto& op : printer::Printer().recorded())
            if (op.kind == printer::RecordedOp::Text)
                t << op.text;
        return t;
    }
    static QStringList asiakkaat(const QStringList& rivit)
    {
        QStringList tulos;
        for (const QString& r : rivit)
            tulos << r.section(u'\t', 0, 0);
        return tulos;
    }

    int m_laskuja = 0;
};

TEST_F(Yhteenveto, SumsMarginAndTheOpenAndOverdueLedgerAmountsPerCustomer)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Aalto"));
    lisaaAsiakas(QStringLiteral("200"), QStringLiteral("Berg"));
    // Net 100 less 4 pieces at 20 gives the margin of 20. The unknown product below adds 50 to the
    // net sales, making 150, but nothing to the margin. Gross is 124 + 62 = 186.
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("P1"), 4, 100);
    // A product the card file does not know: sales without margin.
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("X9"), 1, 50);
    lisaaMyynti(QStringLiteral("200"), QStringLiteral("P1"), 1, 30);
    lisaaMyynti(QStringLiteral("300"), QStringLiteral("P1"), 1, 25);
    // Outside the period.
    lisaaMyynti(QStringLiteral("200"), QStringLiteral("P1"), 1, 1000, QStringLiteral("1.1.2006"));

    // Due before the limit, so the full 200 is overdue. The row of -50 below has no due date: it
    // lowers the open amount to 150 but leaves the overdue amount at 200.
    lisaaReskontraan(QStringLiteral("100"), QStringLiteral("1"), 200, QStringLiteral("1.3.2005"));
    lisaaReskontraan(QStringLiteral("100"), QStringLiteral("7"), -50, vb::Variant::Null());
    // Due exactly on the limit; a blank due date; paid; nothing left open.
    lisaaReskontraan(QStringLiteral("200"), QStringLiteral("2"), 80, QStringLiteral("15.6.2005"));
    // The open amount of customer 200 is 80 + 10 = 90. Nothing is overdue, because a due date
    // equal to the limit is not late yet and a blank one does not count.
    lisaaReskontraan(QStringLiteral("200"), QStringLiteral("1"), 10, QStringLiteral("  "));
    lisaaReskontraan(QStringLiteral("200"), QStringLiteral("3"), 999, QStringLiteral("1.1.2005"));
    lisaaReskontraan(QStringLiteral("200"), QStringLiteral("1"), 0, QStringLiteral("1.1.2005"));
    // Ledger rows only: not listed, and its due date is never read.
    lisaaReskontraan(QStringLiteral("400"), QStringLiteral("1"), 70, QStringLiteral("heti"));

    // A run without choices uses the defaults of Valinta, so the overdue limit is 15.6.2005.
    const QStringList rivit = yhteenveto();
    // asiakasnumero nimi veroton verollinen kate avoinna erääntynyt, by name
    // (the customer without a card first: its name is empty).
    EXPECT_EQ(rivit, QStringList({"300\t\t25\t31\t5\t0\t0", "100\tAalto\t150\t186\t20\t150\t200",
                                  "200\tBerg\t30\t37,2\t10\t90\t0"}));
    EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    // The clipboard drops every scratch table.
    EXPECT_TRUE(taulut(LaskutusTietokannanPolku).isEmpty());
}

TEST_F(Yhteenveto, GrossPurchasePricesLoseTheRowsVat)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarkate.oma"), "optNetto = False\r\noptBrutto = True\r\n");
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 12.4);
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("P1"), 2, 100);
    // Field 4 is the margin. The purchase price 12.4 includes 24 % VAT, so 12.4 / 1.24 = 10 net,
    // and 100 - 2 * 10 = 80. value(0) gives an empty text if no row came, which fails the
    // comparison without a crash.
    EXPECT_EQ(yhteenveto().value(0).section(u'\t', 4, 4), QStringLiteral("80"));
}

TEST_F(Yhteenveto, TheFiveOrdersAndTheLimitsByPagesAndByCustomers)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 1.0);
    for (int i = 1; i <= 100; ++i) {
        // Names run backwards: customer 1001 is "Nimi 199" and customer 1100 is "Nimi 100", so
        // 1100 comes first by name.
        const QString n = QString::number(1000 + i);
        lisaaAsiakas(n, QStringLiteral("Nimi %1").arg(200 - i, 3, 10, QLatin1Char('0')));
        // Net sales grow with the number, margin (i - 2i) falls with it; the
        // overdue amounts are all different.
        lisaaMyynti(n, QStringLiteral("P1"), 2 * i, i);
        // As 101 is a prime, the remainders for i = 1 to 100 are the numbers 1 to 100, each once.
        // Only this row is overdue; the one below falls due in December, after the limit, and
        // counts as open only.
        lisaaReskontraan(n, QStringLiteral("1"), (i * 37) % 101, QStringLiteral("1.1.2005"));
        lisaaReskontraan(n, QStringLiteral("1"), 1000 - i, QStringLiteral("1.12.2005"));
    }
    const struct {
        const char* jarjestys;
        const char* ensimmainen;
    } jarjestykset[] = {{"optAakkos", "1100"}, {"optOstos", "1100"}, {"optKate", "1001"},
                        {"optAvoinna", "1008"}, {"optEraantynyt", "1030"}};
    // The amounts run from largest to smallest. The margin is -i, so 1001 leads with -1. Open is
    // 94 + 992 = 1086 for 1008, the highest sum. Overdue peaks at 30 * 37 % 101 = 100 for 1030.
    for (const auto& j : jarjestykset) {
        SCOPED_TRACE(j.jarjestys);
        Valinta v;
        v.jarjestys = QString::fromUtf8(j.jarjestys);
        const QStringList rivit = yhteenveto(v);
        ASSERT_EQ(rivit.size(), 100);
        EXPECT_EQ(asiakkaat(rivit).first(), QString::fromUtf8(j.ensimmainen));
    }
    Valinta sivut;
    sivut.jarjestys = QStringLiteral("optOstos");
    sivut.maara = QStringLiteral("optSivua");
    sivut.sivua = QStringLiteral("2");
    const QStringList kaksiSivua = yhteenveto(sivut);
    // Two pages hold 96 customers, 48 on each. From 1100 downwards by sales the 96th is 1005.
    ASSERT_EQ(kaksiSivua.size(), 96);
    EXPECT_EQ(asiakkaat(kaksiSivua).last(), QStringLiteral("1005"));
    Valinta kymmenen;
    kymmenen.maara = QStringLiteral("optAsiakasta");
    kymmenen.asiakasta = QStringLiteral("10");
    // The order is left at its default, by name, so the limit takes the first ten names, not the
    // ten largest amounts.
    EXPECT_EQ(asiakkaat(yhteenveto(kymmenen)),
              QStringList({"1100", "1099", "1098", "1097", "1096", "1095", "1094", "1093", "1092", "1091"}));
}

TEST_F(Yhteenveto, TheCustomerRangeReadsTheNumbersAsNumbers)
{
    // Both ends belong to the range. "0150" is included because its value is 150, while "12x" is
    // left out as it is no number, although as text it would sort between the limits.
    for (const char* n : {"99", "100", "12x", "150", "151", "0150"})
        lisaaMyynti(QString::fromUtf8(n), QStringLiteral("P1"), 1, 10);
    Valinta v;
    v.vali = true;
    v.ala = QStringLiteral("100");
    v.yla = QStringLiteral("150");
    QStringList saadut = asiakkaat(yhteenveto(v));
    // None of these customers has a card, so the names are all empty and the order by name does
    // not settle their sequence. The sort is textual, which puts "0150" first.
    saadut.sort();
    EXPECT_EQ(saadut, QStringList({"0150", "100", "150"}));
}

TEST_F(Yhteenveto, ANumberThatIsNoNumberEndsTheReportWithItsErrorReportBeforeAnyStatement)
{
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("P1"), 1, 10);
    Valinta tyhjaSivumaara;
    tyhjaSivumaara.maara = QStringLiteral("optSivua");
    Valinta nollaAsiakasta;
    nollaAsiakasta.maara = QStringLiteral("optAsiakasta");
    nollaAsiakasta.asiakasta = QStringLiteral("0");
    // The copy keeps optAsiakasta, so only the count differs; lainaus below likewise keeps the
    // range option and the upper limit of kirjaimet.
    Valinta murtoluku = nollaAsiakasta;
    murtoluku.asiakasta = QStringLiteral("2,5");
    Valinta kirjaimet;
    kirjaimet.vali = true;
    kirjaimet.ala = QStringLiteral("abc");
    kirjaimet.yla = QStringLiteral("200");
    Valinta lainaus = kirjaimet;
    lainaus.ala = QStringLiteral("1) OR (1=1");
    // In turn: an empty page count, a count of zero, a fraction, a range limit in letters, and a
    // limit that would change the condition if it were placed in the SQL as it stands.
    for (const Valinta& v : {tyhjaSivumaara, nollaAsiakasta, murtoluku, kirjaimet, lainaus}) {
        SCOPED_TRACE((v.ala + u'|' + v.sivua + u'|' + v.asiakasta).toStdString());
        EXPECT_TRUE(yhteenveto(v).isEmpty());
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("4031|Tilasto|Asiakasyhteenveto"));
        // Cleared so that the next round again expects exactly one report.
        raportit.clear();
        // No scratch table may exist, since the input is checked before the first one is created.
        EXPECT_TRUE(taulut(LaskutusTietokannanPolku).isEmpty());
    }
}

TEST_F(Yhteenveto, AnOpenRowOfAListedCustomerDueOnNoDateEndsTheReport)
{
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("P1"), 1, 10);
    // The same due date does no harm in the first test, where customer 400 has no sales. Here the
    // customer is listed, so the date is read and the report fails.
    lisaaReskontraan(QStringLiteral("100"), QStringLiteral("1"), 70, QStringLiteral("heti"));
    EXPECT_TRUE(yhteenveto().isEmpty());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit.front().kutsurivi, 4031);
}

TEST_F(Yhteenveto, TheScreenKeepsTheTablesAndThePrinterDropsThemAfterItsPages)
{
    lisaaTuote(QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Kynä"), 20.0);
    for (int i = 1; i <= 60; ++i) {
        const QString n = QString::number(100 + i);
        lisaaAsiakas(n, QStringLiteral("Asiakas Oy %1").arg(i));
        lisaaMyynti(n, QStringLiteral("P1"), 2, 50 + i);
        lisaaReskontraan(n, QStringLiteral("1"), 62 + i, QStringLiteral("1.3.2005"));
    }
    Valinta ruudulle;
    ruudulle.tulostus = QStringLiteral("optRuudulle");
    yhteenveto(ruudulle);
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    forms::seams::screenshot(
        ruutu, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51yhteenveto-ruudulle.png")));
    // The three tables remain while the result is on the screen.
    EXPECT_EQ(taulut(LaskutusTietokannanPolku), QStringList({"zzTilasto", "zzTilasto2", "zzTilasto3"}));

    Valinta paperille;
    paperille.tulostus = QStringLiteral("optKirjoittimelle");
    // Emptied so that painetut sees only the pages of the run below.
    printer::Printer().clearRecording();
    yhteenveto(paperille);
    // The new run has closed the earlier screen form, and its tables are gone as well.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    EXPECT_TRUE(taulut(LaskutusTietokannanPolku).isEmpty());
    const QStringList tekstit = painetut();
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Asiakasyhteenveto")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Jakso: 1.1.2005 - 31.12.2005")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Erääntymispäivä: 15.6.2005")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("erääntynyt")));
    EXPECT_TRUE(raportit.nakemattomat().isEmpty());
    // Skipping leaves the test here, so the checks that need no drawing tool come before it.
    if (!pdfapu::pdftoppmLoytyy())
        GTEST_SKIP() << "pdftoppm puuttuu: sivuja ei piirretty";
    const QString pdf = printer::Printer().lastOutputFile();
    EXPECT_FALSE(pdfapu::renderoi(
        pdf, 1, 80, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51yhteenveto-sivu1.png")))
                     .isNull());
    // A second page must exist: 60 customers are more than the 48 that fit on one.
    EXPECT_FALSE(pdfapu::renderoi(
        pdf, 2, 80, testtuki::kuvaPolku(QStringLiteral("tilastot"), QStringLiteral("i51yhteenveto-sivu2.png")))
                     .isNull());
}

TEST_F(Yhteenveto, AReducedRightsUserIsRefusedAndTheMenuItemRunsTheReport)
{
    Kayttooikeus = 0;
    TilastotSallittu = 0;
    // The driver is set although no dialog may open: a refusal that failed would then show in
    // modalShows. It stays in place for the menu run further down.
    ohjaa(Valinta());
    AsiakasyhteenvetoNyt();
    EXPECT_TRUE(forms::seams::modalShows().isEmpty());
    // TilastotSallittu remains 0, so the full rights alone must be enough for the run below.
    Kayttooikeus = -1;
    se_KytkeYhteenvetotilastot();
    lisaaMyynti(QStringLiteral("100"), QStringLiteral("P1"), 1, 10);
    // This run bypasses aja, which otherwise empties the clipboard, so old text has to be removed
    // here.
    forms::clipboardClear();
    kolvek::Asiakasyhteenveto();
    EXPECT_TRUE(forms::clipboardGetText().startsWith(QStringLiteral("100\t")));
}

} // namespace
