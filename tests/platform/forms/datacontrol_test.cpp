// Two windows over one shared record set, as the register's row view and
// browse view: a grid in one, bound boxes in the other. Moves, edits, new
// records and deletes made through either window or through the record set
// in code are seen by both; bound boxes changed and left are written to the
// record they showed; a box its field cannot take raises 524.
//
// AddNew, Edit and CancelUpdate on a record set shared by several windows,
// made from code: the bound boxes of every window show the new record at
// once, what is typed into them is stored by the record set's Update or
// either window's UpdateRecord, CancelUpdate shows the current record
// again, and the grid of a third window keeps its rows and its own edit
// consistent with the record set.

#include "asiakaskortisto.h"
#include "support/virheet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QToolButton>
#include <functional>

namespace {

// Each part makes its own windows under the same names, so each keeps them
// in a namespace of its own.
namespace jaettu {

using testtuki::virhe;

class frmRivitila : public forms::Form {
public:
    forms::DataControl* datKortisto;
    forms::DataGrid* grdRivitila;
    int siirrot = 0;

    frmRivitila() : Form(QStringLiteral("frmRivitila"))
    {
        setClientSize(6000, 3000);
        datKortisto = new forms::DataControl(this, "datKortisto");
        datKortisto->setVisible(false);
        grdRivitila = new forms::DataGrid(this, "grdRivitila");
        grdRivitila->move(0, 0, 6000, 3000);
        grdRivitila->setDataSource(datKortisto);
        grdRivitila->setAllowAddNew(true);
        datKortisto->Reposition += [this] { ++siirrot; };
    }
};

class frmSelaustila : public forms::Form {
public:
    forms::DataControl* datKortisto;
    forms::ControlArray<forms::TextBox> Text1{"Text1"};
    forms::Label* lblNimi;
    forms::CheckBox* chkAktiivinen;
    QString otsikko;

    frmSelaustila() : Form(QStringLiteral("frmSelaustila"))
    {
        setClientSize(4000, 2000);
        datKortisto = new forms::DataControl(this, "datKortisto");
        datKortisto->move(0, 1600, 4000, 300);
        for (int i = 0; i < 3; ++i)
            Text1.create(i, this)->move(1200, i * 400, 2400, 300);
        lblNimi = new forms::Label(this, "lblNimi");
        chkAktiivinen = new forms::CheckBox(this, "chkAktiivinen");
        datKortisto->Reposition += [this] {
            jet::Recordset rs = datKortisto->Recordset();
            otsikko = QStringLiteral("Selaustila - kortti %1/%2").arg(rs.AbsolutePosition() + 1).arg(rs.RecordCount());
        };
    }
};

class JaettuTietojoukko : public testtuki::AsiakaskortistoTesti {
protected:
    static void aktivoi(forms::Form* f)
    {
        f->activateWindow();
        QApplication::processEvents();
    }

    // Both windows shown and bound to the very same record set.
    std::pair<frmRivitila*, frmSelaustila*> avaa()
    {
        frmRivitila& r = forms::get<frmRivitila>();
        frmSelaustila& s = forms::get<frmSelaustila>();
        r.datKortisto->setRecordset(KortistoRs);
        s.datKortisto->setRecordset(KortistoRs);
        s.datKortisto->setCaption("asiakaskortisto");
        s.datKortisto->bind(s.Text1(0), "Nimi");
        s.datKortisto->bind(s.Text1(1), "Numero");
        s.datKortisto->bind(s.Text1(2), "Alennus");
        s.datKortisto->bind(s.lblNimi, "Nimi");
        s.datKortisto->bind(s.chkAktiivinen, "Aktiivinen");
        r.Show();
        s.Show();
        QApplication::processEvents();
        r.siirrot = 0;
        return {&r, &s};
    }
};

TEST_F(JaettuTietojoukko, AMoveInEitherWindowShowsInBoth)
{
    auto [r, s] = avaa();
    forms::DataGrid* g = r->grdRivitila;
    EXPECT_EQ(s->Text1(0)->text(), "Aalto Oy");
    EXPECT_EQ(s->chkAktiivinen->value(), 1);
    EXPECT_EQ(s->datKortisto->dataField(s->Text1(1)), "Numero");

    // The user moves in the grid: the browse view follows.
    aktivoi(r);
    g->setFocus();
    forms::SendKeys("{DOWN}", true);
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
    EXPECT_EQ(s->Text1(0)->text(), "Berg Ky");
    EXPECT_EQ(s->lblNimi->caption(), "Berg Ky");
    EXPECT_EQ(s->Text1(2)->text(), "0");
    EXPECT_EQ(s->chkAktiivinen->value(), 0);
    EXPECT_EQ(s->otsikko, "Selaustila - kortti 2/3");
    EXPECT_EQ(r->siirrot, 1);

    // Code moves the shared record set: both follow.
    KortistoRs.MoveLast();
    EXPECT_EQ(g->Columns(0).text(), "Öhman");
    EXPECT_EQ(g->bookmark().toString(), KortistoRs.Bookmark());
    EXPECT_EQ(s->Text1(2)->text(), "") << "Null shows as an empty box";
    EXPECT_EQ(s->otsikko, "Selaustila - kortti 3/3");

    // The browse view's own arrows move it too: first, previous (stays on
    // the first), next, last.
    const QList<QToolButton*> nuolet = s->datKortisto->findChildren<QToolButton*>();
    ASSERT_EQ(nuolet.size(), 4);
    nuolet[0]->click();
    EXPECT_EQ(g->Columns(1).text(), "1001");
    nuolet[1]->click();
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 0);
    nuolet[2]->click();
    EXPECT_EQ(g->Columns(1).text(), "1002");
    EXPECT_EQ(s->Text1(1)->text(), "1002");
    nuolet[3]->click();
    EXPECT_EQ(g->row(), 2);
}

TEST_F(JaettuTietojoukko, EditsShowInTheOtherWindow)
{
    auto [r, s] = avaa();
    forms::DataGrid* g = r->grdRivitila;

    // A box changed and stored through the Data control shows in the grid.
    s->Text1(0)->setText("Aalto Oyj");
    EXPECT_TRUE(s->datKortisto->dataChanged(s->Text1(0)));
    s->datKortisto->UpdateRecord();
    EXPECT_FALSE(s->datKortisto->dataChanged(s->Text1(0)));
    EXPECT_EQ(taulu().at(0), "Aalto Oyj|1001|5");
    EXPECT_EQ(g->Columns(0).cellText(g->rowBookmark(0)), "Aalto Oyj");

    // A cell written by the grid shows in the boxes of the record.
    aktivoi(r);
    g->setFocus();
    g->setCol(2);
    forms::SendKeys("7,5{ENTER}{DOWN}", true);
    EXPECT_EQ(taulu().at(0), "Aalto Oyj|1001|7,5");
    EXPECT_EQ(s->Text1(0)->text(), "Berg Ky");
    KortistoRs.MoveFirst();
    EXPECT_EQ(s->Text1(2)->text(), "7,5");

    // An edit through the record set in code: the grid's row is read again,
    // the box the user is typing in keeps its text.
    s->Text1(1)->setText("2001");
    jet::Recordset toinen = KortistoRs.Clone();
    toinen.MoveFirst();
    toinen.Edit();
    toinen("Nimi") = vb::Variant("Aalto Group");
    toinen("Numero") = vb::Variant("1111");
    toinen.Update();
    EXPECT_EQ(g->Columns(0).cellText(g->rowBookmark(0)), "Aalto Group");
    EXPECT_EQ(s->Text1(0)->text(), "Aalto Group");
    EXPECT_EQ(s->Text1(1)->text(), "2001");
}

TEST_F(JaettuTietojoukko, AddedAndDeletedCardsShowInTheGrid)
{
    auto [r, s] = avaa();
    forms::DataGrid* g = r->grdRivitila;
    // "Lisää": a new record in the browse view, its boxes empty.
    KortistoRs.AddNew();
    s->datKortisto->UpdateControls();
    EXPECT_EQ(s->Text1(0)->text(), "");
    s->Text1(0)->setText("Uusi Oy");
    s->Text1(1)->setText("1004");
    s->Text1(2)->setText("2,5");
    s->datKortisto->UpdateRecord();
    EXPECT_EQ(taulu().size(), 4);
    EXPECT_EQ(taulu().at(3), "Uusi Oy|1004|2,5");
    EXPECT_EQ(g->approxCount(), 4);
    EXPECT_EQ(g->Columns(0).cellText(g->rowBookmark(3)), "Uusi Oy");
    KortistoRs.MoveLast();
    EXPECT_EQ(g->Columns(1).text(), "1004");

    // Deleted in code: gone from the grid.
    KortistoRs.MoveFirst();
    KortistoRs.Delete();
    KortistoRs.MoveNext();
    EXPECT_EQ(g->approxCount(), 3);
    EXPECT_EQ(g->Columns(0).text(), "Berg Ky");
    EXPECT_EQ(s->Text1(0)->text(), "Berg Ky");
}

TEST_F(JaettuTietojoukko, AChangedBoxIsStoredWhenTheCardChanges)
{
    auto [r, s] = avaa();
    // Changed and left without UpdateRecord: stored into the card it showed.
    s->Text1(0)->setText("Aalto & Co");
    KortistoRs.MoveNext();
    EXPECT_EQ(taulu().at(0), "Aalto & Co|1001|5");
    EXPECT_EQ(s->Text1(0)->text(), "Berg Ky");
    EXPECT_EQ(r->grdRivitila->Columns(0).cellText(r->grdRivitila->rowBookmark(0)), "Aalto & Co");

    // A new record being typed is added when the record set moves away.
    KortistoRs.AddNew();
    s->datKortisto->UpdateControls();
    s->Text1(0)->setText("Keskeneräinen");
    s->Text1(2)->setText("1");
    KortistoRs.MoveFirst();
    EXPECT_EQ(taulu().size(), 4);
    EXPECT_EQ(taulu().at(3), "Keskeneräinen|Null|1");
}

TEST_F(JaettuTietojoukko, ABoxItsFieldCannotTakeRaises524)
{
    auto [r, s] = avaa();
    // The lambdas take a variable: clang 14 does not capture a structured binding.
    frmSelaustila* const selaus = s;
    s->Text1(2)->setText("");
    EXPECT_EQ(virhe([&] { selaus->datKortisto->UpdateRecord(); }), 524);
    s->Text1(2)->setText("kymmenen");
    EXPECT_EQ(virhe([&] { selaus->datKortisto->UpdateRecord(); }), 524);
    // The program's remedy: empty number boxes become "0" and it runs again.
    s->Text1(2)->setText("0");
    s->datKortisto->UpdateRecord();
    EXPECT_EQ(taulu().at(0), "Aalto Oy|1001|0");
    (void)r;
}

TEST_F(JaettuTietojoukko, AClosedRecordSetEmptiesTheViews)
{
    auto [r, s] = avaa();
    KortistoRs.Close();
    EXPECT_EQ(r->grdRivitila->approxCount(), 0);
    EXPECT_EQ(s->Text1(0)->text(), "");
    // A new record set given to both windows.
    KortistoRs = db.OpenRecordset("SELECT * FROM Asiakkaat ORDER BY Nimi DESC", jet::dbOpenDynaset);
    r->datKortisto->setRecordset(KortistoRs);
    s->datKortisto->setRecordset(KortistoRs);
    EXPECT_EQ(r->grdRivitila->approxCount(), 3);
    EXPECT_EQ(r->grdRivitila->Columns(0).text(), "Öhman");
    EXPECT_EQ(s->Text1(0)->text(), "Öhman");
}

// A refresh when changed reads the rows again only when they could differ:
// the set stays while nobody has changed the file and nothing is pending,
// and the control moves to the first record as a refresh does.
TEST_F(JaettuTietojoukko, ARefreshWhenChangedReadsAgainOnlyWhatCouldDiffer)
{
    frmSelaustila& s = forms::get<frmSelaustila>();
    forms::DataControl& d = *s.datKortisto;
    const QString tiedosto = yritysKansio() + "asiakkaat.zoc";
    d.setDatabaseName(tiedosto);
    d.setRecordSource("Asiakkaat");
    s.Show();
    QApplication::processEvents();
    EXPECT_TRUE(d.RefreshWhenChanged());
    d.bind(s.Text1(0), "Nimi");
    const std::shared_ptr<jet::sql::Connection> toinen = jet::sql::Connection::open(tiedosto);
    const struct {
        const char* mita;
        std::function<void()> tee;
        bool luetaan;
    } tapaukset[] = {
        {"nothing", [] {}, false},
        {"a move", [&] { d.Recordset().MoveLast(); }, false},
        {"the program's write", [&] { db.Execute("UPDATE Asiakkaat SET Alennus = 1 WHERE Numero = '1002'"); }, true},
        {"a write rolled back",
         [&] {
             db.BeginTrans();
             db.Execute("DELETE * FROM Asiakkaat WHERE Numero = '1002'");
             db.Rollback();
         },
         true},
        {"another connection's card", [&] { toinen->execute("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('Uusi', '1004')"); },
         true},
        {"an index made", [&] { db.Execute("CREATE INDEX IxNimi ON Asiakkaat (Nimi)"); }, true},
        {"a box changed", [&] { s.Text1(0)->setText("Muutettu"); }, true},
        {"another source", [&] { d.setRecordSource("SELECT * FROM Asiakkaat WHERE Numero <> '1003'"); }, true},
        {"nothing again", [] {}, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.mita);
        const jet::Recordset ennen = d.Recordset();
        t.tee();
        EXPECT_EQ(d.RefreshWhenChanged(), t.luetaan);
        EXPECT_EQ(d.Recordset() == ennen, !t.luetaan);
        EXPECT_EQ(d.Recordset().AbsolutePosition(), 0);
        EXPECT_EQ(s.Text1(0)->text(), "Aalto Oy");
    }
    jet::Recordset rs = d.Recordset();
    rs.MoveLast();
    EXPECT_EQ(rs("Nimi").Value().toString(), "Uusi");
    EXPECT_TRUE(taulu().contains("Aalto Oy|1001|5")) << "a dropped box edit is not stored";
}

// A control naming the file's folder in capitals for its folder in small
// letters is on the file's one connection: its stamp tells the program's
// writes through any spelling, and nothing else reads the rows again.
TEST_F(JaettuTietojoukko, ARefreshWhenChangedOfAFolderSpelledInCapitalsReadsAgainOnlyAfterAWrite)
{
    frmSelaustila& s = forms::get<frmSelaustila>();
    forms::DataControl& d = *s.datKortisto;
    d.setDatabaseName(ohjelmaKansio() + "YRITYS/Asiakkaat.ZOC");
    d.setRecordSource("Asiakkaat");
    s.Show();
    QApplication::processEvents();
    EXPECT_TRUE(d.RefreshWhenChanged());
    EXPECT_EQ(d.Database().connection(), db.connection());
    EXPECT_FALSE(d.RefreshWhenChanged());
    db.Execute("UPDATE Asiakkaat SET Alennus = 1 WHERE Numero = '1002'");
    EXPECT_TRUE(d.RefreshWhenChanged());
    EXPECT_FALSE(d.RefreshWhenChanged());
}

} // namespace jaettu

namespace uusitietue {

class frmRivitila : public forms::Form {
public:
    forms::DataControl* datKortisto;
    forms::DataGrid* grdRivitila;

    frmRivitila() : Form(QStringLiteral("frmRivitila"))
    {
        setClientSize(6000, 3000);
        datKortisto = new forms::DataControl(this, "datKortisto");
        datKortisto->setVisible(false);
        grdRivitila = new forms::DataGrid(this, "grdRivitila");
        grdRivitila->move(0, 0, 6000, 3000);
        grdRivitila->setDataSource(datKortisto);
        grdRivitila->setAllowAddNew(true);
    }
};

class frmSelaustila : public forms::Form {
public:
    forms::DataControl* datKortisto;
    forms::ControlArray<forms::TextBox> Text1{"Text1"};

    frmSelaustila() : Form(QStringLiteral("frmSelaustila"))
    {
        setClientSize(4000, 2000);
        datKortisto = new forms::DataControl(this, "datKortisto");
        datKortisto->move(0, 1600, 4000, 300);
        for (int i = 0; i < 2; ++i)
            Text1.create(i, this)->move(1200, i * 400, 2400, 300);
    }
};

class frmAlennus : public forms::Form {
public:
    forms::DataControl* datAlennus;
    forms::TextBox* txtAlennus;
    forms::CheckBox* chkAktiivinen;

    frmAlennus() : Form(QStringLiteral("frmAlennus"))
    {
        setClientSize(4000, 1200);
        datAlennus = new forms::DataControl(this, "datAlennus");
        txtAlennus = new forms::TextBox(this, "txtAlennus");
        chkAktiivinen = new forms::CheckBox(this, "chkAktiivinen");
    }
};

class UusiTietue : public testtuki::AsiakaskortistoTesti {
protected:
    frmRivitila* r = nullptr;
    frmSelaustila* s = nullptr;
    frmAlennus* a = nullptr;

    void SetUp() override
    {
        AsiakaskortistoTesti::SetUp();

        r = &forms::get<frmRivitila>();
        s = &forms::get<frmSelaustila>();
        a = &forms::get<frmAlennus>();
        r->datKortisto->setRecordset(KortistoRs);
        s->datKortisto->setRecordset(KortistoRs);
        a->datAlennus->setRecordset(KortistoRs);
        s->datKortisto->bind(s->Text1(0), "Nimi");
        s->datKortisto->bind(s->Text1(1), "Numero");
        a->datAlennus->bind(a->txtAlennus, "Alennus");
        a->datAlennus->bind(a->chkAktiivinen, "Aktiivinen");
        r->Show();
        s->Show();
        a->Show();
        QApplication::processEvents();
        KortistoRs.MoveNext();   // on Berg Ky
    }

    // The boxes of both windows: name, number, discount, check box.
    QString laatikot() const
    {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(s->Text1(0)->text(), s->Text1(1)->text(), a->txtAlennus->text())
            .arg(a->chkAktiivinen->value());
    }

    QString ruutu(int rivi, int sarake) const
    {
        forms::DataGrid* g = r->grdRivitila;
        return g->Columns(sarake).cellText(g->rowBookmark(rivi));
    }

    // Typed into a grid cell of the current row; the row is left unwritten.
    void kirjoitaRuudukkoon(int sarake, const QString& teksti)
    {
        r->activateWindow();
        QApplication::processEvents();
        r->grdRivitila->setFocus();
        r->grdRivitila->setCol(sarake);
        forms::SendKeys(teksti + "{ENTER}", true);
    }
};

const QStringList alkuperaiset = {"Aalto Oy|1001|5|True", "Berg Ky|1002|0|False", "Öhman|1003|Null|True"};

TEST_F(UusiTietue, AddNewFromCodeEmptiesTheBoxesAndStoresWhatIsTyped)
{
    // However the new record is stored, it takes what was typed in both windows.
    const struct {
        const char* miten;
        std::function<void()> tallenna;
    } tavat[] = {
        {"Update", [this] { KortistoRs.Update(); }},
        {"UpdateRecord (selaus)", [this] { s->datKortisto->UpdateRecord(); }},
        {"UpdateRecord (alennus)", [this] { a->datAlennus->UpdateRecord(); }},
    };
    int lisatty = 0;
    for (const auto& tapa : tavat) {
        SCOPED_TRACE(tapa.miten);
        ASSERT_EQ(laatikot(), "Berg Ky|1002|0|0");
        KortistoRs.AddNew();
        EXPECT_EQ(laatikot(), "|||0");
        EXPECT_FALSE(s->datKortisto->dataChanged(s->Text1(0)));

        s->Text1(0)->setText(QStringLiteral("Uusi %1").arg(++lisatty));
        a->txtAlennus->setText("2,5");
        tapa.tallenna();
        EXPECT_EQ(KortistoRs.EditMode(), jet::dbEditNone);
        EXPECT_EQ(taulu(true).size(), 3 + lisatty);
        EXPECT_EQ(taulu(true).last().section('|', 0, 2), QStringLiteral("Uusi %1|Null|2,5").arg(lisatty));
        // The set stays on the record it was on, and every window shows it.
        EXPECT_EQ(laatikot(), "Berg Ky|1002|0|0");
        EXPECT_FALSE(a->datAlennus->dataChanged(a->txtAlennus));
        EXPECT_EQ(r->grdRivitila->approxCount(), 3 + lisatty);
        EXPECT_EQ(ruutu(2 + lisatty, 0), QStringLiteral("Uusi %1").arg(lisatty));
    }
    // Stored once: moving on adds nothing more.
    KortistoRs.MoveFirst();
    EXPECT_EQ(taulu(true).size(), 6);
}

TEST_F(UusiTietue, CancelUpdateShowsTheCurrentRecordAndStoresNothingTyped)
{
    const struct {
        const char* miten;
        std::function<void(jet::Recordset&)> aloita;
    } tavat[] = {
        {"AddNew", [](jet::Recordset& rs) { rs.AddNew(); }},
        {"Edit", [](jet::Recordset& rs) { rs.Edit(); }},
    };
    for (const auto& tapa : tavat) {
        SCOPED_TRACE(tapa.miten);
        tapa.aloita(KortistoRs);
        s->Text1(0)->setText("Ei tallennu");
        a->txtAlennus->setText("9");
        a->chkAktiivinen->setValue(1);
        KortistoRs.CancelUpdate();
        EXPECT_EQ(laatikot(), "Berg Ky|1002|0|0");
        EXPECT_FALSE(s->datKortisto->dataChanged(s->Text1(0)));
        EXPECT_FALSE(a->datAlennus->dataChanged(a->chkAktiivinen));
        // Nothing typed is stored later by a move either.
        KortistoRs.MoveNext();
        KortistoRs.MovePrevious();
        EXPECT_EQ(taulu(true), alkuperaiset);
        EXPECT_EQ(r->grdRivitila->approxCount(), 3);
    }
}

TEST_F(UusiTietue, EditFromCodeAndUpdateStoreTheTextsOfTheBoxes)
{
    // Typed before Edit or after it: Update stores both, and what code set.
    s->Text1(1)->setText("2002");
    KortistoRs.Edit();
    EXPECT_EQ(s->Text1(1)->text(), "2002") << "Edit keeps what the user typed";
    a->txtAlennus->setText("7,5");
    KortistoRs("Nimi") = vb::Variant("Berg & Co");
    KortistoRs.Update();
    EXPECT_EQ(taulu(true).at(1), "Berg & Co|2002|7,5|False");
    EXPECT_EQ(laatikot(), "Berg & Co|2002|7,5|0");
    EXPECT_FALSE(s->datKortisto->dataChanged(s->Text1(1)));
    EXPECT_EQ(ruutu(1, 0), "Berg & Co");
    EXPECT_EQ(ruutu(1, 2), "7,5");

    // A box its field cannot take refuses the Update; the edit stays to be
    // corrected, and nothing is written until then.
    KortistoRs.Edit();
    a->txtAlennus->setText("kymmenen");
    s->Text1(0)->setText("Berg Oy");
    EXPECT_EQ(testtuki::virhe([&] { KortistoRs.Update(); }), 524);
    EXPECT_EQ(KortistoRs.EditMode(), jet::dbEditInProgress);
    EXPECT_EQ(taulu(true).at(1), "Berg & Co|2002|7,5|False");
    a->txtAlennus->setText("10");
    KortistoRs.Update();
    EXPECT_EQ(taulu(true).at(1), "Berg Oy|2002|10|False");
    EXPECT_EQ(taulu(true).size(), 3);
}

TEST_F(UusiTietue, AGridEditNotYetWrittenIsNotLeftHanging)
{
    forms::DataGrid* g = r->grdRivitila;
    ASSERT_EQ(g->row(), 1);

    // A cell typed in the grid and not yet written is written when the
    // record set begins a new record; the new record stays pending.
    kirjoitaRuudukkoon(1, "1012");
    ASSERT_TRUE(g->dataChanged());
    KortistoRs.AddNew();
    EXPECT_FALSE(g->dataChanged());
    EXPECT_EQ(taulu(true).at(1), "Berg Ky|1012|0|False");
    EXPECT_EQ(KortistoRs.EditMode(), jet::dbEditAdd);
    EXPECT_EQ(laatikot(), "|||0");

    // Typed into the grid while the record set adds: CancelUpdate drops
    // both the new record and the grid's edit.
    kirjoitaRuudukkoon(0, "Ruudukosta");
    ASSERT_TRUE(g->dataChanged());
    KortistoRs.CancelUpdate();
    EXPECT_FALSE(g->dataChanged());
    EXPECT_EQ(g->Columns(0).text(), "Berg Ky");
    EXPECT_EQ(laatikot(), "Berg Ky|1012|0|0");
    QApplication::processEvents();
    EXPECT_EQ(taulu(true).at(1), "Berg Ky|1012|0|False");

    // A row typed on the grid's new-row line is added when code begins a
    // record of its own; both rows end up in the grid once.
    g->setRow(3);
    kirjoitaRuudukkoon(0, "Rivilta");
    ASSERT_TRUE(g->dataChanged());
    KortistoRs.AddNew();
    EXPECT_EQ(KortistoRs.EditMode(), jet::dbEditAdd);
    s->Text1(0)->setText("Koodista");
    KortistoRs.Update();
    EXPECT_EQ(taulu(true).mid(3), (QStringList{"Rivilta|Null|Null|Null", "Koodista|Null|Null|Null"}));
    EXPECT_EQ(g->approxCount(), 5);
    EXPECT_EQ(ruutu(3, 0), "Rivilta");
    EXPECT_EQ(ruutu(4, 0), "Koodista");
    KortistoRs.MoveLast();
    EXPECT_EQ(g->Columns(0).text(), "Koodista");
    EXPECT_EQ(laatikot(), "Koodista|||0");
}

} // namespace uusitietue

} // namespace
