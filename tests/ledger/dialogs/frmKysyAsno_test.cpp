/*
 * Drives the customer picker against two small databases built afresh for a test: a ledger with
 * repeated rows and a card file with one card per customer. The dialog fills one list from either
 * source, narrows it by the name box, and copies the number of the current row into its number
 * box. Tests that need the modal flow install a driver before Show, let it press the buttons, and
 * then read the result from the global Peruttu and from the number box. The expected lists are
 * compared in order, so they also pin the sorting by name.
 */
#include "ledger/dialogs/frmKysyAsno.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "shell/settings/perustiedot.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class KysyAsno : public testtuki::OhjelmaTesti {
protected:
    // The folders come first because the database paths and the settings file are built from them.
    // The card file's path must be in perus.oma before a test first loads the dialog.
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        ReskontraTietokanta = yritysKansio() + QStringLiteral("laskut.zeb");
        lasku = jet::CreateDatabase(ReskontraTietokanta, JetKieliasetus);
        testtuki::luoTaulu(lasku, QStringLiteral("Reskontra"), testtuki::sarakkeet(testtuki::RESKONTRA));
        const QString kortisto = yritysKansio() + QStringLiteral("asiakas.zoc");
        asiakas = jet::CreateDatabase(kortisto, JetKieliasetus);
        asiakas.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Lisänimi] TEXT(50), "
                                       "Osoite TEXT(50), Paikka TEXT(50), Puhelin TEXT(30))"));
        LuoOletusPerustiedot();
        const QString perus = yritysKansio() + QStringLiteral("perus.oma");
        // The ASIAKKAAT line is put in front of the defaults just created. The old content is read
        // while the argument is built, before the file is written over, so the defaults survive.
        kirjoitaTiedosto(perus, (QStringLiteral("ASIAKKAAT = ") + kortisto + QStringLiteral("\r\n")).toLatin1()
                                    + lueTiedosto(perus));

        // The cards go in by number but are expected back by name. 1002 has "oy" only in its
        // additional name, and 1004 carries a quote and pattern characters for the filter test.
        kortti("1001", "Kolvek Oy", "", "Tie 1");
        kortti("1002", "Berg Ab", "Oyj-osasto", "Tie 2");
        kortti("1003", "Aalto", "", "Tie 3");
        kortti("1004", "O'Neill [*]", "", "Tie 4");
        // Two identical rows and one with another address for 1001: four rows in all, of which
        // three are distinct.
        rivi("1001", "Kolvek Oy", "Tie 1");
        rivi("1001", "Kolvek Oy", "Tie 1");
        rivi("1001", "Kolvek Oy", "Uusi tie 9");
        rivi("1003", "Aalto", "Tie 3");
    }

    // A dialog left loaded would carry its texts and its list into the next test, so it is
    // unloaded before the databases it reads are closed.
    void TearDown() override
    {
        if (forms::Form* f = forms::findForm(QStringLiteral("frmKysyAsno")))
            forms::Unload(f);
        lasku.Close();
        // The test that removes the card file has closed this database already, so this call can
        // meet a closed one.
        asiakas.Close();
        OhjelmaTesti::TearDown();
    }

    // The values go in as parameters, so the quote in O'Neill needs no escaping. Paikka and
    // Puhelin are not given a value.
    void kortti(const char* numero, const char* nimi, const char* lisanimi, const char* osoite)
    {
        asiakas.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, [Lisänimi], Osoite) VALUES (?, ?, ?, ?)"),
                        {QString::fromUtf8(numero), QString::fromUtf8(nimi), QString::fromUtf8(lisanimi),
                         QString::fromUtf8(osoite)});
    }

    void rivi(const char* asno, const char* nimi, const char* osoite)
    {
        lasku.Execute(QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, [Asiakkaan nimi], [Asiakkaan osoite]) "
                                     "VALUES (?, ?, ?)"),
                      {QString::fromUtf8(asno), QString::fromUtf8(nimi), QString::fromUtf8(osoite)});
    }

    // "number name address" of each listed customer, in the list's order.
    static QStringList lista(frmKysyAsno& d)
    {
        QStringList rivit;
        // No recordset at all and a recordset without rows both count as an empty list. MoveFirst
        // must not be reached in either case, as there is no row to move to.
        if (d.dat->Recordset().isNothing() || (d.dat->Recordset().Eof() && d.dat->Recordset().Bof()))
            return rivit;
        // The walk is made on a clone, because the dialog's number box follows the row of its own
        // list and should not be moved by the reading.
        jet::Recordset rs = d.dat->Recordset().Clone();
        rs.MoveFirst();
        while (!rs.Eof()) {
            // The number is read by name and the other two by position, 0 for the name and 2 for
            // the address. The card table calls its number column Numero, so the dialog's query
            // has to return it as Asiakasnumero.
            rivit << rs(QStringLiteral("Asiakasnumero")).Value().toStringOr() + u' '
                         + rs(0).Value().toStringOr() + u' ' + rs(2).Value().toStringOr();
            rs.MoveNext();
        }
        return rivit;
    }

    jet::Database lasku;
    jet::Database asiakas;
};

TEST_F(KysyAsno, TheLedgerSourceListsOneLinePerDistinctNameAndAddress)
{
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    // Choosing the source is enough to fill the list; the search button is not pressed here.
    d.optRs->setValue(true);
    EXPECT_EQ(lista(d), QStringList({"1003 Aalto Tie 3", "1001 Kolvek Oy Tie 1", "1001 Kolvek Oy Uusi tie 9"}));
}

TEST_F(KysyAsno, TheNameFilterFindsTheTextAnywhereInTheNameOrTheAdditionalName)
{
    struct Tapaus {
        bool reskontrasta;
        const char* suodatin;
        QStringList odotettu;
    };
    // "oy" finds 1002 through "Oyj-osasto" in the cards, but the ledger has no such text. "*" must
    // find only the name containing an asterisk; as a wildcard it would list all four cards. The
    // quoted OR must stay plain text; as part of the condition it would also list everything.
    const Tapaus tapaukset[] = {
        {false, "oy", {"1002 Berg Ab Tie 2", "1001 Kolvek Oy Tie 1"}},
        {false, "", {"1003 Aalto Tie 3", "1002 Berg Ab Tie 2", "1001 Kolvek Oy Tie 1", "1004 O'Neill [*] Tie 4"}},
        {false, "O'Ne", {"1004 O'Neill [*] Tie 4"}},
        {false, "[*]", {"1004 O'Neill [*] Tie 4"}},
        {false, "*", {"1004 O'Neill [*] Tie 4"}},
        {false, "' OR ''='", {}},
        {true, "oy", {"1001 Kolvek Oy Tie 1", "1001 Kolvek Oy Uusi tie 9"}},
    };
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    // One loaded dialog serves all the cases, so a search has to replace the previous filter and
    // not add to it.
    for (const Tapaus& t : tapaukset) {
        (t.reskontrasta ? d.optRs : d.optAk)->setValue(true);
        d.txtNimi->setText(QString::fromUtf8(t.suodatin));
        d.cmdEtsiAsiakas->Click();
        EXPECT_EQ(lista(d), t.odotettu) << t.suodatin;
    }
}

TEST_F(KysyAsno, WithoutItsCardFileTheListIsEmptyAndTheLedgerStillLists)
{
    // The file is closed before it is removed, as an open one may refuse to go, and it is gone
    // before the dialog loads.
    asiakas.Close();
    ASSERT_TRUE(QFile::remove(yritysKansio() + QStringLiteral("asiakas.zoc")));
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    // No source has been chosen yet, and the ledger does have rows, so an empty list also shows
    // that the card file is the default.
    EXPECT_TRUE(lista(d).isEmpty());
    d.optRs->setValue(true);
    EXPECT_EQ(lista(d).size(), 3);
}

TEST_F(KysyAsno, EnterInTheNameBoxFiltersAndIsSwallowed)
{
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    d.txtNimi->setText(QStringLiteral("aal"));
    int nappain = 13;
    d.txtNimi->KeyPress(nappain);
    // The handler gets the key by reference; setting it to 0 is how it keeps Enter from being
    // processed further.
    EXPECT_EQ(nappain, 0);
    EXPECT_EQ(lista(d), QStringList({"1003 Aalto Tie 3"}));
    // All three letters of "aal" are left selected, so that typing again replaces them.
    EXPECT_EQ(d.txtNimi->selLength(), 3);
}

TEST_F(KysyAsno, OkWithAnEmptyNumberStaysAndOtherwiseAccepts)
{
    int kierros = 0;
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [&](forms::Form& f) {
        auto& d = static_cast<frmKysyAsno&>(f);
        d.txtAsno->setText(QString());
        d.cmdOK->Click();
        EXPECT_TRUE(d.visible()) << "an empty number is no choice";
        ++kierros;
        d.txtAsno->setText(QStringLiteral("1003"));
        d.cmdOK->Click();
    });
    // Peruttu is -1 for cancelled and 0 for accepted. It starts at the opposite of the expected
    // value, so the test fails if the dialog never sets it.
    Peruttu = -1;
    forms::get<frmKysyAsno>().Show(forms::vbModal);
    EXPECT_EQ(kierros, 1);
    EXPECT_EQ(Peruttu, 0);
    // The number can be read after the modal show has ended because accepting does not clear the
    // box.
    EXPECT_EQ(forms::get<frmKysyAsno>().txtAsno->text(), QStringLiteral("1003"));
}

TEST_F(KysyAsno, CancelLeavesPeruttuSet)
{
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"),
                                 [](forms::Form& f) { static_cast<frmKysyAsno&>(f).cmdPeruuta->Click(); });
    Peruttu = 0;
    forms::get<frmKysyAsno>().Show(forms::vbModal);
    EXPECT_EQ(Peruttu, -1);
}

TEST_F(KysyAsno, MovingInTheListTakesTheRowsNumberAndADoubleClickAccepts)
{
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [](forms::Form& f) {
        auto& d = static_cast<frmKysyAsno&>(f);
        // Rows count from 0 in name order: Aalto, Berg, Kolvek, O'Neill. Row 1 is therefore 1002
        // and row 2 is 1001.
        d.grid->setRow(1);
        EXPECT_EQ(d.txtAsno->text(), QStringLiteral("1002"));
        d.grid->setRow(2);
        d.grid->DblClick();
    });
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    // This is the same number that row 2 gives at the end. The stop at 1002 in between is what
    // proves that the final 1001 came from the list.
    d.txtAsno->setText(QStringLiteral("1001"));
    Peruttu = -1;
    d.Show(forms::vbModal);
    EXPECT_EQ(Peruttu, 0);
    EXPECT_EQ(d.txtAsno->text(), QStringLiteral("1001"));
}

TEST_F(KysyAsno, TheGridStretchesToTheDialogsEdges)
{
    frmKysyAsno& d = forms::get<frmKysyAsno>();
    d.Show();
    d.setClientSize(12000, 7000);
    // Position plus size gives the right and the bottom edge, so the grid may start anywhere. With
    // the leeway of 30, a right edge from 11970 to 12030 passes.
    EXPECT_NEAR(d.grid->left() + d.grid->width(), 12000, 30);
    EXPECT_NEAR(d.grid->top() + d.grid->height(), 7000, 30);
}

} // namespace
