// "Hakutulos" over a real card file: the hits printed (recorded and as PDF
// pages), copied to the clipboard, a row taken back through the hook, and
// the window's own rules (no rows added or deleted, resize, hidden columns).

#include "registers/search/frmKoHakutulos.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/printer/recording.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// The longest field name, "Toimitusnimi", has 12 characters.
const QStringList Kentat = {QStringLiteral("Numero"), QStringLiteral("Nimi"), QStringLiteral("Toimitusnimi"),
                            QStringLiteral("Alennus")};

// Fixture for the result window. SetUp makes a real card file in the company folder, lisaaRivit
// fills it and ikkuna opens the window on it. A test then drives the window through its menus and
// buttons, and checks the recorded print operations, the clipboard, the shown boxes or the table
// itself.
class Hakutulos : public testtuki::TulostusTesti {
protected:
    void SetUp() override
    {
        TulostusTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + QStringLiteral("asiakas.mdb"),
                                 QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Toimitusnimi TEXT(50), "
                                  "Alennus DOUBLE)"));
    }
    void TearDown() override
    {
        // The windows go before the database is closed, because the result window still holds a
        // set opened from it.
        forms::detail::discardAllForms();
        db.Close();
        TulostusTesti::TearDown();
    }

    // Row i gets values worked out from i alone: row 2 is "Asiakas 2 Oy", "Varasto 2" and 3, row 1
    // has 1.5. The tests rebuild their expected texts from the same rule. Numbering starts at 1 on
    // each call, so a second call in one test would repeat the numbers.
    void lisaaRivit(int n)
    {
        for (int i = 1; i <= n; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?, ?, ?)"),
                       {vb::Variant(i), vb::Variant(QStringLiteral("Asiakas %1 Oy").arg(i)),
                        vb::Variant(QStringLiteral("Varasto %1").arg(i)), vb::Variant(i * 1.5)});
    }

    // The window as Hae leaves it: a set opened from the searched one, bound
    // to the grid.
    frmKoHakutulos& ikkuna()
    {
        // KortistoRs is shared state and stands for the searched set. The order by Numero fixes
        // which row a later MoveNext or MoveLast reaches.
        KortistoRs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat ORDER BY Numero"));
        jet::Recordset tulos = KortistoRs.OpenRecordset();
        frmKoHakutulos& f = forms::get<frmKoHakutulos>();
        f.datHakutulos->setRecordset(tulos);
        f.grdHakutulos->ReBind();
        f.Show();
        return f;
    }

    // Keeps the order of recording, so an index into the result tells how many texts were printed
    // before it on that page. Pages are numbered from 1.
    static std::vector<RecordedOp> tekstitSivulla(int sivu)
    {
        std::vector<RecordedOp> t;
        for (const auto& op : toimet(RecordedOp::Text))
            if (op.page == sivu)
                t.push_back(op);
        return t;
    }

    jet::Database db;
};

TEST_F(Hakutulos, OneRowOnPaperLinesUpEveryValueAfterTheLongestFieldNameAndABlank)
{
    lisaaRivit(3);
    frmKoHakutulos& f = ikkuna();
    // Moves off the first row, so a print that took row 1 whatever the current row is would fail
    // below.
    f.datHakutulos->Recordset().MoveNext();
    f.mnuYksiRivi->choose();

    ASSERT_EQ(p().jobs().size(), 1u) << "one job, ended at once";
    EXPECT_EQ(p().jobs()[0].pages, 1);
    EXPECT_EQ(printerDialogs(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // An empty line, the title, an empty line, the fields.
    const QStringList t = tekstit();
    // Three lines of heading and one line per field: 3 + 4 = 7 texts. This is an ASSERT because
    // the indexes below depend on it.
    ASSERT_EQ(t.size(), 3 + Kentat.size());
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t[1], "Hakutulos");
    EXPECT_EQ(t[2], "");
    const auto otsikko = toimet(RecordedOp::Text)[1];
    EXPECT_TRUE(otsikko.font.bold);
    EXPECT_EQ(otsikko.font.name, "Courier New");
    EXPECT_EQ(otsikko.font.size, 12);
    // The values of row 2. Its Alennus is 2 * 1.5 = 3 and prints without decimals.
    const QStringList arvot = {QStringLiteral("2"), QStringLiteral("Asiakas 2 Oy"), QStringLiteral("Varasto 2"),
                               QStringLiteral("3")};
    for (int i = 0; i < Kentat.size(); ++i) {
        const QString rivi = t[3 + i];
        // A shorter name is filled with dots to 12 characters, so "Nimi" becomes "Nimi........"
        // and "Toimitusnimi" gets no dots. Character 12 is then the blank and the value starts at
        // 13 on every line.
        EXPECT_EQ(rivi.left(12), (Kentat[i] + QString(12, QLatin1Char('.'))).left(12));
        EXPECT_EQ(rivi.mid(12, 1), " ");
        EXPECT_EQ(rivi.mid(13), arvot[i]) << rivi.toStdString();
        EXPECT_FALSE(toimet(RecordedOp::Text)[3 + i].font.bold);
    }
    // The grid still stands on the row printed.
    EXPECT_EQ(f.datHakutulos->Recordset()(QStringLiteral("Numero")).Value().toStringOr(), "2");
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("hakutulos_yksi_rivi"));
}

TEST_F(Hakutulos, RowsSideBySidePrintsLandscapePagesOfNRowsAtKTimesWidthOverNPlusOne)
{
    lisaaRivit(7);
    frmKoHakutulos& f = ikkuna();
    // The answer is queued before the menu is chosen, since the box is asked for while choose()
    // runs.
    forms::seams::expectInput(QStringLiteral("Montako riviä paperille"), QStringLiteral("3"));
    f.mnuRivitVierekkain->choose();

    const auto laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    // The box offers 4 but the answer is 3, so the page count below also shows that the typed
    // number was used and not the default.
    EXPECT_EQ(laatikot[0].defaultText, "4");
    ASSERT_EQ(p().jobs().size(), 1u);
    // Seven rows at three to a page make pages of 3, 3 and 1 rows.
    ASSERT_EQ(p().jobs()[0].pages, 3);
    const QList<QSizeF> koot = pdfapu::sivukoot(p().lastOutputFile());
    ASSERT_EQ(koot.size(), 3);
    for (const QSizeF& koko : koot)
        EXPECT_GT(koko.width(), koko.height()) << "landscape";

    // The page width in centimetres, measured as the print did.
    p().setOrientation(printer::vbPRORLandscape);
    p().setScaleMode(printer::vbCentimeters);
    const double leveys = p().ScaleWidth();
    // Counts rows over all the pages, so the numbers must go on from one page to the next: page 2
    // starts with row 4 and page 3 holds row 7.
    int rivi = 0;
    for (int sivu = 1; sivu <= 3; ++sivu) {
        const auto t = tekstitSivulla(sivu);
        const int riveja = sivu < 3 ? 3 : 1;
        // The field names are repeated on each page as its first column. A full page has 4 * (1 +
        // 3) = 16 texts and the last one 4 * (1 + 1) = 8.
        ASSERT_EQ(int(t.size()), Kentat.size() * (1 + riveja)) << "page " << sivu;
        for (int i = 0; i < Kentat.size(); ++i) {
            EXPECT_EQ(t[i].text, Kentat[i]);
            EXPECT_DOUBLE_EQ(t[i].x, 0.0);
            EXPECT_EQ(t[i].font.name, "Times New Roman");
            EXPECT_EQ(t[i].font.size, 10);
        }
        EXPECT_DOUBLE_EQ(t[0].y, 0.0) << "from the top of the page";
        for (int k = 1; k <= riveja; ++k) {
            ++rivi;
            // Texts are recorded column by column: the four names first, then the four values of
            // each row. Row k of the page therefore starts at index 4 * k.
            const auto& numero = t[Kentat.size() * k];
            EXPECT_EQ(numero.text, QString::number(rivi));
            // The divisor is the three rows asked for plus the column of names, not the number of
            // fields, which happens to be 4 as well. The last page keeps the same column width
            // although it holds a single row.
            EXPECT_NEAR(numero.x, k * leveys / 4, 1e-9);
            EXPECT_DOUBLE_EQ(numero.y, 0.0);
            EXPECT_EQ(t[Kentat.size() * k + 1].text, QStringLiteral("Asiakas %1 Oy").arg(rivi));
            EXPECT_DOUBLE_EQ(t[Kentat.size() * k + 1].y, t[1].y) << "one line per field, beside its name";
        }
    }
    EXPECT_EQ(rivi, 7);
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("hakutulos_vierekkain"));
}

TEST_F(Hakutulos, RowsSideBySidePrintsNothingWithoutAWholeNumberAboveZero)
{
    lisaaRivit(2);
    frmKoHakutulos& f = ikkuna();
    // An empty answer, zero, a negative number, a word and a decimal number. Each round queues its
    // own answer because the box is asked for again at every choice.
    for (const char* vastaus : {"", "0", "-2", "kolme", "2,5"}) {
        forms::seams::expectInput(QStringLiteral("Montako riviä paperille"), QString::fromLatin1(vastaus));
        f.mnuRivitVierekkain->choose();
    }
    EXPECT_TRUE(p().jobs().empty());
    // A refused answer is not an error either: nothing reaches the error reports.
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Hakutulos, AllRowsOnPaperMakesOneJobPerRowAfterYes)
{
    lisaaRivit(3);
    frmKoHakutulos& f = ikkuna();
    forms::seams::expectMessage(QStringLiteral("Tulostetaan kaikki rivit paperille, yksi rivi per A4"), forms::vbNo);
    f.mnuKaikkiRivit->choose();
    // Checked between the two questions, so that a job printed after No is not mistaken for one
    // printed after Yes.
    EXPECT_TRUE(p().jobs().empty());

    forms::seams::expectMessage(QStringLiteral("Tulostetaan kaikki rivit paperille, yksi rivi per A4"), forms::vbYes);
    f.mnuKaikkiRivit->choose();
    // The boxes of the whole test are kept in the list, so the last one is the question answered
    // with Yes.
    const auto laatikko = forms::seams::shownBoxes().back();
    EXPECT_EQ(laatikko.title, "KORTTEINA PAPERILLE");
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo);
    ASSERT_EQ(p().jobs().size(), 3u);
    for (const auto& job : p().jobs())
        EXPECT_EQ(job.pages, 1);
    QStringList nimet;
    // Only the Nimi line starts like this, since "Toimitusnimi" begins with other letters. Cutting
    // 13 characters drops the padded name and the blank, which leaves the value.
    for (const QString& t : tekstit())
        if (t.startsWith(QLatin1String("Nimi")))
            nimet << t.mid(13);
    EXPECT_EQ(nimet, (QStringList{"Asiakas 1 Oy", "Asiakas 2 Oy", "Asiakas 3 Oy"}));
    EXPECT_EQ(printerDialogs(), 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Hakutulos, TheListOnPaperHasTheCaptionAsTitleInEightPointType)
{
    lisaaRivit(3);
    frmKoHakutulos& f = ikkuna();
    f.mnuPaperille->choose();
    ASSERT_TRUE(raportit.isEmpty());
    ASSERT_EQ(p().jobs().size(), 1u);
    const QStringList t = tekstit();
    EXPECT_TRUE(t.contains(QStringLiteral("Hakutulos")));
    // Without this flag the type size check would pass unnoticed if the row were never printed.
    bool rivi = false;
    for (const auto& op : toimet(RecordedOp::Text))
        if (op.text == QLatin1String("Asiakas 2 Oy")) {
            rivi = true;
            EXPECT_EQ(op.font.size, 8);
        }
    EXPECT_TRUE(rivi);
    pdfapu::tallennaKatsottavaksi(p().lastOutputFile(), QStringLiteral("hakutulos_lista"));
}

TEST_F(Hakutulos, BothClipboardFormsCopyEveryRow)
{
    lisaaRivit(2);
    frmKoHakutulos& f = ikkuna();
    f.mnuLeikepoydalleLista->choose();
    // One line per row, with tabs between the fields and a line end after the last row too. The
    // decimal sign is a comma, and a whole number has no decimals.
    EXPECT_EQ(forms::clipboardGetText(), "1\tAsiakas 1 Oy\tVarasto 1\t1,5\r\n"
                                         "2\tAsiakas 2 Oy\tVarasto 2\t3\r\n");
    f.mnuLeikepoydalleKortit->choose();
    // The same rows turned on their side: one line per field, led by the field name, with one
    // column per row.
    EXPECT_EQ(forms::clipboardGetText(), "Numero\t1\t2\r\n"
                                         "Nimi\tAsiakas 1 Oy\tAsiakas 2 Oy\r\n"
                                         "Toimitusnimi\tVarasto 1\tVarasto 2\r\n"
                                         "Alennus\t1,5\t3\r\n");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Hakutulos, ChoosingHandsTheCurrentRowToTheSearchingWindowAndKeepsTheWidthsInTheCompanyFolder)
{
    lisaaRivit(3);
    // The context also names the file the column widths are saved in, which is opened at the end
    // of the test.
    HakuKonteksti = QStringLiteral("asiakas");
    QString valittu;
    // The hook gets the set standing on the chosen row, so it reads the field straight from it
    // without searching.
    HakutulosValittu.aseta([&](const jet::Recordset& osuma) { valittu = osuma(QStringLiteral("Nimi")).Value().toStringOr(); });
    frmKoHakutulos& f = ikkuna();
    // A width unlikely to turn up by itself, so finding its digits in the saved file shows that
    // this column was written.
    f.grdHakutulos->Columns(1).setWidth(2345);
    f.datHakutulos->Recordset().MoveLast();
    f.cmdValitse->press();
    EXPECT_EQ(valittu, "Asiakas 3 Oy");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKoHakutulos")), nullptr) << "the window closes";
    QFile leveydet(yritysKansio() + QStringLiteral("asiakas"));
    ASSERT_TRUE(leveydet.open(QIODevice::ReadOnly)) << "the width file of the context, in the company folder";
    EXPECT_TRUE(leveydet.readAll().contains("2345"));
}

TEST_F(Hakutulos, ChoosingWithoutACurrentRowAsksForARowFirstWithTheErrorText)
{
    lisaaRivit(1);
    HakuKonteksti = QStringLiteral("asiakas");
    int kutsuja = 0;
    HakutulosValittu.aseta([&](const jet::Recordset&) { ++kutsuja; });
    frmKoHakutulos& f = ikkuna();
    // There is one row only, so this step goes past the end and leaves the set without a current
    // row.
    f.datHakutulos->Recordset().MoveNext();
    // The expected text is only the start of the prompt. The error text that follows in brackets
    // is checked by its ends and length below.
    forms::seams::expectMessage(QStringLiteral("Valitse ensin rivi\n("));
    f.mnuValitse->choose();
    EXPECT_EQ(kutsuja, 0);
    const auto laatikko = forms::seams::shownBoxes().back();
    EXPECT_TRUE(laatikko.prompt.startsWith(QStringLiteral("Valitse ensin rivi\n("))) << laatikko.prompt.toStdString();
    EXPECT_TRUE(laatikko.prompt.endsWith(QLatin1Char(')')));
    // Longer than the same prompt with empty brackets, so there is some text between them,
    // whatever its wording.
    EXPECT_GT(laatikko.prompt.size(), QStringLiteral("Valitse ensin rivi\n()").size()) << "the error text inside";
    EXPECT_NE(forms::findForm(QStringLiteral("frmKoHakutulos")), nullptr) << "the window stays";
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Hakutulos, CancelClosesThePaymentSeriesFirstOnlyWhenRecordingPayments)
{
    lisaaRivit(1);
    int lopetettu = 0;
    LopetaAiemminKirjatut.aseta([&] { ++lopetettu; });
    struct Tapaus {
        const char* konteksti;
        int lopetuksia;
    };
    // Only the exact context counts. "kirjaa suoritus+" differs by its last character, so a
    // comparison by the beginning of the text would fail here.
    for (const Tapaus& tapaus : {Tapaus{"kirjaa suoritus", 1}, Tapaus{"kirjaa suoritus+", 0},
                                 Tapaus{"avoimet laskut", 0}, Tapaus{"asiakas", 0}}) {
        lopetettu = 0;
        HakuKonteksti = QString::fromUtf8(tapaus.konteksti);
        // Opened anew in each round, because the cancel of the round before hid the window.
        frmKoHakutulos& f = ikkuna();
        f.cmdPeruuta->press();
        EXPECT_EQ(lopetettu, tapaus.lopetuksia) << tapaus.konteksti;
        EXPECT_FALSE(f.visible()) << tapaus.konteksti;
    }
    frmKoHakutulos& f = ikkuna();
    // The one context in which cancel does call the hook, so the zero below is due to the menu and
    // not to the context.
    HakuKonteksti = QStringLiteral("kirjaa suoritus");
    lopetettu = 0;
    f.mnuSulje->choose();
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(lopetettu, 0) << "Sulje only hides";
}

TEST_F(Hakutulos, TheHiddenMenusStayHiddenAndTheAddressListEndsInTheReporter)
{
    lisaaRivit(1);
    frmKoHakutulos& f = ikkuna();
    EXPECT_TRUE(f.mnuTiedosto->visible());
    EXPECT_TRUE(f.mnuTulosta->visible());
    EXPECT_FALSE(f.mnuMuokkaa->visible());
    EXPECT_FALSE(f.mnuTiedosto2->visible());
    EXPECT_FALSE(f.mnuTulosta2->visible());
    EXPECT_EQ(f.mnuOsoitteistoRuudulle->caption(), "&Ruudulle");
    EXPECT_EQ(f.mnuOsoitteisto->caption(), "&Osoitteisto");
    // This choice has no printout or list to show: it ends as one error report that carries number
    // 114, the window and the routine.
    f.mnuOsoitteistoRuudulle->choose();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "114|frmKoHakutulos|mnuOsoitteistoRuudulle_Click");
    EXPECT_TRUE(p().jobs().empty());
}

TEST_F(Hakutulos, CellsAreEditableButRowsAreNeitherAddedNorDeletedAndAHiddenColumnKeepsItsWidth)
{
    lisaaRivit(2);
    frmKoHakutulos& f = ikkuna();
    EXPECT_TRUE(f.grdHakutulos->allowUpdate());
    EXPECT_FALSE(f.grdHakutulos->allowAddNew());
    EXPECT_FALSE(f.grdHakutulos->allowDelete());

    // An edited cell changes the searched table's row.
    f.grdHakutulos->setRow(1);
    // Rows and columns count from 0, so this is the Nimi cell of the second row, the one with
    // Numero 2.
    f.grdHakutulos->setCol(1);
    f.grdHakutulos->setText(QStringLiteral("Muutettu Oy"));
    f.grdHakutulos->Update();
    // Read through a set of its own from the table, so the change must have got past the grid and
    // its set.
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = 2"));
    EXPECT_EQ(rs(0).Value().toStringOr(), "Muutettu Oy");

    f.grdHakutulos->Columns(2).setVisible(false);
    int peru = 0;
    // The event is called directly. Its second argument is passed by reference and comes back
    // non-zero when the resize is refused, so it is set to 0 again before the next call.
    f.grdHakutulos->ColResize(2, peru);
    EXPECT_NE(peru, 0) << "a hidden column is not resized";
    peru = 0;
    f.grdHakutulos->ColResize(1, peru);
    EXPECT_EQ(peru, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Hakutulos, ResizeKeepsTheGridPanelAtItsTopAndStretchesItOverTheRest)
{
    lisaaRivit(5);
    frmKoHakutulos& f = ikkuna();
    // Taken before the window is resized, as the panel must keep this top while its width and
    // height follow the window.
    const int yla = f.SSPanel1->top();
    f.move(0, 0, 12000, 7000);
    EXPECT_EQ(f.SSPanel1->top(), yla);
    EXPECT_EQ(f.SSPanel1->width(), f.scaleWidth());
    EXPECT_EQ(f.SSPanel1->top() + f.SSPanel1->height(), f.scaleHeight());
    EXPECT_EQ(f.grdHakutulos->height(), f.SSPanel1->height());
    // KOLVEK_KUVAT keeps the picture for a look; a fixed folder would not
    // exist on another machine.
    const QString kansio = qEnvironmentVariable("KOLVEK_KUVAT", tilapaisKansio());
    EXPECT_TRUE(forms::seams::screenshot(&f, QDir(kansio).filePath(QStringLiteral("hakutulos.png"))));
}

} // namespace
