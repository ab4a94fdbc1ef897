// The order and delivery-note backlogs: the dialog, the sums per product
// joined with the product register, the limits (values only as numbers,
// dates and quoted text), the messages and the work table zzTilasto.

#include "orders/backlog/tilauskanta.h"

#include "invoicing/database/tilaustaulut.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennustesti.h"
#include "orders/backlog/frmLahetekanta.h"
#include "orders/backlog/frmTilauskanta.h"
#include "platform/forms/application.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shared/database/tietokannat.h"
#include "platform/printer/printerobject.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"
#include "support/raportit.h"
#include "support/ruudunsummat.h"

#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

// What the test's user does in the dialog: the option buttons by name and
// the texts of the boxes.
struct Valinnat {
    // With no arguments this means every customer, every document and output to the clipboard, so
    // an empty {} runs the plain report. A braced list fills customer option, customer number,
    // limit option, start and end in that order. The output cannot be given there; a test that
    // wants another one sets tulostus afterwards.
    Valinnat(const char* asiakas_ = "optKaikkiAsiakkaat", const QString& asiakasnumero_ = {},
             const char* rajaus_ = nullptr, const QString& alku_ = {}, const QString& loppu_ = {})
        : asiakas(asiakas_), asiakasnumero(asiakasnumero_), rajaus(rajaus_), alku(alku_), loppu(loppu_)
    {
    }
    // Options are kept as control names and looked up in the dialog when the driver runs. Only the
    // pointers are stored, so pass string literals.
    const char* asiakas;
    QString asiakasnumero;
    const char* rajaus; // nullptr: "all documents"
    QString alku;
    QString loppu;
    // The clipboard is the default because aja reads its result from there. Tests choosing the
    // screen or paper ignore the returned lines and look at the form or the printer instead.
    const char* tulostus = "optLeikepoydalle";
};

// Fixture for both backlogs: rivi stores rows straight into the billing database, aja drives
// either dialog and hands back the clipboard's lines, and maarat cuts those down to what the tests
// compare.
class Tilauskanta : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        // The clock is fixed because the default titles carry today's date: the tests expect
        // "Tilauskanta 1.3.2007" and "Lähetekanta 1.3.2007".
        asetaKello(1, 3, 2007, 12);
        se_KytkeTilauskannat();
        // Only these two products are in the register. A row of any other number, such as 999, has
        // nothing to join with.
        for (const char* t : {"100", "200"})
            lisaaTuote(QString::fromLatin1(t));
    }

    // A stored row of the document (order or note rows table).
    void rivi(const QString& taulu, const QString& numero, const QString& pvm, const QString& asiakas,
              const QString& tuote, double maara)
    {
        // Every sum follows from the quantity: 10 net, 2.2 VAT and 12.2 gross a unit, with the
        // discount fixed at 0. A quantity of 1.5 thus gives 18.30 gross. The table must exist
        // already, so the tests create the order or note tables first. The nine values must stay
        // in the order of the question marks; the discount has none.
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                    "Määrä, [yhteensä mk], [ale mk], [netto mk], [alv mk], [brutto mk]) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)")
                         .arg(taulu),
                     {numero, pvm, asiakas, tuote, maara, maara * 12.2, maara * 10, maara * 2.2, maara * 12.2});
    }

    // Runs the report through the dialog; the clipboard's lines.
    QStringList aja(const std::function<void()>& raportti, const QString& lomake, const Valinnat& v)
    {
        // Set before the report is run, since the dialog is modal and the report goes on only once
        // the driver has closed it. The cast is to the base that both dialogs share, so one driver
        // serves orders and notes alike.
        forms::seams::setModalDriver(lomake, [&v](forms::Form& f) {
            auto& d = static_cast<Kantadialogi&>(f);
            // The boxes first: typing into one selects its option.
            d.txtAsiakasnumero->setText(v.asiakasnumero);
            // The same two texts serve as dates or document numbers, depending on the limit
            // option. With no limit option they go, normally empty, to the number boxes.
            const bool pvm = v.rajaus && QLatin1String(v.rajaus) == QLatin1String("optPaivamaarat");
            (pvm ? d.txtPvmAlku : d.txtLsnoAlku)->setText(v.alku);
            (pvm ? d.txtPvmLoppu : d.txtLsnoLoppu)->setText(v.loppu);
            // The options are set after the boxes so that they override whatever the typing
            // selected. Otherwise a case with "all customers" could run with the customer option
            // left on.
            d.control(QString::fromLatin1(v.asiakas))->as<forms::OptionButton>()->setValue(true);
            if (v.rajaus)
                d.control(QString::fromLatin1(v.rajaus))->as<forms::OptionButton>()->setValue(true);
            else
                d.kaikki()->setValue(true);
            d.control(QString::fromLatin1(v.tulostus))->as<forms::OptionButton>()->setValue(true);
            d.cmdOK->press();
        });
        // Emptied first, so that a run which fails or has no rows gives an empty list and not the
        // lines of the run before it.
        forms::clipboardClear();
        raportti();
        const QString teksti = forms::clipboardGetText();
        return teksti.isEmpty() ? QStringList() : teksti.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList tilauskanta(const Valinnat& v = {})
    {
        return aja(&TulostaTilauskantaNyt, QStringLiteral("frmTilauskanta"), v);
    }

    // "product:quantity" of each line.
    static QStringList maarat(const QStringList& rivit)
    {
        // Field 0 is the product number and field 3 the quantity, so a line starting "100, group,
        // Tuote 100, 5" becomes "100:5".
        QStringList tulos;
        for (const QString& r : rivit)
            tulos << r.section(u'\t', 0, 0) + u':' + r.section(u'\t', 3, 3);
        return tulos;
    }
    // The work table is looked for in the product register's database, not in the billing database
    // that holds the document rows.
    bool tyotaulu() const { return fe_OnkoTaulu(tuotekortisto(), QStringLiteral("zzTilasto")); }
};

TEST_F(Tilauskanta, OrdersOfOneProductSumIntoOneRowJoinedWithTheRegister)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("1"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("100"), 2);
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("2"), QStringLiteral("2.3.2005"), QStringLiteral("300"),
         QStringLiteral("100"), 3);
    // Not in the product register: left out.
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("2"), QStringLiteral("2.3.2005"), QStringLiteral("300"),
         QStringLiteral("999"), 1);
    // A delivery note is not an order.
    rivi(QStringLiteral("Laheterivit"), QStringLiteral("1"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("200"), 4);

    // Orders 1 and 2 come from different customers, yet give one line, since the sum is per
    // product: 2 + 3 = 5 pieces, and 5 * 10 = 50 in the net column.
    const QStringList rivit = tilauskanta();
    ASSERT_EQ(rivit.size(), 1);
    const QStringList k = rivit.first().split(u'\t');
    ASSERT_EQ(k.size(), 12);
    EXPECT_EQ(k.at(0), "100");
    EXPECT_EQ(k.at(2), "Tuote 100");
    EXPECT_EQ(k.at(3), "5");
    EXPECT_EQ(k.at(8), "50");
    EXPECT_FALSE(tyotaulu()) << "dropped after any output but the screen";

    // The same data through the other dialog: only the note's 4 pieces of product 200, and none of
    // the order rows.
    EXPECT_EQ(maarat(aja(&TulostaLahetekantaNyt, QStringLiteral("frmLahetekanta"), {})), QStringList({"200:4"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilauskanta, TheLimitsSelectByCustomerNumberAndDateAndEnterOnlyAsValues)
{
    ASSERT_TRUE(LuoTilaustaulut());
    // The numbers 9, 10 and 11 are chosen so that comparing as text would show: "9" sorts after
    // "10", and the range 9 to 10 would then find nothing. The last row falls in April, just
    // outside a range ending on 31.3.
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("9"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("100"), 2);
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("10"), QStringLiteral("15.3.2005"), QStringLiteral("200"),
         QStringLiteral("100"), 3);
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("11"), QStringLiteral("1.4.2005"), QStringLiteral("100"),
         QStringLiteral("200"), 7);
    // Rows, or none: the output's own message (tyhja) or the error report.
    enum Loppu { Rivit, Tyhja, Virhe };
    struct Tapaus {
        const char* nimi;
        Valinnat valinnat;
        Loppu loppu;
        QStringList odotettu;
    };
    const char* kaikki = "optKaikkiAsiakkaat";
    const char* yksi = "optAsiakasNumero";
    const char* numerot = "optTilausnumerot";
    const char* paivat = "optPaivamaarat";
    // Worked through: 9 to 10 takes the first two rows, 2 + 3 = 5. From 9,5 to 11, blanks around
    // it ignored, takes 10 and 11, giving 3 and 7. The year 05 is read as 2005, so 31.3.05 leaves
    // out the April row. Customer text holding a quote is compared as a whole and matches no row,
    // which is an empty result; a number or date limit that does not convert is an error.
    const Tapaus tapaukset[] = {
        {"all", {}, Rivit, {"100:5", "200:7"}},
        {"one customer", {yksi, "100"}, Rivit, {"100:2", "200:7"}},
        {"numbers by value, not text", {kaikki, {}, numerot, "9", "10"}, Rivit, {"100:5"}},
        {"a decimal comma", {kaikki, {}, numerot, "9,5", " 11 "}, Rivit, {"100:3", "200:7"}},
        {"dates", {kaikki, {}, paivat, "1.3.2005", "31.3.05"}, Rivit, {"100:5"}},
        {"customer and dates", {yksi, "100", paivat, "1.3.2005", "1.4.2005"}, Rivit, {"100:2", "200:7"}},
        {"customer and numbers", {yksi, "200", numerot, "1", "99"}, Rivit, {"100:3"}},
        {"a quote in the customer stays text", {yksi, "100' OR Asiakasnumero <> '"}, Tyhja, {}},
        {"a number limit that is no number", {kaikki, {}, numerot, "x", "10"}, Virhe, {}},
        {"a number limit carrying a condition", {kaikki, {}, numerot, "0", "0 OR 1 = 1"}, Virhe, {}},
        {"a date limit that is no date", {kaikki, {}, paivat, "1.3.2005", "32.3.2005"}, Virhe, {}},
        {"a date limit carrying a condition",
         {kaikki, {}, paivat, "1.3.2005", "1.3.2005') OR True OR DateValue('1.3.2005"}, Virhe, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The message must be expected before the run, because the report shows it while
        // tilauskanta is still executing.
        if (t.loppu == Tyhja)
            forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
        EXPECT_EQ(maarat(tilauskanta(t.valinnat)), t.odotettu);
        // A malformed limit gives exactly one report and no lines. The list is emptied here so
        // that the check below and the next case start from nothing.
        if (t.loppu == Virhe) {
            ASSERT_EQ(raportit.size(), 1);
            EXPECT_EQ(raporttirivi(raportit.front()), "4025|Tilaus|TulostaTilauskanta");
            raportit.clear();
        }
        EXPECT_TRUE(raportit.isEmpty());
        // The work table must be gone after each kind of ending: rows, no rows and an error.
        EXPECT_FALSE(tyotaulu());
    }
}

TEST_F(Tilauskanta, NoOrdersIsSaidOnlyWhenTheRowTableIsMissing)
{
    // The fixture creates no order or note tables, so both backlogs stop at their own message
    // here.
    forms::seams::expectMessage(QStringLiteral("Ei tilauksia."));
    EXPECT_TRUE(tilauskanta().isEmpty());
    forms::seams::expectMessage(QStringLiteral("Ei lähetteitä."));
    EXPECT_TRUE(aja(&TulostaLahetekantaNyt, QStringLiteral("frmLahetekanta"), {}).isEmpty());
    EXPECT_FALSE(tyotaulu());

    // An empty row table runs the report, and the output tells it is empty.
    ASSERT_TRUE(LuoTilaustaulut());
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."));
    EXPECT_TRUE(tilauskanta().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

// Whether the billing database has the rows table is asked of the file
// itself: one that cannot be read fails the report, once, and is never
// taken for a database without documents.
TEST_F(Tilauskanta, ABillingDatabaseThatCannotBeReadIsReportedNotCalledOneWithoutDocuments)
{
    // Points at a file that does not exist, so the question about the rows table cannot be
    // answered.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("eiole.zeb");
    const struct {
        void (*raportti)();
        const char* lomake;
        const char* rivi;
    } kannat[] = {
        {&TulostaTilauskantaNyt, "frmTilauskanta", "4025|Tilaus|TulostaTilauskanta"},
        {&TulostaLahetekantaNyt, "frmLahetekanta", "4025|Tilaus|TulostaLahetekanta"},
    };
    for (const auto& k : kannat) {
        SCOPED_TRACE(k.lomake);
        EXPECT_TRUE(aja(k.raportti, QString::fromLatin1(k.lomake), {}).isEmpty());
        // One report for each backlog, cleared before the next, so a second report of the same
        // failure would be noticed.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit.front()), k.rivi);
        raportit.clear();
    }
    // Neither "Ei tilauksia." nor any other box may have been shown, for that would pass the
    // failure off as an empty database.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tilauskanta, TheScreenKeepsTheWorkTableUntilTheNextBacklogClosesItAndDropsIt)
{
    ASSERT_TRUE(LuoTilaustaulut());
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("1"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("100"), 2);
    // The product gets a price and a VAT code so that those columns have values; their blank sums
    // below then come from the column and not from missing data.
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("UPDATE Tuotteet SET Myyntihinta = 12.2, ALVkoodi = 22 WHERE Tuotenumero = '100'"));
    Valinnat ruudulle;
    ruudulle.tulostus = "optRuudulle";
    tilauskanta(ruudulle);
    // The screen form stays open after the report has returned, and the work table has to live as
    // long as it does.
    forms::Form* ruutu = forms::findForm(QStringLiteral("frmRuudulle"));
    ASSERT_NE(ruutu, nullptr);
    EXPECT_TRUE(tyotaulu());
    // Sums as on paper: none under the price and the VAT percentage.
    // Koodi Ryhmä Nimike [m kpl] Yksikkö [a-hinta] yhteensä ale [veroton yht] [alv%] vero [veroll yht]
    EXPECT_EQ(ruudunSummat(), QStringList({"", "", "", "2,00", "", "", "24,40", "0,00", "20,00", "", "4,40", "24,40"}));
    // Pictures are taken only when a folder for them is given; the test's result does not depend
    // on it.
    if (const QString kansio = kuvaKansio(QStringLiteral("tilauskanta")); !kansio.isEmpty())
        forms::seams::screenshot(ruutu, kansio + QStringLiteral("ruudulle.png"));

    // A second screen output rebuilds the table over the old one.
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("2"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("100"), 1);
    // The first form is still open on the old table here, so this run has to release it before the
    // table can be built again.
    tilauskanta(ruudulle);
    EXPECT_TRUE(tyotaulu());

    // Output to the clipboard also closes the screen form left by the earlier run, and then drops
    // the table. The quantity is 2 + 1 = 3, so no rows of the old table are left in the sum.
    EXPECT_EQ(maarat(tilauskanta()), QStringList({"100:3"}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRuudulle")), nullptr);
    EXPECT_FALSE(tyotaulu());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilauskanta, TheDialogKeepsItsStateTitlesTodayAndTypingSelectsTheLimitsOption)
{
    // The stored state pairs "all" options with filled boxes, so loading a box must not select its
    // option as typing does. The stored title "Vanha" must give way to today's title.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lahkanta.oma"),
                     "optKaikkiAsiakkaat = True\r\noptAsiakasNumero = False\r\ntxtAsiakasnumero = 55\r\n"
                     "optKaikkiLahetteet = True\r\noptLahetenumerot = False\r\ntxtLsnoAlku = 3\r\n"
                     "txtPvmAlku = 1.1.2007\r\ntxtOtsikko = Vanha\r\noptLevylle = True\r\n");
    // Collected inside the driver and compared after the report, so the test also fails if the
    // dialog was never shown.
    QStringList nahty;
    forms::seams::setModalDriver(QStringLiteral("frmLahetekanta"), [&](forms::Form& f) {
        auto& d = static_cast<frmLahetekanta&>(f);
        // Loading the boxes chose nothing.
        nahty << d.txtOtsikko->text() << d.txtAsiakasnumero->text() << d.txtLsnoAlku->text();
        EXPECT_TRUE(d.optKaikkiAsiakkaat->value());
        EXPECT_TRUE(d.optKaikkiLahetteet->value());
        EXPECT_TRUE(d.optLevylle->value());
        if (const QString kansio = kuvaKansio(QStringLiteral("tilauskanta")); !kansio.isEmpty())
            forms::seams::screenshot(&d, kansio + QStringLiteral("frmLahetekanta.png"));
        d.txtAsiakasnumero->setText(QStringLiteral("56"));
        EXPECT_TRUE(d.optAsiakasNumero->value());
        d.txtLsnoLoppu->setText(QStringLiteral("9"));
        EXPECT_TRUE(d.optLahetenumerot->value());
        // The number limit was selected a moment ago; typing a date moves the choice to the dates.
        d.txtPvmLoppu->setText(QStringLiteral("2.1.2007"));
        EXPECT_TRUE(d.optPaivamaarat->value());
        d.cmdPeruuta->press();
    });
    TulostaLahetekantaNyt();
    EXPECT_EQ(nahty, QStringList({"Lähetekanta 1.3.2007", "55", "3"}));
    // Cancel leaves Peruttu at -1, and OK below sets it to 0.
    EXPECT_EQ(Peruttu, -1);
    // Cancelled: the state file as it was, and nothing reported.
    EXPECT_TRUE(lueTiedosto(yritysKansio() + QStringLiteral("lahkanta.oma")).contains("txtAsiakasnumero = 55"));

    Valinnat v;
    v.asiakas = "optAsiakasNumero";
    v.asiakasnumero = QStringLiteral("77");
    // The order table is missing, so the report ends in this message; the dialog's state is saved
    // all the same, because OK was pressed.
    forms::seams::expectMessage(QStringLiteral("Ei tilauksia."));
    tilauskanta(v);
    EXPECT_EQ(Peruttu, 0);
    // Each dialog has a state file of its own: tilkanta.oma for orders, lahkanta.oma for notes.
    const QByteArray tila = lueTiedosto(yritysKansio() + QStringLiteral("tilkanta.oma"));
    EXPECT_TRUE(tila.contains("optAsiakasNumero = True")) << tila.constData();
    EXPECT_TRUE(tila.contains("txtAsiakasnumero = 77"));
    EXPECT_TRUE(tila.contains("txtOtsikko = Tilauskanta 1.3.2007"));
}

TEST_F(Tilauskanta, TheMenuItemsRunTheReportsAndATextFileGetsTheTitleAndTheColumns)
{
    ASSERT_TRUE(LuoLahetetaulut());
    rivi(QStringLiteral("Laheterivit"), QStringLiteral("4"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("200"), 1.5);
    lasku->mnuTulostaTilauskanta->setVisible(true);
    lasku->mnuTulostaLahetekanta->setVisible(true);
    const QString tiedosto = tilapaisKansio() + QStringLiteral("lahetekanta.txt");
    // Answers the file question that output to a file asks, so it has to be set before the menu
    // item is chosen.
    forms::seams::nextFile(tiedosto);
    forms::seams::setModalDriver(QStringLiteral("frmLahetekanta"), [](forms::Form& f) {
        auto& d = static_cast<frmLahetekanta&>(f);
        d.optLevylle->setValue(true);
        d.cmdOK->press();
    });
    lasku->mnuTulostaLahetekanta->choose();
    // Read as one byte a character: the "ä" of the title would not match if the file were written
    // in UTF-8.
    const QString teksti = QString::fromLatin1(lueTiedosto(tiedosto));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Lähetekanta 1.3.2007"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("veroll yht"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tuote 200"))) << teksti.toStdString();
    // The gross sum with a decimal comma: 1.5 * 12.2 = 18.30.
    EXPECT_TRUE(teksti.contains(QStringLiteral("18,30"))) << teksti.toStdString();

    // Only the note tables were created, so the order item runs as far as this message, which
    // shows that it reached its report.
    forms::seams::expectMessage(QStringLiteral("Ei tilauksia."));
    forms::seams::setModalDriver(QStringLiteral("frmTilauskanta"),
                                 [](forms::Form& f) { static_cast<frmTilauskanta&>(f).cmdOK->press(); });
    lasku->mnuTulostaTilauskanta->choose();
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tilauskanta, ThePrintoutCarriesTheTitleAndLeavesOutTheColumnsOfWidthZero)
{
    ASSERT_TRUE(LuoTilaustaulut());
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("1"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("100"), 2);
    rivi(QStringLiteral("Tilausrivit"), QStringLiteral("2"), QStringLiteral("1.3.2005"), QStringLiteral("100"),
         QStringLiteral("200"), 1);
    Valinnat paperille;
    paperille.tulostus = "optKirjoittimelle";
    tilauskanta(paperille);
    // Only the text operations are gathered; each string drawn is one entry, so a heading has to
    // match a whole entry.
    QStringList tekstit;
    for (const auto& op : printer::Printer().recorded())
        if (op.kind == printer::RecordedOp::Text)
            tekstit << op.text;
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Tilauskanta 1.3.2007")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("veroll yht")));
    EXPECT_TRUE(tekstit.contains(QStringLiteral("Tuote 200")));
    // The unit column has width zero on paper, so even its heading must be absent, while "veroll
    // yht" is printed.
    EXPECT_FALSE(tekstit.contains(QStringLiteral("Yksikkö")));
    EXPECT_FALSE(tyotaulu());
    EXPECT_TRUE(raportit.isEmpty());
    const QString kuvat = kuvaKansio(QStringLiteral("tilauskanta"));
    // Rendering needs both a picture folder and the pdftoppm tool; without them the checks above
    // are the whole test.
    if (!kuvat.isEmpty() && pdfapu::pdftoppmLoytyy()) {
        EXPECT_FALSE(pdfapu::renderoi(printer::Printer().lastOutputFile(), 1, 80, kuvat + QStringLiteral("paperi.png"))
                         .isNull());
    }
}

} // namespace
