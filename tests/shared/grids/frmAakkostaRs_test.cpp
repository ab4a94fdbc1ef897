/*
 * Sorts a small ledger table through the sort dialog and checks the resulting SQL and row order.
 * The fixture builds a real database file and a list window whose Data control reads it. A test
 * opens a record source, registers a driver for the modal dialog and then calls se_aakkostaRs,
 * which shows the dialog and rewrites the record source. The driver has to be registered before
 * that call, because it makes the choices while the dialog is open. The clause builder is also
 * tested on its own, without the dialog.
 */
#include "shared/grids/frmAakkostaRs.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/grids/lisays.h"
#include "shared/values/valuutta.h"
#include "support/ohjelmatesti.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

// A ledger list window: its Data control is what the sort works on.
class frmLista : public forms::Form {
public:
    forms::DataControl* datLista;
    frmLista() : Form(QStringLiteral("frmLista"))
    {
        datLista = new forms::DataControl(this, QStringLiteral("datLista"));
    }
};

// Fixture with a three-row ledger and an open list window. The base class sets up first, since the
// database file goes into its company folder.
class JarjestysTesti : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        tietokanta = yritysKansio() + QStringLiteral("reskontra.zup");
        db = jet::CreateDatabase(tietokanta, QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
        // Invoice number and due date are text columns, so a plain sort would go character by
        // character. The sort has to convert them in its clause.
        db.Execute(QStringLiteral("CREATE TABLE Reskontra (Laskunnumero TEXT(10), [Asiakkaan nimi] TEXT(30), "
                                  "[Eräpäivä] TEXT(10), [Laskutettu mk] DOUBLE)"));
        // The rows are chosen so that text order and value order differ: as text the numbers run
        // 10, 100, 9 and the dates 1.3., 15.1., 2.2.
        lisaa("10", "Berg", "1.3.2024", 100);
        lisaa("9", "Aalto", "15.1.2024", 25.5);
        lisaa("100", "Öhman", "2.2.2024", 7);
        lista = &forms::get<frmLista>();
        lista->datLista->setDatabaseName(tietokanta);
    }
    void TearDown() override
    {
        // The file lies in a folder of the base class, so the connection is closed before the base
        // tears down.
        db.Close();
        OhjelmaTesti::TearDown();
    }
    void lisaa(const char* numero, const char* nimi, const char* erapaiva, double summa)
    {
        db.Execute(QStringLiteral("INSERT INTO Reskontra VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(numero), QString::fromUtf8(nimi), QString::fromUtf8(erapaiva), summa});
    }
    void avaa(const QString& lahde)
    {
        // The source may be a bare table name or a whole SELECT. Refresh then makes the control
        // read it.
        lista->datLista->setRecordSource(lahde);
        lista->datLista->Refresh();
    }
    // The list's column values in its order.
    QStringList sarake(const QString& kentta)
    {
        QStringList arvot;
        // Reading through a clone leaves the current row of the list where it was.
        jet::Recordset rs = lista->datLista->Recordset().Clone();
        rs.MoveFirst();
        while (!rs.Eof()) {
            arvot << rs(kentta).Value().toString();
            rs.MoveNext();
        }
        return arvot;
    }
    // The dialog run by the driver: the row chosen (-1 none), the direction,
    // and the button.
    void valitse(int rivi, bool laskeva, bool peruuta = false)
    {
        // The driver runs later, when the dialog is shown, so it captures the arguments by value:
        // they are gone once this method has returned.
        forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [=](forms::Form& f) {
            auto& d = static_cast<frmAakkostaRs&>(f);
            if (rivi >= 0)
                d.lst->setListIndex(rivi);
            // Only descending needs a press, as the dialog opens with ascending chosen.
            if (laskeva)
                d.optLaskeva->setValue(true);
            (peruuta ? d.cmdPeruuta : d.cmdOk)->press();
        });
    }

    QString tietokanta;
    jet::Database db;
    frmLista* lista = nullptr;
};

} // namespace

TEST_F(JarjestysTesti, TheClauseFollowsTheColumnsCaptionAndName)
{
    struct Tapaus {
        const char* nakyva;
        const char* kentta;
        bool laskeva;
        const char* lauseke;
    };
    // Dates sort through CDate, numbers and amounts through Val, the rest as text. The caption and
    // the field can differ: "Laskutettu €" is what the user sees, while the clause names
    // "Laskutettu mk". Matching is case-sensitive, so "laskunnumero" sorts as text. Joining with
    // '' turns a Null into an empty string before the conversion.
    const Tapaus tapaukset[] = {
        {"Eräpäivä", "Eräpäivä", true, "ORDER BY CDate('' & [Eräpäivä]) DESC"},
        {"Maksupvm", "Maksupvm", false, "ORDER BY CDate('' & [Maksupvm])"},
        {"Laskutettu €", "Laskutettu mk", false, "ORDER BY Val('' & [Laskutettu mk])"},
        {"Laskunnumero", "Laskunnumero", false, "ORDER BY Val('' & [Laskunnumero])"},
        {"Tositenumero", "Tositenumero", true, "ORDER BY Val('' & [Tositenumero]) DESC"},
        {"laskunnumero", "laskunnumero", false, "ORDER BY '' & [laskunnumero]"},
        {"Asiakkaan nimi", "Asiakkaan nimi", false, "ORDER BY '' & [Asiakkaan nimi]"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_JarjestysLauseke(QString::fromUtf8(t.nakyva), QString::fromUtf8(t.kentta), t.laskeva),
                  QString::fromUtf8(t.lauseke));
}

TEST_F(JarjestysTesti, ABareTableIsWrappedAndASecondSortReplacesTheClause)
{
    avaa(QStringLiteral("Reskontra"));
    forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkostaRs&>(f);
        EXPECT_EQ(d.caption(), "Järjestetään");
        ASSERT_EQ(d.lst->listCount(), 4);
        // The visible list shows the currency unit in place of "mk". The hidden second list holds
        // the real field name on the same row, so the two must keep the same order.
        EXPECT_EQ(d.lst->list(3), "Laskutettu " + fe_Rahayksikko());
        EXPECT_EQ(d.lst2->list(3), "Laskutettu mk");
        EXPECT_FALSE(d.lst2->isVisible());
        EXPECT_EQ(d.lst->listIndex(), -1);
        EXPECT_TRUE(d.optNouseva->value());
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("ruudukot")); !k.isEmpty())
            forms::seams::screenshot(&d, k + QStringLiteral("frmAakkostaRs.png"));
        d.lst->setListIndex(1);
        d.optLaskeva->setValue(true);
        d.cmdOk->press();
    });
    se_aakkostaRs(*lista->datLista);
    // The bare name is wrapped into a SELECT, because an ORDER BY cannot follow a table name
    // alone.
    EXPECT_EQ(lista->datLista->recordSource(), "SELECT * FROM [Reskontra] ORDER BY '' & [Asiakkaan nimi] DESC");
    EXPECT_EQ(sarake("Asiakkaan nimi"), QStringList({"Öhman", "Berg", "Aalto"}));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkostaRs")), nullptr) << "the dialog is unloaded";

    valitse(3, false);
    se_aakkostaRs(*lista->datLista);
    // The old clause is cut off but the space before it remains, and the new clause brings its
    // own, hence the two spaces.
    EXPECT_EQ(lista->datLista->recordSource(), "SELECT * FROM [Reskontra]  ORDER BY Val('' & [Laskutettu mk])");
    // By amount the order is 7, 25.5, 100.
    EXPECT_EQ(sarake("Asiakkaan nimi"), QStringList({"Öhman", "Aalto", "Berg"}));

    valitse(0, false);
    se_aakkostaRs(*lista->datLista);
    // Text order would give 10, 100, 9.
    EXPECT_EQ(sarake("Laskunnumero"), QStringList({"9", "10", "100"}));
    valitse(2, true);
    se_aakkostaRs(*lista->datLista);
    // Newest first by date. Descending text order would start with 2.2.2024.
    EXPECT_EQ(sarake("Eräpäivä"), QStringList({"1.3.2024", "2.2.2024", "15.1.2024"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(JarjestysTesti, ThePlainOrderColumnIsPreselectedAndCancelChangesNothing)
{
    // The clause names the bare column, in lower case and with a space after it, and row 0,
    // "Laskunnumero", is still found and preselected.
    const QString lahde = QStringLiteral("SELECT * FROM Reskontra ORDER BY laskunnumero ");
    avaa(lahde);
    forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkostaRs&>(f);
        EXPECT_EQ(d.lst->listIndex(), 0);
        d.cmdPeruuta->press();
    });
    se_aakkostaRs(*lista->datLista);
    // After a cancel the source is the same string, down to its trailing space.
    EXPECT_EQ(lista->datLista->recordSource(), lahde);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkostaRs")), nullptr);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(JarjestysTesti, SortingWithoutAColumnAsksForOneAndTheDialogStays)
{
    avaa(QStringLiteral("Reskontra"));
    // The message is expected before the sort starts, as it comes up while the driver is pressing
    // OK.
    forms::seams::expectMessage(QStringLiteral("Valitse ensin kenttä, jonka mukaan järjestetään"), forms::vbOK);
    forms::seams::setModalDriver(QStringLiteral("frmAakkostaRs"), [](forms::Form& f) {
        auto& d = static_cast<frmAakkostaRs&>(f);
        d.cmdOk->press();
        EXPECT_TRUE(d.visible()) << "the dialog stays";
        EXPECT_EQ(d.tag(), "");
        // A double click on a row sorts by it.
        d.lst->setListIndex(1);
        d.lst->DblClick();
    });
    se_aakkostaRs(*lista->datLista);
    EXPECT_EQ(lista->datLista->recordSource(), "SELECT * FROM [Reskontra] ORDER BY '' & [Asiakkaan nimi]");
}

TEST_F(JarjestysTesti, ADateColumnMissingOnARowGivesItsOwnMessage)
{
    // The Null due date becomes an empty string in the clause, and CDate cannot convert that, so
    // the sort by date fails on this row.
    db.Execute(QStringLiteral("INSERT INTO Reskontra VALUES ('11', 'Ensu', NULL, 3)"));
    avaa(QStringLiteral("Reskontra"));
    valitse(2, false);
    forms::seams::expectMessage(QStringLiteral(
        "En voi järjestää kentän 'Eräpäivä' mukaan, koska se puuttuu jostakin tapahtumasta (esim. ENSU tai "
        "postiennakko). Ennen kuin yrität järjestää uudellee, poistu myyntireskontrasta ja palaa siihen uudelleen."),
                                forms::vbOK);
    se_aakkostaRs(*lista->datLista);
    // The failure is told in the message alone and does not also reach the error reporter.
    EXPECT_TRUE(raportit.isEmpty());
    // The dialog is unloaded on the failing path too.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkostaRs")), nullptr);
}
