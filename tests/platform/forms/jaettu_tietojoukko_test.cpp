// Two windows over one shared record set, as the register's row view and
// browse view: a grid in one, bound boxes in the other. Moves, edits, new
// records and deletes made through either window or through the record set
// in code are seen by both; bound boxes changed and left are written to the
// record they showed; a box its field cannot take raises 524.

#include "asiakaskortisto.h"
#include "support/virheet.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/jet/database.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QToolButton>

namespace {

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

TEST_F(JaettuTietojoukko, SiirtoKummastaTahansaNakyyMolemmissa)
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

TEST_F(JaettuTietojoukko, MuokkauksetNakyvatToisessaIkkunassa)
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

TEST_F(JaettuTietojoukko, LisattyJaPoistettuKorttiNakyyRuudukossa)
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

TEST_F(JaettuTietojoukko, MuutettuLaatikkoTallentuuKunKorttiVaihtuu)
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

TEST_F(JaettuTietojoukko, LaatikkoJotaKenttaEiVoiOttaaAntaa524)
{
    auto [r, s] = avaa();
    s->Text1(2)->setText("");
    EXPECT_EQ(virhe([&] { s->datKortisto->UpdateRecord(); }), 524);
    s->Text1(2)->setText("kymmenen");
    EXPECT_EQ(virhe([&] { s->datKortisto->UpdateRecord(); }), 524);
    // The program's remedy: empty number boxes become "0" and it runs again.
    s->Text1(2)->setText("0");
    s->datKortisto->UpdateRecord();
    EXPECT_EQ(taulu().at(0), "Aalto Oy|1001|0");
    (void)r;
}

TEST_F(JaettuTietojoukko, SuljettuTietojoukkoTyhjentaaNakymat)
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

} // namespace
