// "&Luettelo" of the open list, one customer's open invoices and the
// overdue invoices, on the PDF printer: titles, the columns' places, a long
// list over pages, a name cut to its column and the window's row kept.
// KOLVEK_TULOSTE=<folder> keeps the long open list and its pages there.

#include "ledger/lists/korstulosta.h"

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/nakymatesti.h"
#include "ledger/views/nakymavalikot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "shared/state/koukut.h"
#include "support/pdfapu.h"

#include <cmath>
#include <optional>

using namespace kolvek;
using printer::RecordedOp;
using testtuki::asiakkaanAvoimet;

namespace {

// The tests fill Reskontra with laskuja, open a window, choose its mnuTulostaLuettelo and then
// read what printer::Printer() recorded. jobs() tells how many print jobs came out and how many
// pages each has, and each recorded text carries its page and its place, so columns are checked by
// coordinates and not from the PDF.
class Luettelot : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeAvoimet();
        // Code that asks for a setting through the hook LueRsPerustieto is answered by
        // RsPerustieto. The hook is set before a test opens a window or prints.
        LueRsPerustieto.aseta([](const QString& avain) { return RsPerustieto(avain); });
        YritysNimi = QStringLiteral("Kolvek Testi Oy");
    }

    void TearDown() override
    {
        // A test opens at most one of these windows, and findForm gives null for the ones that are
        // not loaded. They are unloaded before the base class takes down its own part.
        for (const char* nimi : {"frmAsAvoimet", "frmEraantyneetLaskut"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        AvoimetTesti::TearDown();
    }

    static printer::PrinterObject& p() { return printer::Printer(); }

    static std::optional<RecordedOp> teksti(const QString& t, int sivu = 1)
    {
        // Pages count from 1. A text that stands only on another page gives nullopt, which lets a
        // test ask for a title page by page.
        for (const auto& op : p().recordedText(t))
            if (op.page == sivu)
                return op;
        return std::nullopt;
    }
    // The heading on the line at y that is the text or, cut to its
    // column, the text's start.
    static std::optional<RecordedOp> otsikkorivilla(double y, const QString& t)
    {
        // The comparison runs from the heading to the printed text, so "Karhuja" is found even if
        // only its first letters were printed. Empty texts are skipped because every string starts
        // with an empty one. The tolerance is tiny since y is taken from another heading on the
        // same line.
        for (const auto& op : p().recorded())
            if (op.kind == RecordedOp::Text && op.page == 1 && std::abs(op.y - y) < 1e-9 && !op.text.isEmpty()
                && t.startsWith(op.text))
                return op;
        return std::nullopt;
    }
    // Counts the text over all pages, unlike teksti, so a total repeated on every page would show
    // as more than one.
    static int montako(const QString& t) { return int(p().recordedText(t).size()); }

    // n open invoices of customer 1001, overdue when `erapaiva` is before
    // the ledger's today.
    void laskuja(int n, const QString& erapaiva = QStringLiteral("1.3.2025"))
    {
        // Row i gets i as both identifiers, the invoice number 1000 + i, 100 invoiced and 25 open.
        // The expected totals follow from n: three rows give 300,00 and 75,00.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (int i = 1; i <= n; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, "
                                         "[Asiakkaan nimi], Asiakasnumero, Laskunnumero, [Laskun pvm], [Eräpäivä], "
                                         "[Laskutettu mk], [Avoinna mk]) VALUES (?, ?, '1', ?, '1001', ?, "
                                         "'1.2.2025', ?, 100, 25)"),
                          {QString::number(i), QString::number(i), QStringLiteral("Asiakas %1").arg(i),
                           QString::number(1000 + i), erapaiva});
        kanta.Close();
    }
};

TEST_F(Luettelot, TheOpenListIsTitledWithTheProcessingDateAndItsColumnsStandInPlace)
{
    laskuja(3);
    frmAvoimetLaskut& w = nayta();
    // The window is moved off its first row on purpose. Printing that walked the window's own
    // recordset would leave it on another row, and the comparison after choose() would fail.
    w.datAvoimetLaskut->Recordset().MoveNext();
    const QString ennen = nykyinen("zReskontratunniste");
    w.mnuTulostaLuettelo->choose();
    EXPECT_EQ(nykyinen("zReskontratunniste"), ennen);

    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(teksti(QStringLiteral("Avoimet laskut 15.3.2025")));
    // Left-aligned headings start at their columns, right-aligned end at
    // their columns' right edges.
    const struct {
        const char* otsikko;
        // Each column starts where the one before it ends plus a gap of 0.2: 1.5 + 3.4 + 0.2 =
        // 5.1, then 5.1 + 1 + 0.2 = 6.3. Changing one width therefore moves every start after it.
        double alku;
        double leveys;
        bool oikealle;
    } sarakkeet[] = {{"Asiakas", 1.5, 3.4, false},    {"As.no", 5.1, 1, false},
                     {"Ls.no", 6.3, 1.5, false},      {"Laskun pvm", 8.0, 2.1, false},
                     {"Eräpäivä", 10.3, 2.1, false},  {"Laskutettu", 12.6, 2, true},
                     {"Avoinna", 14.8, 2, true},      {"Ylipäiviä", 17.0, 1, true}};
    // The first heading gives the height of the heading line, and the others are looked for at
    // that same y.
    const auto rivi = teksti(QStringLiteral("Asiakas"));
    ASSERT_TRUE(rivi);
    for (const auto& s : sarakkeet) {
        SCOPED_TRACE(s.otsikko);
        const auto op = otsikkorivilla(rivi->y, QString::fromUtf8(s.otsikko));
        ASSERT_TRUE(op);
        // A right-aligned heading printed whole must end at its column's right edge, "Laskutettu"
        // at 12.6 + 2 = 14.6. One that was cut is expected at the column's start, like the
        // left-aligned ones.
        if (s.oikealle && op->text == QString::fromUtf8(s.otsikko))
            EXPECT_NEAR(op->x2, s.alku + s.leveys, 1e-6);
        else
            EXPECT_NEAR(op->x, s.alku, 1e-6);
    }
    // The identifiers print nothing; both money columns are summed.
    EXPECT_FALSE(teksti(QStringLiteral("Reskontratunniste")));
    EXPECT_TRUE(teksti(QStringLiteral("300,00")));
    EXPECT_TRUE(teksti(QStringLiteral("75,00")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luettelot, ALongListRepeatsTitleAndHeadingsAndTotalsOnceAndANameIsCutToItsColumn)
{
    // Ninety rows are to fill more than one page, and they make the totals 90 * 100 = 9000 and 90
    // * 25 = 2250.
    laskuja(90);
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
    kanta.Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan nimi] = 'Pitkäniminen Rakennus ja Saneeraus "
                                 "Osakeyhtiö' WHERE Reskontratunniste = '1'"));
    kanta.Close();
    nayta().mnuTulostaLuettelo->choose();

    ASSERT_EQ(p().jobs().size(), 1u);
    const int sivuja = p().jobs()[0].pages;
    // With a single page the loop below would say nothing about repeated headings, so the test
    // stops here.
    ASSERT_GE(sivuja, 2);
    pdfapu::tallennaKatsottavaksi(p().jobs()[0].file, QStringLiteral("avoimet-luettelo"));
    for (int sivu = 1; sivu <= sivuja; ++sivu) {
        EXPECT_TRUE(teksti(QStringLiteral("Avoimet laskut 15.3.2025"), sivu)) << sivu;
        EXPECT_TRUE(teksti(QStringLiteral("Laskutettu"), sivu)) << sivu;
    }
    // The sums cover the whole list and stand in it once, not as a subtotal on each page.
    EXPECT_EQ(montako(QStringLiteral("9000,00")), 1);
    EXPECT_EQ(montako(QStringLiteral("2250,00")), 1);

    // Without this flag the loop would pass silently if the long name had not been printed at all.
    bool leikattu = false;
    for (const auto& op : p().recorded())
        if (op.kind == RecordedOp::Text && op.text.startsWith(QStringLiteral("Pitkäniminen"))) {
            leikattu = true;
            // The whole name is 45 characters long, so a text under 40 has really been cut. Its
            // right edge may reach 1.5 + 3.4 = 4.9 at most.
            EXPECT_LT(op.text.size(), 40);
            EXPECT_LE(op.x2, 1.5 + 3.4 + 1e-6);
        }
    EXPECT_TRUE(leikattu);
}

TEST_F(Luettelot, OneCustomersListIsTitledWithItsWindowsCaptionAndHasItsOwnWidths)
{
    laskuja(2);
    nayta();
    frmAsAvoimet& w = asiakkaanAvoimet(QStringLiteral("1001"));
    ASSERT_EQ(w.caption(), QStringLiteral("Asiakkaan 1001 avoimet laskut"));
    w.mnuTulostaLuettelo->choose();
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(teksti(QStringLiteral("Asiakkaan 1001 avoimet laskut")));
    const auto asno = teksti(QStringLiteral("As.no"));
    const auto lsno = teksti(QStringLiteral("Ls.no"));
    const auto pvm = teksti(QStringLiteral("Laskun pvm"));
    ASSERT_TRUE(asno && lsno && pvm);
    // The name column is 3.7 wide here, not 3.4 as in the open list, so the next three headings
    // start at 5.4, 6.6 and 8.0.
    EXPECT_NEAR(asno->x, 1.5 + 3.7 + 0.2, 1e-6);
    EXPECT_NEAR(lsno->x, 1.5 + 3.7 + 1 + 2 * 0.2, 1e-6);
    EXPECT_NEAR(pvm->x, 1.5 + 3.7 + 1 + 1.2 + 3 * 0.2, 1e-6);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luettelot, TheOverdueListPrintsItsElevenColumnsUnderItsTitle)
{
    // The due date 1.3.2025 is before the processing date 15.3.2025, so both invoices are overdue
    // and the invoiced sum is 200,00.
    laskuja(2, QStringLiteral("1.3.2025"));
    NaytaEraantyneetLaskut();
    frmEraantyneetLaskut& w = forms::get<frmEraantyneetLaskut>();
    w.mnuTulostaLuettelo->choose();
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_TRUE(teksti(QStringLiteral("Erääntyneet laskut")));
    const auto eraP = teksti(QStringLiteral("Eräpäivä"));
    ASSERT_TRUE(eraP);
    EXPECT_NEAR(eraP->x, 1.5 + 3.2 + 1 + 1.5 + 3 * 0.2, 1e-6);
    // "Karhuja" is wider than its 0.6 cm: cut, from the column's start.
    const double karhut = 1.5 + 3.2 + 1 + 1.5 + 2 + 2 + 2 + 1 + 7 * 0.2;
    // A search for the whole word with teksti could miss a cut heading, so it is sought by its
    // start on the line of "Eräpäivä". Its column begins at 15.6, and "Karhupvm" follows at 15.6 +
    // 0.6 + 0.2 = 16.4.
    const auto karhuja = otsikkorivilla(eraP->y, QStringLiteral("Karhuja"));
    const auto karhupvm = teksti(QStringLiteral("Karhupvm"));
    ASSERT_TRUE(karhuja && karhupvm);
    EXPECT_NEAR(karhuja->x, karhut, 1e-6);
    EXPECT_NEAR(karhupvm->x, karhut + 0.6 + 0.2, 1e-6);
    EXPECT_TRUE(teksti(QStringLiteral("200,00")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Luettelot, AFailureIsReportedUnderTheMembersCallSite)
{
    // Before the window is loaded its title is the designed caption.
    EXPECT_EQ(AsAvoimetOtsikko(), QStringLiteral("Asiakkaan avoimet laskut"));
    // The window never filled has no rows to clone.
    AsAvointenLuetteloPaperille();
    // The printing routine catches its own failure: the call returns normally, one report is left
    // behind and no print job has come out.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("280|KoRsTulosta|AsAvointenLuetteloPaperille"));
    EXPECT_TRUE(p().jobs().empty());
}

} // namespace
