// The Data control's Validate event: raised before the control writes the
// changed bound boxes by itself as their record is left, with the move's
// Action and Save. A handler that cancels keeps its own move buttons on the
// card with the typed text and writes nothing; a record set moved by
// anything else has moved, and the typed text goes unwritten. Save set
// false lets the move go on without writing. UpdateRecord raises none.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"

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

const QStringList Alussa = {"A1|12,5", "B2|3", "C3|4"};

class Tarkistus : public testtuki::LomakeTesti {
protected:
    jet::Database db;
    jet::Recordset rs;
    // The Validate events seen: Action and Save as they came.
    QList<QPair<int, bool>> nahdyt;
    // What the handler answers.
    int vastaus = -1;   // -1: leaves Action as it came
    bool tallenna = true;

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

    // The card on the second record, its Validate answered as set.
    frmKortti& avaa()
    {
        frmKortti& f = forms::get<frmKortti>();
        f.datHinta->setRecordset(rs);
        f.datHinta->bind(f.txtKoodi, "Koodi");
        f.datHinta->bind(f.txtHinta, "Hinta");
        f.datHinta->Validate += [this](int& toiminto, bool& save) {
            nahdyt << qMakePair(toiminto, save);
            if (vastaus >= 0)
                toiminto = vastaus;
            save = tallenna;
        };
        f.Show();
        rs.MoveFirst();
        rs.MoveNext();
        QApplication::processEvents();
        return f;
    }

    static void kirjoita(forms::TextBox* laatikko, const QString& teksti)
    {
        laatikko->setFocus();
        forms::SendKeys(QStringLiteral("{END}+{HOME}") + teksti, true);
        QApplication::processEvents();
    }

    void lopeta(frmKortti& f)
    {
        forms::Unload(&f);
        if (rs.EditMode() != jet::dbEditNone)
            rs.CancelUpdate();
        rs.MoveFirst();
        nahdyt.clear();
        vastaus = -1;
        tallenna = true;
        forms::seams::reset();
    }
};

// Each button gives its own move; cancelled, it stays on the card with the
// text typed and writes nothing, and goes once the handler lets it.
TEST_F(Tarkistus, TheButtonsAskBeforeTheyWriteAndACancelStaysOnTheCard)
{
    const struct {
        int toiminto;
        int paikka;   // where the button goes from the second record
    } painikkeet[] = {
        {forms::vbDataActionMoveFirst, 0},
        {forms::vbDataActionMovePrevious, 0},
        {forms::vbDataActionMoveNext, 2},
        {forms::vbDataActionMoveLast, 2},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        frmKortti& f = avaa();
        // Nothing typed: nothing to ask about.
        vastaus = forms::vbDataActionCancel;
        f.painike(i);
        EXPECT_TRUE(nahdyt.isEmpty());
        EXPECT_EQ(rs.AbsolutePosition(), painikkeet[i].paikka);
        rs.MoveFirst();
        rs.MoveNext();

        kirjoita(f.txtHinta, "99");
        f.painike(i);
        QApplication::processEvents();
        EXPECT_EQ(nahdyt, (QList<QPair<int, bool>>{{painikkeet[i].toiminto, true}}));
        EXPECT_EQ(taulu(), Alussa);
        EXPECT_EQ(rs.AbsolutePosition(), 1);
        EXPECT_EQ(f.txtHinta->text(), "99");
        EXPECT_TRUE(f.datHinta->dataChanged(f.txtHinta));
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

        // Let go: stored once, and the button moves.
        vastaus = -1;
        f.painike(i);
        EXPECT_EQ(nahdyt.size(), 2);
        EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|99", "C3|4"}));
        EXPECT_EQ(rs.AbsolutePosition(), painikkeet[i].paikka);
        lopeta(f);
        db.Execute("UPDATE Hinnat SET Hinta = 3 WHERE Koodi = 'B2'");
        rs.Requery();
    }
}

// Moved by anything else, the record set has moved: a cancel writes
// nothing and the boxes show where it went. A new record typed and left
// is asked about the same way.
TEST_F(Tarkistus, ARecordSetMovedElsewhereWritesNothingWhenCancelled)
{
    const struct {
        const char* kuvaus;
        std::function<void(jet::Recordset&)> siirra;
        int toiminto;
        const char* koodi;   // the code box after it
    } siirrot[] = {
        {"MoveNext from code", [](jet::Recordset& r) { r.MoveNext(); }, forms::vbDataActionBookmark, "C3"},
        {"Bookmark from code", [](jet::Recordset& r) {
             jet::Recordset k = r.Clone();
             k.MoveFirst();
             r.setBookmark(k.Bookmark());
         }, forms::vbDataActionBookmark, "A1"},
        {"AddNew from code", [](jet::Recordset& r) { r.AddNew(); }, forms::vbDataActionAddNew, ""},
    };
    for (const auto& s : siirrot) {
        SCOPED_TRACE(s.kuvaus);
        frmKortti& f = avaa();
        vastaus = forms::vbDataActionCancel;
        kirjoita(f.txtHinta, "99");
        s.siirra(rs);
        QApplication::processEvents();
        EXPECT_EQ(nahdyt, (QList<QPair<int, bool>>{{s.toiminto, true}}));
        EXPECT_EQ(taulu(), Alussa);
        EXPECT_EQ(f.txtKoodi->text(), s.koodi);
        EXPECT_FALSE(f.datHinta->dataChanged(f.txtHinta));
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        lopeta(f);
    }

    // A new record typed, then left by a button.
    frmKortti& f = avaa();
    vastaus = forms::vbDataActionCancel;
    rs.AddNew();
    kirjoita(f.txtKoodi, "D4");
    f.painike(0);
    EXPECT_EQ(nahdyt, (QList<QPair<int, bool>>{{forms::vbDataActionMoveFirst, true}}));
    EXPECT_EQ(taulu(), Alussa);
    EXPECT_EQ(f.txtKoodi->text(), "D4");
    vastaus = -1;
    f.painike(0);
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|3", "C3|4", "D4|Null"}));
    EXPECT_EQ(f.txtKoodi->text(), "A1");
}

// Save set false: the move goes on and nothing is written.
TEST_F(Tarkistus, SaveSetFalseMovesOnWithoutWriting)
{
    for (int kerta = 0; kerta < 2; ++kerta) {
        SCOPED_TRACE(kerta == 0 ? "the Next button" : "MoveNext from code");
        frmKortti& f = avaa();
        tallenna = false;
        kirjoita(f.txtHinta, "99");
        if (kerta == 0)
            f.painike(2);
        else
            rs.MoveNext();
        QApplication::processEvents();
        EXPECT_EQ(nahdyt.size(), 1);
        EXPECT_EQ(taulu(), Alussa);
        EXPECT_EQ(rs.AbsolutePosition(), 2);
        EXPECT_EQ(f.txtKoodi->text(), "C3");
        EXPECT_EQ(f.txtHinta->text(), "4");
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        lopeta(f);
    }
}

// UpdateRecord stores as it did, asking nothing; a handler may call it to
// store the card itself, and the move then has nothing left to write.
TEST_F(Tarkistus, UpdateRecordRaisesNoValidateAndAHandlerMayCallIt)
{
    frmKortti& f = avaa();
    vastaus = forms::vbDataActionCancel;
    kirjoita(f.txtHinta, "7");
    f.datHinta->UpdateRecord();
    EXPECT_TRUE(nahdyt.isEmpty());
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|7", "C3|4"}));

    vastaus = -1;
    int tallennuksia = 0;
    f.datHinta->Validate += [&](int&, bool&) {
        ++tallennuksia;
        f.datHinta->UpdateRecord();
    };
    kirjoita(f.txtHinta, "8");
    f.painike(2);
    EXPECT_EQ(tallennuksia, 1);
    EXPECT_EQ(nahdyt.size(), 1);
    EXPECT_EQ(taulu(), QStringList({"A1|12,5", "B2|8", "C3|4"}));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
}

} // namespace
