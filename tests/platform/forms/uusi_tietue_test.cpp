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
#include "platform/runtime/error.h"

#include <QApplication>
#include <functional>

namespace {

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

TEST_F(UusiTietue, LisaysKoodistaTyhjentaaLaatikotJaKirjoitettuTallentuu)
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

TEST_F(UusiTietue, PeruutusNayttaaNykyisenTietueenEikaKirjoitettuTallennu)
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

TEST_F(UusiTietue, MuokkausKoodistaJaUpdateKirjoittaaLaatikoidenTekstit)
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

TEST_F(UusiTietue, RuudukonKeskenerainenMuokkausEiJaaRoikkumaan)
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

} // namespace
