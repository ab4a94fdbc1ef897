// The payment-term table of the customer card file: its grid, its place at
// every activation, "&OK" storing the edit of the row, and its reports.

#include "registers/rewrite/frmMaksuehdot.h"

#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/rewrite/hinnoittelu.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"

#include "../modes/kortistotilatesti.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Runs the payment-term dialog against a customer card file opened afresh for each test. A test
// hands its steps to avaa, which installs them as the modal driver and opens the dialog from the
// row view; the steps close the form themselves, with "&OK" or Hide. What was stored is then read
// from the card file at polku, apart from the dialog's own recordset, while raportit holds the
// error reports raised on the way.
class Maksuehtotaulu : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the two hooks, and only then the card file is opened.
        // A fatal failure of the assertion here makes GoogleTest skip the test body, so no test
        // runs without its register.
        KortistotilaTesti::SetUp();
        se_KytkeRivitoiminnot();
        se_KytkeHinnoittelu();
        polku = kortisto(QStringLiteral("asiakas"), 2);
        ASSERT_TRUE(KaynnistaAsiakaskortisto(polku, 0));
    }

    void TearDown() override
    {
        // The driver left by avaa holds references to that call's finished locals, so it is
        // removed before the base class tears down.
        forms::seams::clearModalDriver(QStringLiteral("frmMaksuehdot"));
        KortistotilaTesti::TearDown();
    }

    // The row view's "&Maksuehdot..." with the driver doing its part.
    void avaa(std::function<void(frmMaksuehdot&)> tehtava)
    {
        // The checks inside the steps run only if the dialog opens. Without this flag a dialog
        // that never appeared would let the test pass unchecked.
        bool nahty = false;
        forms::seams::setModalDriver(QStringLiteral("frmMaksuehdot"), [&](forms::Form& f) {
            nahty = true;
            tehtava(static_cast<frmMaksuehdot&>(f));
        });
        RivitilaMaksuehdot();
        EXPECT_TRUE(nahty);
    }

    // Each row comes as its fields joined by a bar, for example "1|14 vrk netto".
    QStringList ehdot() const { return rivit(polku, QStringLiteral("Maksuehdot")); }

    // Keys typed into the cell of the row and column, the edit left pending.
    static void kirjoita(forms::DataGrid& g, int rivi, int sarake, const QString& nappaimet)
    {
        // The window's activation is handled first, as before anyone types.
        QApplication::processEvents();
        // The keys go to whatever has the focus, so the grid takes it first and the current cell
        // is set before anything is sent.
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(nappaimet, true);
        QApplication::processEvents();
    }

    QString polku;
};

TEST_F(Maksuehtotaulu, TheGridShowsTheTermsOfTheCardFileWithTheLabelsAndNoCancel)
{
    avaa([&](frmMaksuehdot& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Maksuehdot"));
        forms::DataGrid& g = *d.grdMaksuehdot;
        ASSERT_EQ(g.columnCount(), 2);
        EXPECT_EQ(g.Columns(0).dataField(), QStringLiteral("Koodi"));
        EXPECT_EQ(g.Columns(1).dataField(), QStringLiteral("Teksti"));
        EXPECT_EQ(g.Columns(0).width(), 500);
        EXPECT_EQ(g.Columns(1).width(), 3900);
        EXPECT_EQ(d.datMaksuehdot->databaseName(), polku);
        EXPECT_EQ(d.datMaksuehdot->Recordset().RecordCount(), 4);
        EXPECT_TRUE(g.allowAddNew());
        EXPECT_TRUE(g.allowUpdate());
        EXPECT_TRUE(g.allowDelete());
        EXPECT_EQ(d.lblEsimerkki->caption(), QStringLiteral("Esimerkki: 7 vrk netto"));
        EXPECT_EQ(d.lblVastaraha->caption(), QStringLiteral("7 vrk netto#    tulostaa vastarahassa"));
        EXPECT_EQ(d.cmdOK->caption(), QStringLiteral("&OK"));
        // A null result is the expected one: the form has no child of this name, hence no way to
        // cancel.
        EXPECT_EQ(d.findChild<forms::CommandButton*>(QStringLiteral("cmdPeruuta")), nullptr);
        kuva(&d, QStringLiteral("frmMaksuehdot"));
        d.cmdOK->press();
        EXPECT_FALSE(d.isVisible());
    });
    // "&OK" without an edit leaves the four terms as they were.
    EXPECT_EQ(ehdot(), (QStringList{"1|14 vrk netto", "2|7 vrk netto", "3|30 vrk netto", "4|7 vrk -2%, 14 vrk netto"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Maksuehtotaulu, EveryActivationPutsTheCurrentCellOnTheFirstRowAndColumn)
{
    avaa([&](frmMaksuehdot& d) {
        EXPECT_EQ(d.grdMaksuehdot->bookmark(), d.grdMaksuehdot->rowBookmark(0));
        EXPECT_EQ(d.grdMaksuehdot->col(), 0);
        d.grdMaksuehdot->setCol(1);
        // The column is already 1 and the recordset now stands on the last term, so the next
        // activation has both a row and a column to put back.
        d.datMaksuehdot->Recordset().MoveLast();
        d.cmdOK->press();
    });
    // The form is still loaded after "&OK", with its recordset on code 4. This shows that the
    // return to code 1 comes from the next opening and not from the closing.
    frmMaksuehdot& d = forms::get<frmMaksuehdot>();
    EXPECT_EQ(vb::CStr(d.datMaksuehdot->Recordset()(QStringLiteral("Koodi")).Value()), QStringLiteral("4"));
    avaa([&](frmMaksuehdot& f) {
        EXPECT_EQ(vb::CStr(f.datMaksuehdot->Recordset()(QStringLiteral("Koodi")).Value()), QStringLiteral("1"));
        EXPECT_EQ(f.grdMaksuehdot->col(), 0);
        f.cmdOK->press();
    });
}

// "&OK" stores the edit still in the grid: a new term and a changed one.
TEST_F(Maksuehtotaulu, OkStoresTheTermBeingTyped)
{
    avaa([&](frmMaksuehdot& d) {
        forms::DataGrid& g = *d.grdMaksuehdot;
        // Rows count from zero, so with four terms row 4 is the empty one for adding. {RIGHT}
        // leaves the code cell, and the text that follows stays pending in column 1.
        kirjoita(g, 4, 0, QStringLiteral("5{RIGHT}"));
        g.setCol(1);
        forms::SendKeys(QStringLiteral("21 vrk netto"), true);
        // Nothing of the new row is written before "&OK".
        EXPECT_EQ(ehdot().size(), 4);
        d.cmdOK->press();
    });
    EXPECT_EQ(ehdot().size(), 5);
    EXPECT_EQ(ehdot().last(), QStringLiteral("5|21 vrk netto"));
    avaa([&](frmMaksuehdot& d) {
        // Row 1, column 1 is the text of the second term, so "2|7 vrk netto" becomes "2|käteinen"
        // and the code stays.
        kirjoita(*d.grdMaksuehdot, 1, 1, QStringLiteral("käteinen"));
        d.cmdOK->press();
    });
    EXPECT_EQ(ehdot().at(1), QStringLiteral("2|käteinen"));
    EXPECT_TRUE(raportit.isEmpty());
}

// Kept loaded, the window reads the table again at each opening: another
// workstation's term shows.
TEST_F(Maksuehtotaulu, TheTableIsReadAgainAtEachOpening)
{
    avaa([](frmMaksuehdot& d) { d.cmdOK->press(); });
    // The row goes in through a connection of its own, behind the back of the loaded form, whose
    // first opening is already over.
    jet::Database db = jet::OpenDatabase(polku);
    db.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('9', 'käteinen')"));
    db.Close();
    avaa([](frmMaksuehdot& d) {
        EXPECT_EQ(d.datMaksuehdot->Recordset().RecordCount(), 5);
        d.cmdOK->press();
    });
}

TEST_F(Maksuehtotaulu, ACardFileWithoutTheTableIsReportedAtTheOpening)
{
    jet::Database db = jet::OpenDatabase(polku);
    db.Execute(QStringLiteral("DROP TABLE Maksuehdot"));
    db.Close();
    // The driver runs even though the load failed, so avaa still sees the dialog. Hide ends it
    // without going through "&OK".
    avaa([](frmMaksuehdot& d) { d.Hide(); });
    ASSERT_FALSE(raportit.isEmpty());
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("122|frmMaksuehdot|Form_Load"));
}

} // namespace
