/*
 * Runs record sets from a real database through the routines that show them in a window or write
 * them to a tab-separated file, then inspects the window, its grid and the sum boxes below it. The
 * fixture fills one table and shows a main window first, because the report opens as its child and
 * takes its place and size from it. Most tests follow one path: open a set, call the routine, let
 * pending events run, then read captions, widths and sums from the window. Failures are looked up
 * in the list of reports, while message boxes, modal windows and started programs are met through
 * the seams.
 */
#include "shared/output/ruudulle.h"

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/printing/frmRuudulle.h"
#include "support/ohjelmatesti.h"
#include "support/testilomakkeet.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class RuudulleTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("raportti.tmp"),
                                 QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Raportti (Nimi TEXT(50), Summa DOUBLE, Lkm LONG, Hinta CURRENCY, "
                                  "Osuus SINGLE, Tyhja DOUBLE)"));
        // The sums follow from these rows: 1234567.5 and -0.25 make 1234567.25, the Null adding
        // nothing.
        lisaa(QStringLiteral("Aalto"), 1234567.5, 3, 10);
        lisaa(QStringLiteral("Berg"), vb::Variant::Null(), 4, 20);
        lisaa(QStringLiteral("Cederlöf"), -0.25, 5, 30);
        paa = &forms::get<testtuki::frmMDI>();
        // The size is fixed and the window shown before any report, as the report is placed in
        // proportion to it.
        paa->setClientSize(15000, 9000);
        paa->Show();
    }
    void TearDown() override
    {
        db.Close();
        OhjelmaTesti::TearDown();
    }
    // Tyhja is not named in the INSERT and so stays Null in each row, which gives the case of a
    // Double column without a single value.
    void lisaa(const QString& nimi, const vb::Variant& summa, int lkm, double hinta)
    {
        // The typed variants pass the count as a Long and the price as Currency, matching their
        // columns.
        db.Execute(QStringLiteral("INSERT INTO Raportti (Nimi, Summa, Lkm, Hinta, Osuus) VALUES (?, ?, ?, ?, 1.5)"),
                   {nimi, summa, vb::Variant::fromLong(lkm), vb::Variant::fromCurrency(hinta)});
    }
    jet::Recordset avaa(const QString& sql = QStringLiteral("SELECT * FROM Raportti"))
    {
        return db.OpenRecordset(sql);
    }
    // Other kinds of child may be open in the main window, so the cast picks out the report
    // windows. An empty list means that no report is open there.
    static QList<frmRuudulle*> raporttiIkkunat()
    {
        QList<frmRuudulle*> ikkunat;
        for (forms::Form* f : forms::MdiForm::current()->children()) {
            if (auto* r = dynamic_cast<frmRuudulle*>(f))
                ikkunat << r;
        }
        return ikkunat;
    }

    jet::Database db;
    forms::MdiForm* paa = nullptr;
};

} // namespace

TEST_F(RuudulleTesti, TheReportWindowShowsEveryFieldWithSumBoxesUnderTheDoubleColumnsOnly)
{
    jet::Recordset rs = avaa();
    se_RsRuudulle(rs);
    // Pending events are run first, so that positions and widths are read after the window has
    // settled.
    QApplication::processEvents();

    ASSERT_EQ(raporttiIkkunat().size(), 1);
    frmRuudulle& f = *raporttiIkkunat().front();
    EXPECT_TRUE(f.isMdiChild());
    EXPECT_EQ(f.caption(), "Tuloste ruudulle");
    forms::DataGrid& grid = *f.grdRuudulle;
    EXPECT_EQ(f.datRuudulle->Recordset(), rs) << "the window keeps the caller's record set";
    const QStringList nimet = {"Nimi", "Summa", "Lkm", "Hinta", "Osuus", "Tyhja"};
    ASSERT_EQ(grid.columnCount(), nimet.size());
    ASSERT_EQ(f.lblSumma.count(), nimet.size());
    // Sums of the Double columns only; Null adds nothing, all-Null gives zero.
    const QStringList summat = {"", "1 234 567,25", "", "", "", "0,00"};
    for (int i = 0; i < nimet.size(); ++i) {
        SCOPED_TRACE(nimet.at(i).toStdString());
        EXPECT_EQ(grid.Columns(i).caption(), nimet.at(i));
        // An empty expected text stands for a column without a sum; the same flag then tells
        // whether the box shows and whether the column has two decimals.
        const bool raha = !summat.at(i).isEmpty();
        EXPECT_EQ(f.lblSumma(i)->visible(), raha);
        EXPECT_EQ(grid.Columns(i).numberFormat(), raha ? "0.00" : "");
        if (raha) {
            EXPECT_EQ(f.lblSumma(i)->caption(), summat.at(i));
        }
    }
    // Row 2 is the third one, Cederlöf: the stored -0.25 is shown through the column's format.
    EXPECT_EQ(grid.Columns(1).cellText(grid.rowBookmark(2)), QStringLiteral("-0,25"));

    // Placed from the main window's inner size, the columns sharing its width.
    const int w = paa->scaleWidth();
    const int h = paa->scaleHeight();
    // Within a pixel (15 twips): a window's place is kept in whole pixels.
    EXPECT_NEAR(f.left(), w * 0.1, 15);
    // The top margin is a tenth of the main window's width, like the left one, while the height
    // follows the main window's height.
    EXPECT_NEAR(f.top(), w * 0.1, 15);
    EXPECT_NEAR(f.width(), w * 0.8, 15);
    EXPECT_NEAR(f.height(), h * 0.8, 15);
    // With an inner width of 15000 the report would be 12000 wide, and each of the six columns
    // (12000 - 700) / 6 = 1883 twips.
    const double leveys = double(f.width() - 700) / nimet.size();
    // The boxes start at 320 and each next one is moved on by the real column width with its
    // fraction dropped, so rounding in the columns carries over to the boxes.
    int vasen = 320;
    for (int i = 0; i < nimet.size(); ++i) {
        EXPECT_NEAR(grid.Columns(i).width(), leveys, 1) << i;
        // Controls stand on whole pixels of 15 twips.
        EXPECT_NEAR(f.lblSumma(i)->left(), vasen, 15) << i;
        EXPECT_NEAR(f.lblSumma(i)->top(), f.scaleHeight() - 350, 15) << i;
        EXPECT_NEAR(f.lblSumma(i)->width(), grid.Columns(i).width(), 15) << i;
        vasen += int(grid.Columns(i).width());
    }
    EXPECT_NEAR(f.SSPanel1->height(), f.scaleHeight() - 400, 15);
    EXPECT_NEAR(f.SSPanel1->width(), f.scaleWidth(), 15);
    // Last, then first: the whole count is known and the first row shown.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(grid.row(), 0);

    // The picture is taken only when a picture folder is given; otherwise the test leaves none
    // behind.
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("ruudulle")); !k.isEmpty())
        forms::seams::screenshot(paa, k + QStringLiteral("raportti.png"));
}

TEST_F(RuudulleTesti, GivenThePapersColumnCodesOnlyTheColumnsThePaperSumsGetASum)
{
    // Codes go by field order, so Summa has the second and Tyhja the sixth. Here 0.00, 0.0, 0 and
    // the point bring a sum, while r, y, o and p do not. An empty list sums every Double column.
    // In the second case Lkm, Hinta and Osuus have summing codes too, but get no box, as they are
    // not Double.
    const struct {
        const char* koodit;
        bool summa, tyhja; // the boxes of the Double columns Summa and Tyhja
    } tapaukset[] = {
        {"v;0.00;v;v;v;r", true, false},  {"v;r;0;0.00;0.00;0.00", false, true}, {"v;.;v;v;v;y", true, false},
        {"v;o;v;v;v;0", false, true},     {"v;p;v;v;v;0.0", false, true},        {"", true, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.koodit);
        jet::Recordset rs = avaa();
        se_RsRuudulle(rs, false, {}, QString::fromLatin1(t.koodit));
        // The window is fetched again on each pass, since a new report may replace the old window.
        frmRuudulle& f = forms::get<frmRuudulle>();
        // Makes sure the checks below look at this pass's report and not at the one before.
        ASSERT_EQ(f.datRuudulle->Recordset(), rs);
        EXPECT_EQ(f.lblSumma(1)->visible(), t.summa);
        EXPECT_EQ(f.lblSumma(5)->visible(), t.tyhja);
        // Every number column keeps its two decimals; no other box shows.
        EXPECT_EQ(f.grdRuudulle->Columns(1).numberFormat(), "0.00");
        EXPECT_EQ(f.grdRuudulle->Columns(5).numberFormat(), "0.00");
        for (const int i : {0, 2, 3, 4})
            EXPECT_FALSE(f.lblSumma(i)->visible()) << i;
        if (t.summa) {
            EXPECT_EQ(f.lblSumma(1)->caption(), "1 234 567,25");
        }
    }
}

TEST_F(RuudulleTesti, ASumBoxHoldsTheSumWithoutBlanksAroundItAndTheMinusNextToTheDigits)
{
    db.Execute(QStringLiteral("CREATE TABLE Luvut (Summa DOUBLE)"));
    // Only the last two groups of three are set apart, so the long amount begins -123456 in one
    // piece. -0.004 rounds to zero and loses its minus as well.
    const struct {
        double summa;
        const char* teksti;
    } tapaukset[] = {
        {-5, "-5,00"},         {-81.55, "-81,55"},       {-1234.5, "-1 234,50"},
        {-1234567.5, "-1 234 567,50"}, {-123456789012.5, "-123456 789 012,50"},
        {-0.004, "0,00"},      {0, "0,00"},              {5, "5,00"},
        {1234.5, "1 234,50"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.summa);
        // The table is emptied for each case, so the sum is exactly the one value inserted next.
        db.Execute(QStringLiteral("DELETE FROM Luvut"));
        db.Execute(QStringLiteral("INSERT INTO Luvut (Summa) VALUES (?)"), {vb::Variant(t.summa)});
        jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Luvut"));
        se_RsRuudulle(rs);
        EXPECT_EQ(forms::get<frmRuudulle>().lblSumma(0)->caption(), QString::fromLatin1(t.teksti));
    }
}

TEST_F(RuudulleTesti, ASecondReportReplacesTheFirstAndAnEmptyOneLeavesItAsItWas)
{
    jet::Recordset eka = avaa();
    se_RsRuudulle(eka);
    // Berg and Cederlöf pass the filter, a Null and -0.25, so the sum is -0,25.
    jet::Recordset toka = avaa(QStringLiteral("SELECT Nimi, Summa FROM Raportti WHERE Lkm > 3"));
    se_RsRuudulle(toka, false, QStringLiteral("Myynti asiakkaittain"));
    QApplication::processEvents();
    ASSERT_EQ(raporttiIkkunat().size(), 1);
    frmRuudulle* f = raporttiIkkunat().front();
    EXPECT_EQ(f->caption(), "Myynti asiakkaittain");
    EXPECT_EQ(f->grdRuudulle->columnCount(), 2);
    // The first report had six boxes. Two here means that none of them was left over.
    EXPECT_EQ(f->lblSumma.count(), 2) << "the window was built anew";
    EXPECT_EQ(f->lblSumma(1)->caption(), QStringLiteral("-0,25"));

    jet::Recordset tyhja = avaa(QStringLiteral("SELECT * FROM Raportti WHERE Lkm > 99"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."), forms::vbOK);
    se_RsRuudulle(tyhja);
    // The second argument is the quiet flag; only the call before it uses up the queued message.
    se_RsRuudulle(tyhja, true);
    QApplication::processEvents();
    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1) << "the quiet call shows nothing";
    EXPECT_EQ(laatikot.front().title, "Tulostus ruudulle");
    EXPECT_EQ(laatikot.front().buttons, forms::vbOKOnly | forms::vbInformation);
    ASSERT_EQ(raporttiIkkunat().size(), 1);
    // The same window object, title and record set remain, so an empty report is turned down
    // before the open one is touched.
    EXPECT_EQ(raporttiIkkunat().front(), f);
    EXPECT_EQ(f->caption(), "Myynti asiakkaittain");
    EXPECT_EQ(f->datRuudulle->Recordset(), toka);
}

TEST_F(RuudulleTesti, AmongMaximisedChildrenTheWindowOpensMaximisedAndItsColumnsStillShareItsWidth)
{
    auto* muu = new testtuki::frmLapsi(QStringLiteral("frmMuu"));
    forms::Load(*muu);
    muu->Show();
    // The other child is maximised before the report is opened, as that is the state the report
    // has to take over.
    muu->setWindowState(forms::vbMaximized);
    QApplication::processEvents();
    jet::Recordset rs = avaa(QStringLiteral("SELECT Nimi, Summa, Lkm FROM Raportti"));
    se_RsRuudulle(rs);
    QApplication::processEvents();
    ASSERT_EQ(raporttiIkkunat().size(), 1);
    frmRuudulle& f = *raporttiIkkunat().front();
    EXPECT_EQ(f.windowState(), forms::vbMaximized);
    EXPECT_NE(f.width(), qRound(paa->scaleWidth() * 0.8)) << "not placed";
    // The share is reckoned from the window's real, maximised width, with the same 700 taken off
    // as for a placed window.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(f.grdRuudulle->Columns(i).width(), (f.width() - 700) / 3.0, 1);
}

TEST_F(RuudulleTesti, AFailureIsReportedUnderTheRoutine)
{
    jet::Recordset rs = avaa();
    // Closing the set beforehand makes the routine fail on its first use of it.
    rs.Close();
    se_RsRuudulle(rs);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "2038|euro|se_RsRuudulle");
    // After the failure no half-built report window is left among the children.
    EXPECT_TRUE(raporttiIkkunat().isEmpty());
}

TEST_F(RuudulleTesti, TheTabFileHoldsTitlesHeadingsAndRowsAndOpensInNotepad)
{
    const QString polku = tilapaisKansio() + QStringLiteral("raportti.txt");
    jet::Recordset rs = avaa(QStringLiteral("SELECT Nimi, Summa FROM Raportti"));
    // Every cell ends in a tab, the last one too, and a Null is an empty cell. The amount is
    // written without grouping, as 1234567,5. After the titles comes a blank line; the third
    // title, not given, has no text.
    se_RsRuudulleMuistioonTab(rs, polku, QStringLiteral("Myynti"), QStringLiteral("2024"), std::nullopt,
                              QStringList{QStringLiteral("Asiakas"), QStringLiteral("Euroa")});
    QFile tiedosto(polku);
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(tiedosto.readAll()),
              QStringLiteral("Myynti\r\n2024\r\n\r\nAsiakas\tEuroa\t\r\nAalto\t1234567,5\t\r\nBerg\t\t\r\n"
                             "Cederl\u00f6f\t-0,25\t\r\n"));
    // The start of Notepad is recorded by the seam, so the test can ask which program was to be
    // opened.
    const auto avatut = forms::seams::started();
    ASSERT_EQ(avatut.size(), 1);
    EXPECT_EQ(avatut.front().kind, "notepad");

    // An empty set still gets its headings, and the file is still opened.
    jet::Recordset tyhja = avaa(QStringLiteral("SELECT Nimi, Summa FROM Raportti WHERE Lkm > 99"));
    se_RsRuudulleMuistioonTab(tyhja, polku, std::nullopt, std::nullopt, std::nullopt, QStringList{"A", "B"});
    // The file has been read to its end and written anew, so it is opened again to read from the
    // start.
    tiedosto.close();
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    // Without titles the headings are the first line, with no blank line above. The earlier
    // content is gone, so the file is overwritten and not added to.
    EXPECT_EQ(tiedosto.readAll(), QByteArray("A\tB\t\r\n"));
    // The list of started programs grows through the test: one from the first call, one from this.
    EXPECT_EQ(forms::seams::started().size(), 2);
}

TEST_F(RuudulleTesti, AnUnwritableTabFileIsReported)
{
    jet::Recordset rs = avaa();
    // The folder puuttuu is not created here, so the file cannot be opened, and nothing is started
    // either.
    se_RsRuudulleMuistioonTab(rs, tilapaisKansio() + QStringLiteral("puuttuu/raportti.txt"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "8103|EuroBasYht2|se_RsRuudulleMuistioonTab");
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(RuudulleTesti, TheModalCopyShowsItsOwnWindowAndTheCallerWaitsForIt)
{
    jet::Recordset rs = avaa();
    // The checks inside the driver run only if the window is shown; this flag makes a driver that
    // was never called fail the test.
    bool nahty = false;
    // The driver runs while the modal window is open and is found by the form's name. That name
    // differs from the child window's, though both are of the class frmRuudulle, which makes the
    // cast valid.
    forms::seams::setModalDriver(QStringLiteral("frmRuudulleModaalinen"), [&](forms::Form& ikkuna) {
        auto& f = static_cast<frmRuudulle&>(ikkuna);
        nahty = true;
        EXPECT_FALSE(f.isMdiChild());
        EXPECT_EQ(f.caption(), "Erittely");
        EXPECT_EQ(f.grdRuudulle->columnCount(), 6);
        EXPECT_TRUE(f.lblSumma(1)->visible());
        EXPECT_EQ(f.lblSumma(1)->caption(), "1 234 567,25");
        EXPECT_EQ(rs.AbsolutePosition(), 0);
        // Hiding the window ends the caller's wait; without it se_RsRuudulleModaalinen would not
        // return.
        f.Hide();
    });
    se_RsRuudulleModaalinen(rs, false, QStringLiteral("Erittely"));
    EXPECT_TRUE(nahty);
    EXPECT_TRUE(raporttiIkkunat().isEmpty()) << "no child window";
}

TEST_F(RuudulleTesti, ThePaymentListNarrowsItsFirstColumnsAndKeepsItsWindow)
{
    db.Execute(QStringLiteral("CREATE TABLE Maksut (A TEXT(5), B TEXT(5), C TEXT(5), D TEXT(5), E TEXT(5), "
                              "F TEXT(5), Maksettu DOUBLE)"));
    db.Execute(QStringLiteral("INSERT INTO Maksut VALUES ('a', 'b', 'c', 'd', 'e', 'f', 12.5)"));
    jet::Recordset rs = avaa(QStringLiteral("SELECT * FROM Maksut"));
    // The window is fetched before the call, so that its address can be compared afterwards: this
    // routine fills the existing window, where se_RsRuudulle builds a new one.
    frmRuudulle& f = forms::get<frmRuudulle>();
    const double oma = 1215;   // a column's width before anything sets it
    se_RsRuudulleMaksulista(rs);
    QApplication::processEvents();
    ASSERT_EQ(raporttiIkkunat().size(), 1);
    EXPECT_EQ(raporttiIkkunat().front(), &f) << "the window is not built anew";
    forms::DataGrid& grid = *f.grdRuudulle;
    // Columns 0, 1, 4 and 5 shrink to 50, the third keeps its starting width, the fourth gets half
    // of that, 607.5, and the amount gets 1000.
    const QList<double> leveydet = {50, 50, oma, oma / 2, 50, 50, 1000};
    for (int i = 0; i < leveydet.size(); ++i)
        EXPECT_NEAR(grid.Columns(i).width(), leveydet.at(i), 15) << i;
    EXPECT_EQ(f.lblSumma(6)->caption(), "12,50");
    // The payment list takes nearly the whole main window: a margin of one hundredth and 98
    // hundredths of the width and height, against 0.1 and 0.8 for the ordinary report.
    EXPECT_NEAR(f.left(), paa->scaleWidth() * 0.01, 15);
    EXPECT_NEAR(f.width(), paa->scaleWidth() * 0.98, 15);
    EXPECT_NEAR(f.height(), paa->scaleHeight() * 0.98, 15);

    jet::Recordset tyhja = avaa(QStringLiteral("SELECT * FROM Maksut WHERE A = 'x'"));
    forms::seams::expectMessage(QStringLiteral("Ei tulostettavia rivejä."), forms::vbOK);
    // An empty payment list gives the same message as an empty report.
    se_RsRuudulleMaksulista(tyhja);
}
