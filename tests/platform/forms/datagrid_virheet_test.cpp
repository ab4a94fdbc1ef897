// A row a bound grid writes on its own when the user leaves it, refused by
// the table (a number text that is no number, a text past its column): the
// Data control's Error event, by default the error's text in a box; nothing
// is written, the row stays pending with the typed text until corrected or
// cancelled (Esc), and no error goes unhandled.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QToolButton>
#include <functional>

namespace {

// The main window that frmHinnat, an MDI child, opens in; avaa() shows it first.
class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmPaa")) {}
};

// A list window in the main window, as the program's registers are.
class frmHinnat : public forms::Form {
public:
    forms::DataGrid* grdHinta;
    forms::DataControl* datHinta;
    // Gives the focus somewhere to go when a test leaves the grid without changing the row.
    forms::TextBox* txtHaku;

    frmHinnat() : Form(QStringLiteral("frmHinnat"))
    {
        setMdiChild(true);
        setClientSize(6000, 3000);
        grdHinta = new forms::DataGrid(this, "grdHinta");
        grdHinta->move(0, 0, 6000, 2400);
        datHinta = new forms::DataControl(this, "datHinta");
        datHinta->move(0, 2500, 2400, 300);
        txtHaku = new forms::TextBox(this, "txtHaku");
        txtHaku->move(2500, 2500, 2400, 300);
        grdHinta->setDataSource(datHinta);
    }
};

class RuudukonVirheet : public testtuki::LomakeTesti {
protected:
    QString tietokanta;

    void SetUp() override
    {
        LomakeTesti::SetUp();
        tietokanta = yritysKansio() + "hinnat.zup";
        jet::Database db = jet::CreateDatabase(tietokanta, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        // The two columns set up the two refusals: "ABCDEFG" has seven characters against the five
        // of Koodi, and "1-2" cannot be turned into a DOUBLE for Hinta.
        db.Execute("CREATE TABLE Hinnat (Koodi TEXT (5), Hinta DOUBLE)");
        db.Execute("INSERT INTO Hinnat VALUES ('A1', 12.5)");
        db.Execute("INSERT INTO Hinnat VALUES ('B2', 3)");
        db.Close();
    }

    void TearDown() override
    {
        forms::seams::reset();
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    // Reads through a fresh connection, so a row pending in the grid is not seen.
    QStringList taulu()
    {
        jet::Database db = jet::OpenDatabase(tietokanta);
        jet::Recordset rs = db.OpenRecordset("SELECT * FROM Hinnat", jet::dbOpenSnapshot);
        QStringList rivit;
        while (!rs.Eof()) {
            rivit << rs("Koodi").Value().toStringOr("Null") + u'|' + rs("Hinta").Value().toStringOr("Null");
            rs.MoveNext();
        }
        return rivit;
    }

    frmHinnat& avaa()
    {
        forms::get<frmPaa>().Show();
        frmHinnat& f = forms::get<frmHinnat>();
        f.datHinta->setDatabaseName(tietokanta);
        f.datHinta->setRecordSource("Hinnat");
        f.datHinta->Refresh();
        f.Show();
        QApplication::processEvents();
        return f;
    }

    // Types the text into the first row's cell and stores the cell: the
    // row is pending, not yet written.
    static void kirjoita(frmHinnat& f, int sarake, const QString& teksti)
    {
        f.grdHinta->setFocus();
        f.grdHinta->setRow(0);
        f.grdHinta->setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        ASSERT_TRUE(f.grdHinta->dataChanged());
    }
};

// One refused value: the column it is typed in, the text, and the error number and message the
// refusal must give.
struct Arvo {
    const char* kuvaus;
    int sarake;
    const char* teksti;
    int virhe;
    const char* viesti;
};

const Arvo arvot[] = {
    {"a number text that is no number", 1, "1-2", 13, "Tyypit eivät täsmää"},
    {"a text past its column", 0, "ABCDEFG", 3163,
     "Kenttä on liian pieni annetulle tiedolle. Kokeile lisätä tai liittää vähemmän."},
};

// The ways of leaving a pending row: to the next row, to another control, or by closing the form.
enum class Poistuminen { Alas, Kohdistus, Sulku };

struct Tapa {
    const char* kuvaus;
    Poistuminen tapa;
};

const Tapa tavat[] = {
    {"key Down", Poistuminen::Alas},
    {"focus moved away", Poistuminen::Kohdistus},
    {"form closed", Poistuminen::Sulku},
};

// Runs each refused value through each way of leaving, 2 x 3 = 6 rounds, and expects the same
// outcome: one Error event, one box and an unchanged table.
TEST_F(RuudukonVirheet, ARefusedRowIsToldInABoxAndStaysPendingUnwritten)
{
    for (const Arvo& a : arvot) {
        for (const Tapa& t : tavat) {
            SCOPED_TRACE(std::string(a.kuvaus) + ", " + t.kuvaus);
            // Collects the errors nobody handled; it has to stay empty, since the refusal is told
            // through the Data control.
            QStringList* virheet = keraaVirheet();
            frmHinnat& f = avaa();
            QList<int> tapahtumat;
            f.datHinta->Error += [&](int virhe, int&) { tapahtumat << virhe; };
            const QStringList ennen = taulu();
            const QString teksti = QString::fromUtf8(a.teksti);
            kirjoita(f, a.sarake, teksti);
            // Set before the row is left, because the box comes up during that step. An
            // expectation still pending afterwards means that no such box was shown.
            forms::seams::expectMessage(QString::fromUtf8(a.viesti));
            // Counting from here lets the checks below demand exactly one more box, so a refusal
            // told twice fails as well.
            const int laatikot = int(forms::seams::shownBoxes().size());
            switch (t.tapa) {
            case Poistuminen::Alas: forms::SendKeys(QStringLiteral("{DOWN}"), true); break;
            case Poistuminen::Kohdistus: f.txtHaku->setFocus(); break;
            case Poistuminen::Sulku: f.close(); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(tapahtumat, QList<int>{a.virhe});
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikot + 1);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(*virheet, QStringList());
            EXPECT_EQ(taulu(), ennen);
            // A refused row does not keep the form open. The form is gone in this case, so f must
            // not be used again in the round.
            if (t.tapa == Poistuminen::Sulku) {
                EXPECT_EQ(forms::findForm(QStringLiteral("frmHinnat")), nullptr) << "the window closes";
            } else {
                // Still in editing with the text typed; Esc cancels it.
                EXPECT_TRUE(f.grdHinta->dataChanged());
                EXPECT_EQ(f.grdHinta->row(), 0);
                EXPECT_EQ(f.grdHinta->Columns(a.sarake).text(), teksti);
                // After the focus case the text box has the keyboard, and Esc would not reach the
                // grid without this.
                f.grdHinta->setFocus();
                forms::SendKeys(QStringLiteral("{ESC}"), true);
                EXPECT_FALSE(f.grdHinta->dataChanged());
                // With the edit cancelled nothing is left to write, so Down now moves to row 1
                // without an error.
                forms::SendKeys(QStringLiteral("{DOWN}"), true);
                EXPECT_EQ(f.grdHinta->row(), 1);
                EXPECT_EQ(taulu(), ennen);
                EXPECT_EQ(*virheet, QStringList());
            }
            // Checked once more after the cancelling and the second move, neither of which may
            // bring up a box.
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikot + 1);
            // Clears the boxes and expectations so that the next round starts without them.
            forms::seams::reset();
        }
    }
}

// The record set moved on under a refused row: told the same way, and the
// grid, following it, drops the row.
TEST_F(RuudukonVirheet, ARowRefusedAsTheRecordSetMovesOnIsToldAndDropped)
{
    // A way to move the record set directly, without going through the grid's own rows.
    struct Siirto {
        const char* kuvaus;
        std::function<void(frmHinnat&)> siirra;
    };
    // The button is picked by its place among the Data control's tool buttons, index 2, so adding
    // or reordering buttons there changes what is clicked.
    const Siirto siirrot[] = {
        {"the Data control's Next button",
         [](frmHinnat& f) { f.datHinta->findChildren<QToolButton*>().at(2)->click(); }},
        {"MoveNext from code", [](frmHinnat& f) { f.datHinta->Recordset().MoveNext(); }},
    };
    for (const Siirto& s : siirrot) {
        SCOPED_TRACE(s.kuvaus);
        QStringList* virheet = keraaVirheet();
        frmHinnat& f = avaa();
        kirjoita(f, 1, QStringLiteral("1-2"));
        forms::seams::expectMessage(QStringLiteral("Tyypit eivät täsmää"));
        s.siirra(f);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(*virheet, QStringList());
        // Here the pending text is lost, unlike when the user leaves the row: the record set is
        // already on the second record and the grid goes with it to row 1.
        EXPECT_FALSE(f.grdHinta->dataChanged());
        EXPECT_EQ(f.grdHinta->row(), 1);
        EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|3"}));
        forms::seams::reset();
    }
}

TEST_F(RuudukonVirheet, TheErrorEventSeesTheErrorAndMayTakeTheBoxAway)
{
    frmHinnat& f = avaa();
    QList<int> nahdyt;
    // The handler gets the answer preset to showing the box. Changing it to vbDataErrContinue
    // drops the box only; the row is still refused and stays pending.
    f.datHinta->Error += [&](int virhe, int& vastaus) {
        nahdyt << virhe;
        EXPECT_EQ(vastaus, forms::vbDataErrDisplay);
        vastaus = forms::vbDataErrContinue;
    };
    kirjoita(f, 1, QStringLiteral("1-2"));
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    EXPECT_EQ(nahdyt, QList<int>{13});
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_TRUE(f.grdHinta->dataChanged());
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|3"}));

    // Corrected, the row is written as it is left.
    f.grdHinta->setCol(1);
    forms::SendKeys(QStringLiteral("7{ENTER}{DOWN}"), true);
    // Still the single 13 from the first attempt: the corrected row raises no new event.
    EXPECT_EQ(nahdyt, QList<int>{13});
    EXPECT_EQ(taulu(), QStringList({"A1|7", "B2|3"}));
}
} // namespace
