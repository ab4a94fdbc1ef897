// A record another program changes while the user changes its bound boxes
// or its grid row: the user's change is written only where the two do not
// meet. A field both changed refuses the write (3197, the Data control's
// Error event, by default the text in a box): nothing is stored over the
// other program's change, and the boxes or the row show what is stored. A
// change of another field stays, the user's change goes in beside it.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QToolButton>
#include <functional>

namespace {

// One card at a time, as the register's browse view.
class frmTuote : public forms::Form {
public:
    forms::DataControl* datTuote;
    forms::TextBox* txtNimike;
    forms::TextBox* txtVarasto;

    frmTuote() : Form(QStringLiteral("frmTuote"))
    {
        setClientSize(4000, 1600);
        txtNimike = new forms::TextBox(this, "txtNimike");
        txtNimike->move(1200, 0, 2400, 300);
        txtVarasto = new forms::TextBox(this, "txtVarasto");
        txtVarasto->move(1200, 400, 2400, 300);
        datTuote = new forms::DataControl(this, "datTuote");
        datTuote->move(0, 1000, 4000, 300);
    }
};

// The rows in a grid, as the register's row view.
class frmTuotteet : public forms::Form {
public:
    forms::DataControl* datTuote;
    forms::DataGrid* grdTuote;

    frmTuotteet() : Form(QStringLiteral("frmTuotteet"))
    {
        setClientSize(6000, 3000);
        datTuote = new forms::DataControl(this, "datTuote");
        datTuote->setVisible(false);
        grdTuote = new forms::DataGrid(this, "grdTuote");
        grdTuote->move(0, 0, 6000, 3000);
        grdTuote->setDataSource(datTuote);
    }
};

class ToisenMuutos : public testtuki::LomakeTesti {
protected:
    QString tiedosto;
    jet::Database db;
    jet::Recordset rs;
    // Another workstation's connection to the same file.
    std::shared_ptr<jet::sql::Connection> toinen;

    void SetUp() override
    {
        LomakeTesti::SetUp();
        tiedosto = yritysKansio() + "tuotteet.zup";
        db = jet::CreateDatabase(tiedosto, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        db.Execute("CREATE TABLE Tuotteet (Nimike TEXT (20), Varastossa DOUBLE)");
        rs = db.OpenRecordset("Tuotteet", jet::dbOpenDynaset);
        alusta();
        toinen = jet::sql::Connection::open(tiedosto);
    }

    // The three products, read by the set.
    void alusta()
    {
        db.Execute("DELETE * FROM Tuotteet");
        db.Execute("INSERT INTO Tuotteet VALUES ('Ruuvi', 40)");
        db.Execute("INSERT INTO Tuotteet VALUES ('Mutteri', 10)");
        db.Execute("INSERT INTO Tuotteet VALUES ('Aluslevy', 4)");
        rs.Requery();
        rs.MoveLast();
        rs.MoveFirst();
    }

    void TearDown() override
    {
        forms::seams::reset();
        toinen.reset();
        rs = jet::Recordset();
        db = jet::Database();
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    QStringList taulu()
    {
        jet::Recordset t = db.OpenRecordset("SELECT * FROM Tuotteet", jet::dbOpenSnapshot);
        QStringList rivit;
        for (; !t.Eof(); t.MoveNext())
            rivit << t("Nimike").Value().toStringOr("Null") + u'|' + t("Varastossa").Value().toStringOr("Null");
        return rivit;
    }

    // The card on the second record, "Mutteri", so that every move has
    // somewhere to go.
    frmTuote& kortti()
    {
        frmTuote& f = forms::get<frmTuote>();
        f.datTuote->setRecordset(rs);
        f.datTuote->bind(f.txtNimike, "Nimike");
        f.datTuote->bind(f.txtVarasto, "Varastossa");
        f.Show();
        rs.MoveFirst();
        rs.MoveNext();
        QApplication::processEvents();
        return f;
    }

    frmTuotteet& rivit()
    {
        frmTuotteet& f = forms::get<frmTuotteet>();
        f.datTuote->setRecordset(rs);
        f.Show();
        QApplication::processEvents();
        return f;
    }

    static void kirjoita(forms::TextBox* laatikko, const QString& teksti)
    {
        laatikko->setFocus();
        forms::SendKeys(QStringLiteral("{END}+{HOME}") + teksti, true);
        QApplication::processEvents();
    }

    // The grid's cell of the second row typed and stored: the row pending.
    static void kirjoitaSoluun(frmTuotteet& f, int sarake, const QString& teksti)
    {
        f.grdTuote->setFocus();
        f.grdTuote->setRow(1);
        f.grdTuote->setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        ASSERT_TRUE(f.grdTuote->dataChanged());
    }

    // Another workstation sells 3 of "Mutteri", or renames it.
    void myy() { toinen->execute(QStringLiteral("UPDATE Tuotteet SET Varastossa = Varastossa - 3 WHERE Nimike = 'Mutteri'")); }
    void nimea() { toinen->execute(QStringLiteral("UPDATE Tuotteet SET Nimike = 'Mutteri M6' WHERE Nimike = 'Mutteri'")); }
};

const QStringList Myyty = {"Ruuvi|40", "Mutteri|7", "Aluslevy|4"};

// The card left (or saved) after the other workstation's sale of the
// very count the user typed: refused, nothing written over the sale, and
// the card shows the stored count.
TEST_F(ToisenMuutos, ABoundCardWhoseFieldAnotherProgramChangedIsRefusedAndShowsWhatIsStored)
{
    struct Tapa {
        const char* kuvaus;
        std::function<void(frmTuote&)> jata;
        bool kortilla;   // the card stays shown
        bool laatikko;   // the Data control tells it itself
        QList<int> tarkistukset;   // the Validate events before it, let pass
    };
    const Tapa tavat[] = {
        {"the Data control's Next button", [](frmTuote& f) { f.datTuote->findChildren<QToolButton*>().at(2)->click(); },
         true, true, {forms::vbDataActionMoveNext}},
        {"MoveNext from code", [this](frmTuote&) { rs.MoveNext(); }, false, true, {forms::vbDataActionBookmark}},
        {"UpdateRecord", [](frmTuote& f) {
             try {
                 f.datTuote->UpdateRecord();
                 ADD_FAILURE() << "stored";
             } catch (const vb::Error& e) {
                 EXPECT_EQ(e.number(), 3197);
             }
         }, true, false, {}},
    };
    for (const Tapa& t : tavat) {
        SCOPED_TRACE(t.kuvaus);
        alusta();
        QStringList* virheet = keraaVirheet();
        frmTuote& f = kortti();
        QList<int> tapahtumat;
        f.datTuote->Error += [&](int virhe, int&) { tapahtumat << virhe; };
        QList<int> tarkistukset;
        f.datTuote->Validate += [&](int& toiminto, bool&) { tarkistukset << toiminto; };
        ASSERT_EQ(f.txtVarasto->text(), "10");
        kirjoita(f.txtVarasto, "50");
        myy();
        if (t.laatikko)
            forms::seams::expectMessage(jet::sql::jetErrorText(3197));
        t.jata(f);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().size(), t.laatikko ? 1 : 0);
        EXPECT_EQ(tapahtumat, t.laatikko ? QList<int>{3197} : QList<int>{});
        EXPECT_EQ(tarkistukset, t.tarkistukset);
        EXPECT_EQ(*virheet, QStringList());
        EXPECT_EQ(taulu(), Myyty);
        EXPECT_EQ(rs.EditMode(), jet::dbEditNone);
        if (t.kortilla) {
            EXPECT_EQ(rs.AbsolutePosition(), 1);
            EXPECT_EQ(f.txtNimike->text(), "Mutteri");
            EXPECT_EQ(f.txtVarasto->text(), "7");
            EXPECT_FALSE(f.datTuote->dataChanged(f.txtVarasto));
            // Typed again over what is stored now, it is stored.
            kirjoita(f.txtVarasto, "50");
            f.datTuote->UpdateRecord();
            EXPECT_EQ(taulu(), QStringList({"Ruuvi|40", "Mutteri|50", "Aluslevy|4"}));
        } else {
            EXPECT_EQ(f.txtNimike->text(), "Aluslevy");
            rs.MovePrevious();
            EXPECT_EQ(f.txtVarasto->text(), "7");
        }
        forms::Unload(&f);
        forms::seams::reset();
    }
}

// What the other workstation changed and what the user typed meet in no
// field, or nobody else changed the card: stored as before.
TEST_F(ToisenMuutos, ABoundCardChangedElsewhereInAnotherFieldOnlyKeepsBothChanges)
{
    struct Tapa {
        const char* kuvaus;
        bool nimea;   // the other workstation renames the product meanwhile
        const char* laatikko;
        const char* teksti;
        QStringList jalkeen;
    };
    const Tapa tavat[] = {
        {"the count typed, the name changed elsewhere", true, "varasto", "50",
         {"Ruuvi|40", "Mutteri M6|50", "Aluslevy|4"}},
        {"the name typed, the count changed elsewhere", false, "nimike", "Mutteri M8",
         {"Ruuvi|40", "Mutteri M8|7", "Aluslevy|4"}},
    };
    for (const Tapa& t : tavat) {
        SCOPED_TRACE(t.kuvaus);
        alusta();
        frmTuote& f = kortti();
        forms::TextBox* laatikko = QByteArray(t.laatikko) == "varasto" ? f.txtVarasto : f.txtNimike;
        kirjoita(laatikko, QString::fromUtf8(t.teksti));
        if (t.nimea)
            nimea();
        else
            myy();
        f.datTuote->findChildren<QToolButton*>().at(2)->click();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(rs.AbsolutePosition(), 2);
        EXPECT_EQ(taulu(), t.jalkeen);
        rs.MovePrevious();
        EXPECT_EQ(f.txtNimike->text() + u'|' + f.txtVarasto->text(), t.jalkeen.at(1));
        forms::Unload(&f);
    }
}

// The row view's grid: a row whose typed cell another program changed
// meanwhile is refused as the user leaves it, and shows what is stored; a
// cell of another field goes in beside the other's change.
TEST_F(ToisenMuutos, AGridRowWhoseCellAnotherProgramChangedIsRefusedAndShowsWhatIsStored)
{
    QStringList* virheet = keraaVirheet();
    frmTuotteet& f = rivit();
    QList<int> tapahtumat;
    f.datTuote->Error += [&](int virhe, int&) { tapahtumat << virhe; };
    ASSERT_EQ(f.grdTuote->Columns(1).cellText(f.grdTuote->rowBookmark(1)), "10");
    kirjoitaSoluun(f, 1, QStringLiteral("50"));
    myy();
    forms::seams::expectMessage(jet::sql::jetErrorText(3197));
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tapahtumat, QList<int>{3197});
    EXPECT_EQ(*virheet, QStringList());
    EXPECT_EQ(taulu(), Myyty);
    EXPECT_EQ(f.grdTuote->row(), 1);
    EXPECT_FALSE(f.grdTuote->dataChanged());
    EXPECT_EQ(f.grdTuote->Columns(1).cellText(f.grdTuote->rowBookmark(1)), "7");

    // The name typed while the count is sold again: both stand.
    kirjoitaSoluun(f, 0, QStringLiteral("Mutteri M8"));
    myy();
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_EQ(f.grdTuote->row(), 2);
    EXPECT_EQ(tapahtumat, QList<int>{3197});
    EXPECT_EQ(taulu(), QStringList({"Ruuvi|40", "Mutteri M8|4", "Aluslevy|4"}));

    // Nobody else changed it: stored as typed.
    kirjoitaSoluun(f, 1, QStringLiteral("50"));
    forms::SendKeys(QStringLiteral("{UP}"), true);
    QApplication::processEvents();
    EXPECT_EQ(taulu(), QStringList({"Ruuvi|40", "Mutteri M8|50", "Aluslevy|4"}));
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(*virheet, QStringList());
}

} // namespace
