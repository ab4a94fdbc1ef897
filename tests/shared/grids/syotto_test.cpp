/*
 * Checks the typing aids of a data grid: the ditto mark that copies the cell above, the check of
 * typed numbers and dates, and scrolling to a column. A small form binds a grid to a Data control
 * and runs one of two ditto routines from the grid's BeforeColUpdate event. The tests type through
 * SendKeys, write the row and read the table back over a second connection. The order matters: the
 * control is given its database and refreshed before the form is shown, and keys are sent only
 * after that.
 */
#include "shared/grids/syotto.h"

#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "support/ohjelmatesti.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// A row window as the registers have one: a grid bound to a Data control,
// the ditto entry in its BeforeColUpdate.
class frmRivit : public forms::Form {
public:
    forms::DataControl* datRivit;
    forms::DataGrid* grdRivit;
    // Chooses the ditto routine: true reads the row above from the grid as shown, false from the
    // record set.
    bool ruudukosta = false;

    frmRivit() : Form(QStringLiteral("frmRivit"))
    {
        setClientSize(7200, 3000);
        datRivit = new forms::DataControl(this, QStringLiteral("datRivit"));
        datRivit->move(0, 2700, 2400, 300);
        grdRivit = new forms::DataGrid(this, QStringLiteral("grdRivit"));
        grdRivit->move(0, 0, 7200, 2600);
        grdRivit->setDataSource(datRivit);
        grdRivit->setAllowAddNew(true);
        // The flag is read when the event fires, not when the handler is attached, so a test can
        // set it after the form has been constructed.
        grdRivit->BeforeColUpdate += [this](int, const vb::Variant&, int&) {
            if (ruudukosta)
                se_GridPisteellaKopiointi2(*grdRivit, datRivit);
            else
                se_TrueGridPisteellaKopiointi(*grdRivit, *datRivit);
        };
    }
};

class SyottoTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        tietokanta = yritysKansio() + QStringLiteral("rivit.zup");
        db = jet::CreateDatabase(tietokanta, QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        db.Execute(QStringLiteral("CREATE TABLE Rivit (Tuote TEXT(30), Maara DOUBLE, Kpl LONG, Pvm DATETIME)"));
        lisaa(QStringLiteral("Ruuvi"), 2.5);
        lisaa(QStringLiteral("Mutteri"), 4.0);
        lisaa(QStringLiteral("Aluslevy"), vb::Variant::Null());
    }
    void TearDown() override
    {
        // One test pins the clock; resetting it here keeps that day from reaching the next test.
        vb::resetClock();
        db.Close();
        OhjelmaTesti::TearDown();
    }
    void lisaa(const vb::Variant& tuote, const vb::Variant& maara)
    {
        // Kpl and Pvm are not given, so they stay Null in the rows made here.
        db.Execute(QStringLiteral("INSERT INTO Rivit (Tuote, Maara) VALUES (?, ?)"), {tuote, maara});
    }
    frmRivit& avaa(bool ruudukosta)
    {
        frmRivit& f = forms::get<frmRivit>();
        f.ruudukosta = ruudukosta;
        f.datRivit->setDatabaseName(tietokanta);
        f.datRivit->setRecordSource(QStringLiteral("Rivit"));
        // Refresh comes after both the database name and the record source are set, since it opens
        // the rows from them.
        f.datRivit->Refresh();
        f.Show();
        // Lets the window handle its pending events before a test types into the grid.
        QApplication::processEvents();
        return f;
    }
    // The rows as another connection reads them: "Tuote|Maara".
    QStringList taulu()
    {
        jet::Database toinen = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = toinen.OpenRecordset(QStringLiteral("SELECT Tuote, Maara FROM Rivit"), jet::dbOpenSnapshot);
        QStringList rivit;
        while (!rs.Eof()) {
            rivit << rs(0).Value().toStringOr(QStringLiteral("Null")) + QLatin1Char('|')
                         + rs(1).Value().toStringOr(QStringLiteral("Null"));
            rs.MoveNext();
        }
        return rivit;
    }
    // Types into the cell and writes the row.
    static void kirjoita(forms::DataGrid& g, int rivi, int sarake, const QString& teksti)
    {
        // Keys go to whatever has the focus, so the grid takes it before the cell is chosen and
        // the text sent.
        g.setFocus();
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        // Without this the row might still be only in the grid, and taulu(), reading over another
        // connection, would not see it.
        g.Update();
    }

    QString tietokanta;
    jet::Database db;
};

// One ditto case: the cell, the text typed into it and the whole table expected afterwards, so a
// change to a neighbouring row fails the case too.
struct Toisto {
    const char* kuvaus;
    int rivi;
    int sarake;
    const char* kirjoitettu;
    QStringList odotus;
};

const QList<Toisto>& toistot()
{
    // In the case ".5" at row 1, column 1, the 5 is ignored and 2,5 comes from the row above. With
    // "x." the first character is no ditto mark, so the text is stored as typed. In the first row
    // there is nothing to copy and the cell becomes an empty string, not Null.
    static const QList<Toisto> t = {
        {"the first row has no row above", 0, 0, ".", {"|2,5", "Mutteri|4", "Aluslevy|Null"}},
        {"a comma copies the row above", 1, 0, ",", {"Ruuvi|2,5", "Ruuvi|4", "Aluslevy|Null"}},
        {"only the first character counts", 1, 1, ".5", {"Ruuvi|2,5", "Mutteri|2,5", "Aluslevy|Null"}},
        {"the last row copies the one above it", 2, 1, ".", {"Ruuvi|2,5", "Mutteri|4", "Aluslevy|4"}},
        {"the new row copies the last row", 3, 0, ".",
         {"Ruuvi|2,5", "Mutteri|4", "Aluslevy|Null", "Aluslevy|Null"}},
        {"other text stays", 1, 0, "x.", {"Ruuvi|2,5", "x.|4", "Aluslevy|Null"}},
    };
    return t;
}

} // namespace

TEST_F(SyottoTesti, DittoFromTheRecordSetAndFromTheGridGiveTheRowAbove)
{
    for (const bool ruudukosta : {false, true}) {
        for (const Toisto& t : toistot()) {
            SCOPED_TRACE(std::string(t.kuvaus) + (ruudukosta ? " (grid)" : " (record set)"));
            // The previous case has changed the rows, so the three starting rows are made again
            // before the form is opened.
            db.Execute(QStringLiteral("DELETE * FROM Rivit"));
            lisaa(QStringLiteral("Ruuvi"), 2.5);
            lisaa(QStringLiteral("Mutteri"), 4.0);
            lisaa(QStringLiteral("Aluslevy"), vb::Variant::Null());
            frmRivit& f = avaa(ruudukosta);
            kirjoita(*f.grdRivit, t.rivi, t.sarake, QString::fromUtf8(t.kirjoitettu));
            EXPECT_EQ(taulu(), t.odotus);
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(SyottoTesti, DittoFromTheGridGivesNothingInTheTopRowShownEvenWhenRowsAreScrolledAway)
{
    // Thirty more rows make 33, enough for the grid to be scrolled.
    for (int i = 0; i < 30; ++i)
        lisaa(QStringLiteral("Lisä %1").arg(i), double(i));
    frmRivit& f = avaa(true);
    forms::DataGrid& g = *f.grdRivit;
    // Ruuvi is now scrolled out and Mutteri is the top row shown. Grid row 0 therefore means
    // Mutteri, and its ditto gives an empty text although Ruuvi comes before it in the table.
    g.setTopRow(1);
    ASSERT_EQ(g.topRow(), 1);
    kirjoita(g, 0, 0, QStringLiteral("."));
    EXPECT_EQ(taulu().mid(0, 3), QStringList({"Ruuvi|2,5", "|4", "Aluslevy|Null"}));
}

TEST_F(SyottoTesti, DittoInAnEmptyTableLeavesTheCellEmpty)
{
    db.Execute(QStringLiteral("DELETE * FROM Rivit"));
    frmRivit& f = avaa(false);
    kirjoita(*f.grdRivit, 0, 0, QStringLiteral("."));
    // The 7 gives the new row a value of its own; the stored "|7" shows that the ditto left Tuote
    // an empty string and not a full stop.
    f.grdRivit->setCol(1);
    forms::SendKeys(QStringLiteral("7{ENTER}"), true);
    f.grdRivit->Update();
    EXPECT_EQ(taulu(), QStringList({"|7"}));
}

TEST_F(SyottoTesti, TheInputCheckTellsOfEachFaultyColumnAndStoresTheNumbersItRead)
{
    // The date message offers 1.2.2024 as its example, which is the day pinned here; with the real
    // clock the expected text would not be fixed.
    vb::setNow(vb::CDate(QStringLiteral("1.2.2024")));
    frmRivit& f = avaa(false);
    forms::DataGrid& g = *f.grdRivit;
    g.setRow(0);

    struct Tapaus {
        QString maara, kpl, pvm;
        QStringList viestit;
        QString maaraJalkeen, kplJalkeen;
    };
    // Maara takes a comma or a full stop and "1.5" is put back as "1,5". Kpl takes a minus sign
    // but no decimals, so "1,5" is refused there. 31.2.2024 is refused because February has no
    // such day. Empty cells pass, and a refused text stays in its cell as typed.
    const QList<Tapaus> tapaukset = {
        {"1,5", "-5", "2.3.2024", {}, "1,5", "-5"},
        {"1.5", "12", "", {}, "1,5", "12"},
        {"1,5", "12a", "", {"Kentässä Kpl saa olla vain numeroita"}, "1,5", "12a"},
        {"1;5", "3", "31.2.2024",
         {"Kentässä Maara saa olla vain numeroita ja , tai .",
          "Kentän Pvm pitää olla päivämäärämuodossa esim. 1.2.2024"},
         "1;5", "3"},
        {"", "1,5", "", {"Kentässä Kpl saa olla vain numeroita"}, "", "1,5"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE((t.maara + " " + t.kpl + " " + t.pvm).toStdString());
        g.Columns(1).setText(t.maara);
        g.Columns(2).setText(t.kpl);
        g.Columns(3).setText(t.pvm);
        for (const QString& viesti : t.viestit)
            forms::seams::expectMessage(viesti, forms::vbOK);
        // The result is true exactly when the case expects a message. With two faults, one call
        // shows both boxes, in column order.
        EXPECT_EQ(fe_GridOnkoSyoteViallinen(g, *f.datRivit), !t.viestit.isEmpty());
        EXPECT_EQ(g.Columns(1).text(), t.maaraJalkeen);
        EXPECT_EQ(g.Columns(2).text(), t.kplJalkeen);
        g.Refresh();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(SyottoTesti, ScrollingToAColumnKeepsEveryColumnsVisibility)
{
    frmRivit& f = avaa(false);
    forms::DataGrid& g = *f.grdRivit;
    // The grid is 2400 wide and a column 1800, so two columns do not fit whole and the scroll
    // position decides what is seen.
    g.move(0, 0, 2400, 2600);
    for (int i = 0; i < 4; ++i)
        g.Columns(i).setWidth(1800);
    g.Columns(1).setVisible(false);
    // Starting from column 3 makes the call scroll back to column 2, past which lies the hidden
    // column 1.
    g.setLeftCol(3);
    QApplication::processEvents();
    se_KelaaKentta(g, 2);
    // Column 2 stands first in view.
    EXPECT_EQ(g.columnLeft(2), g.leftMargin());
    EXPECT_FALSE(g.Columns(1).visible());
    EXPECT_TRUE(g.Columns(2).visible());
    EXPECT_TRUE(raportit.isEmpty());
}
