// Bound boxes the Data control writes on its own as the record they show is
// left, refused by the table (a number text that is no number, a text past
// its column): the Data control's Error event, by default the error's text
// in a box, and no error goes unhandled. Its own move buttons do not move
// then: the card stays with the typed text, to be corrected or cancelled.
// A record set moved by anything else has moved: the typed text is dropped.
// A card deleted takes its typed text along; unloading the window writes
// nothing.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QToolButton>
#include <functional>

namespace {

// One card at a time, as the register's browse view.
class frmKortti : public forms::Form {
public:
    forms::DataControl* datHinta;
    forms::TextBox* txtKoodi;
    forms::TextBox* txtHinta;

    frmKortti() : Form(QStringLiteral("frmKortti"))
    {
        setClientSize(4000, 1600);
        txtKoodi = new forms::TextBox(this, "txtKoodi");
        txtKoodi->move(1200, 0, 2400, 300);
        txtHinta = new forms::TextBox(this, "txtHinta");
        txtHinta->move(1200, 400, 2400, 300);
        datHinta = new forms::DataControl(this, "datHinta");
        datHinta->move(0, 1000, 4000, 300);
    }

    // The Data control's buttons: first, previous, next, last.
    void painike(int i) { datHinta->findChildren<QToolButton*>().at(i)->click(); }
};

// The same record set in a grid, as the register's row view.
class frmRivit : public forms::Form {
public:
    forms::DataControl* datHinta;
    forms::DataGrid* grdHinta;

    frmRivit() : Form(QStringLiteral("frmRivit"))
    {
        setClientSize(6000, 3000);
        datHinta = new forms::DataControl(this, "datHinta");
        datHinta->setVisible(false);
        grdHinta = new forms::DataGrid(this, "grdHinta");
        grdHinta->move(0, 0, 6000, 3000);
        grdHinta->setDataSource(datHinta);
    }
};

class SidotutVirheet : public testtuki::LomakeTesti {
protected:
    jet::Database db;
    jet::Recordset rs;

    void SetUp() override
    {
        LomakeTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + "hinnat.zup", QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        db.Execute("CREATE TABLE Hinnat (Koodi TEXT (5), Hinta DOUBLE)");
        db.Execute("INSERT INTO Hinnat VALUES ('A1', 12.5)");
        db.Execute("INSERT INTO Hinnat VALUES ('B2', 3)");
        db.Execute("INSERT INTO Hinnat VALUES ('C3', 4)");
        rs = db.OpenRecordset("Hinnat", jet::dbOpenDynaset);
        rs.MoveLast();
        rs.MoveFirst();
    }

    void TearDown() override
    {
        forms::seams::reset();
        rs = jet::Recordset();
        db = jet::Database();
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    QStringList taulu()
    {
        jet::Recordset t = db.OpenRecordset("SELECT * FROM Hinnat", jet::dbOpenSnapshot);
        QStringList rivit;
        for (; !t.Eof(); t.MoveNext())
            rivit << t("Koodi").Value().toStringOr("Null") + u'|' + t("Hinta").Value().toStringOr("Null");
        return rivit;
    }

    // The card on the second record, so that every button has somewhere to go.
    frmKortti& avaa()
    {
        frmKortti& f = forms::get<frmKortti>();
        f.datHinta->setRecordset(rs);
        f.datHinta->bind(f.txtKoodi, "Koodi");
        f.datHinta->bind(f.txtHinta, "Hinta");
        f.Show();
        rs.MoveFirst();
        rs.MoveNext();
        QApplication::processEvents();
        return f;
    }

    // Typed into the box as the user does.
    static void kirjoita(forms::TextBox* laatikko, const QString& teksti)
    {
        laatikko->setFocus();
        forms::SendKeys(QStringLiteral("{END}+{HOME}") + teksti, true);
        QApplication::processEvents();
    }
};

struct Arvo {
    const char* kuvaus;
    bool hinta;   // the number box, else the code box
    const char* teksti;
    int virhe;
    const char* viesti;
};

const Arvo arvot[] = {
    {"a number text that is no number", true, "1-2", 524,
     "Tietojen ohjausobjekti ei voi tallentaa sidotun ohjausobjektin arvoa"},
    {"a text past its column", false, "ABCDEFG", 3163,
     "Kenttä on liian pieni annetulle tiedolle. Kokeile lisätä tai liittää vähemmän."},
};

TEST_F(SidotutVirheet, TheDataControlsButtonsStayOnACardTheTableRefuses)
{
    const QStringList ennen = {"A1|12,5", "B2|3", "C3|4"};
    for (const Arvo& a : arvot) {
        for (int painike = 0; painike < 4; ++painike) {
            SCOPED_TRACE(std::string(a.kuvaus) + ", button " + std::to_string(painike));
            QStringList* virheet = keraaVirheet();
            frmKortti& f = avaa();
            QList<int> tapahtumat;
            f.datHinta->Error += [&](int virhe, int&) { tapahtumat << virhe; };
            forms::TextBox* laatikko = a.hinta ? f.txtHinta : f.txtKoodi;
            const QString teksti = QString::fromUtf8(a.teksti);
            kirjoita(laatikko, teksti);
            forms::seams::expectMessage(QString::fromUtf8(a.viesti));
            f.painike(painike);
            QApplication::processEvents();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
            EXPECT_EQ(*virheet, QStringList());
            EXPECT_EQ(tapahtumat, QList<int>{a.virhe});
            EXPECT_EQ(taulu(), ennen);
            // Still on the card, the text as typed.
            EXPECT_EQ(rs.AbsolutePosition(), 1);
            EXPECT_EQ(laatikko->text(), teksti);
            EXPECT_TRUE(f.datHinta->dataChanged(laatikko));

            // Cancelled, the card is as stored and the button goes on.
            f.datHinta->UpdateControls();
            EXPECT_EQ(f.txtKoodi->text(), "B2");
            EXPECT_EQ(f.txtHinta->text(), "3");
            f.painike(painike);
            EXPECT_NE(rs.AbsolutePosition(), 1);
            EXPECT_EQ(taulu(), ennen);
            EXPECT_EQ(tapahtumat.size(), 1);
            EXPECT_EQ(*virheet, QStringList());
            forms::Unload(&f);
            forms::seams::reset();
        }
    }
}

TEST_F(SidotutVirheet, ACorrectedCardIsStoredOnceAndTheButtonMoves)
{
    frmKortti& f = avaa();
    kirjoita(f.txtHinta, "1-2");
    forms::seams::expectMessage("Tietojen ohjausobjekti ei voi tallentaa sidotun ohjausobjektin arvoa");
    f.painike(2);
    kirjoita(f.txtHinta, "7");
    f.painike(2);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(f.txtKoodi->text(), "C3");
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|7", "C3|4"}));

    // A new record typed: added once as the button leaves it.
    rs.AddNew();
    kirjoita(f.txtKoodi, "D4");
    kirjoita(f.txtHinta, "2");
    f.painike(0);
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|7", "C3|4", "D4|2"}));
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

TEST_F(SidotutVirheet, TheErrorEventSeesTheErrorAndMayTakeTheBoxAway)
{
    frmKortti& f = avaa();
    QList<int> nahdyt;
    f.datHinta->Error += [&](int virhe, int& vastaus) {
        nahdyt << virhe;
        EXPECT_EQ(vastaus, forms::vbDataErrDisplay);
        vastaus = forms::vbDataErrContinue;
    };
    kirjoita(f.txtHinta, "1-2");
    f.painike(2);
    EXPECT_EQ(nahdyt, QList<int>{524});
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(f.txtHinta->text(), "1-2");
}

// Anything else that moves the record set or begins a new record has moved
// it: the refusal is told the same way and the boxes show where it went.
TEST_F(SidotutVirheet, ARecordSetMovedOnUnderARefusedCardIsToldAndTheTextDropped)
{
    struct Siirto {
        const char* kuvaus;
        std::function<void(jet::Recordset&)> siirra;
        const char* koodi;   // the code box after it
    };
    const Siirto siirrot[] = {
        {"MoveNext from code", [](jet::Recordset& r) { r.MoveNext(); }, "C3"},
        {"AddNew from code", [](jet::Recordset& r) { r.AddNew(); }, ""},
        {"the row view's grid", [](jet::Recordset&) {
             frmRivit& r = forms::get<frmRivit>();
             r.activateWindow();
             QApplication::processEvents();
             r.grdHinta->setFocus();
             forms::SendKeys(QStringLiteral("{DOWN}"), true);
         }, "C3"},
    };
    for (const Siirto& s : siirrot) {
        SCOPED_TRACE(s.kuvaus);
        QStringList* virheet = keraaVirheet();
        frmRivit& r = forms::get<frmRivit>();
        r.datHinta->setRecordset(rs);
        r.Show();
        frmKortti& f = avaa();
        ASSERT_EQ(r.grdHinta->row(), 1);
        QList<int> tapahtumat;
        f.datHinta->Error += [&](int virhe, int&) { tapahtumat << virhe; };
        kirjoita(f.txtHinta, "1-2");
        forms::seams::expectMessage("Tietojen ohjausobjekti ei voi tallentaa sidotun ohjausobjektin arvoa");
        s.siirra(rs);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(*virheet, QStringList());
        EXPECT_EQ(tapahtumat, QList<int>{524});
        EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|3", "C3|4"}));
        EXPECT_EQ(f.txtKoodi->text(), s.koodi);
        EXPECT_FALSE(f.datHinta->dataChanged(f.txtHinta));
        forms::Unload(&f);
        forms::Unload(&r);
        if (rs.EditMode() != jet::dbEditNone)
            rs.CancelUpdate();
        rs.MoveFirst();
        forms::seams::reset();
    }
}

// A card deleted while its boxes were being changed: what was typed goes
// with it, and leaving it tells nothing.
TEST_F(SidotutVirheet, TheTextTypedOnADeletedCardGoesWithIt)
{
    frmKortti& f = avaa();
    kirjoita(f.txtHinta, "7");
    rs.Delete();
    rs.MoveNext();
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "C3|4"}));
    EXPECT_EQ(f.txtKoodi->text(), "C3");
    EXPECT_EQ(f.txtHinta->text(), "4");
}

// The window goes without writing its boxes, refused or not.
TEST_F(SidotutVirheet, UnloadingTheCardWritesNothingAndTellsNothing)
{
    for (const char* teksti : {"1-2", "7"}) {
        SCOPED_TRACE(teksti);
        QStringList* virheet = keraaVirheet();
        frmKortti& f = avaa();
        kirjoita(f.txtHinta, QString::fromUtf8(teksti));
        forms::Unload(&f);
        QApplication::processEvents();
        EXPECT_EQ(*virheet, QStringList());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|3", "C3|4"}));
        rs.MoveFirst();
        forms::seams::reset();
    }
}
} // namespace
