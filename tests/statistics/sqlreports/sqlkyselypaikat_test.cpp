/*
 * Checks the forty query slots: how each is named, saved to its own file, read back and kept apart
 * from the others. The tests select a slot in the tool's list, which loads its file, and then
 * compare the fields, the list entry and the file's lines. Where names matter the invoice window
 * is opened first, because its menu must follow what the tool saves. Some tests write slot files
 * by hand before selecting the slot, to show what a load takes from them and what it ignores.
 */
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/seams.h"
#include "statistics/sqlreports/sqlajo.h"
#include "statistics/sqlreports/sqlkyselypaikat.h"
#include "statistics/sqlreports/sqltesti.h"

using namespace kolvek;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SqlKyselypaikat : public testtuki::SqlTesti {};

TEST_F(SqlKyselypaikat, TheListAndTheInvoiceWindowNameTheDefaultSlotsAndTheRestUndefined)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    frmSQLtilasto& f = tyokalu();
    // Slots run from 0 to 39, so the last list entry carries the number 39.
    ASSERT_EQ(f.cboKysely->listCount(), 40);
    EXPECT_EQ(f.cboKysely->list(0), " 0 - (määrittämättä)");
    EXPECT_EQ(f.cboKysely->list(1), " 1 - Asiakkaan laskut");
    EXPECT_EQ(f.cboKysely->list(9), " 9 - Tuoteryhmien kuukausimyynnit");
    EXPECT_EQ(f.cboKysely->list(10), " 10 - (määrittämättä)");
    EXPECT_EQ(f.cboKysely->list(39), " 39 - (määrittämättä)");
    EXPECT_EQ(f.cboKysely->listIndex(), 0);
    // Slot 0 has no file: the default table is shown.
    EXPECT_EQ(f.dat->recordSource(), "Laskuotsikot");
    EXPECT_TRUE(f.optTallenna->value());

    // A defined slot has the same text in the menu as in the list, but an undefined one reads
    // "Kysely" and the number in the menu. The number brings its own leading blank, hence the two
    // blanks.
    EXPECT_EQ(lasku.mnuSQLKysely(1)->caption(), " 1 - Asiakkaan laskut");
    EXPECT_EQ(lasku.mnuSQLKysely(9)->caption(), " 9 - Tuoteryhmien kuukausimyynnit");
    EXPECT_EQ(lasku.mnuSQLKysely(10)->caption(), "Kysely  10 (määrittämättä)");
    EXPECT_EQ(lasku.mnuSQLKysely(39)->caption(), "Kysely  39 (määrittämättä)");
}

TEST_F(SqlKyselypaikat, ASavedSlotWritesItsLinesAndReadsBackUnchanged)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    frmSQLtilasto& f = tyokalu();
    valitse(f, 12);
    f.txtOtsikko->setText(QStringLiteral("Oma"));
    // The statement has line breaks on purpose: the file keeps one value per line, so each break
    // is written as the single byte BF and turned back into CR LF on reading.
    const QString kolmeRivia = QStringLiteral("SELECT Laskunnumero\r\nFROM Laskuotsikot\r\nWHERE Asiakasnumero = '%1'");
    lause(f, kolmeRivia);
    f.txtKysymys(0)->setText(QStringLiteral("Asiakas"));
    f.txtVastaus(0)->setText(QStringLiteral("1001"));
    f.optSailyta->setValue(true);
    f.cmdTallenna->press();

    const QStringList tiedosto = slotti(12).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The order of the lines is checked as well. The literal is split after \xbf because the F of
    // FROM is a hex digit and would be read as part of the escape; the W of WHERE is not.
    EXPECT_EQ(tiedosto, QStringList({"optTallenna = False", "optSijoita = False", "optSailyta = True",
                                     "txtOtsikko = Oma", "txtVastaus(2) = ", "txtVastaus(1) = ",
                                     "txtKysymys(2) = ", "txtKysymys(1) = ",
                                     QString::fromLatin1("txtKysely = SELECT Laskunnumero\xbf"
                                                         "FROM Laskuotsikot\xbfWHERE Asiakasnumero = '%1'"),
                                     "cboKysely =  12 - Oma", "txtVastaus(0) = 1001", "txtKysymys(0) = Asiakas"}));
    // Saving renames the entry in the list and in the open invoice window's menu at once.
    EXPECT_EQ(f.cboKysely->list(12), " 12 - Oma");
    EXPECT_EQ(lasku.mnuSQLKysely(12)->caption(), " 12 - Oma");

    // Both fields are spoilt first, so the old values can only come back from the file.
    f.txtOtsikko->setText(QStringLiteral("muutettu"));
    lause(f, QStringLiteral("x"));
    f.cmdLue->press();
    EXPECT_EQ(f.txtOtsikko->text(), "Oma");
    EXPECT_EQ(f.txtKysely->text(), kolmeRivia);
    EXPECT_EQ(f.txtVastaus(0)->text(), "1001");
    EXPECT_EQ(f.cboKysely->listIndex(), 12);
    // Whatever the file says, a load selects the rule that saves.
    EXPECT_TRUE(f.optTallenna->value());
    EXPECT_FALSE(f.optSailyta->value());
}

TEST_F(SqlKyselypaikat, AFileCopiedFromAnotherSlotDoesNotSwitchTheSlot)
{
    // The cboKysely line names slot 3, as in a file copied from there. The title is taken from it,
    // but the selection must stay at 15.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("sqlkysely15.oma"),
                     "txtOtsikko = Kopio\r\ncboKysely =  3 - Pankkikorttimyynnit\r\n");
    frmSQLtilasto& f = tyokalu();
    valitse(f, 15);
    EXPECT_EQ(f.cboKysely->listIndex(), 15);
    EXPECT_EQ(f.txtOtsikko->text(), "Kopio");
}

TEST_F(SqlKyselypaikat, ASlotKeepsItsOwnColumnLayoutWhenAnotherSlotWasShownBefore)
{
    // One layout file per slot, with different widths so that a mix-up shows. The key is written
    // in Latin-1, where \xc4 is Ä.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("SQL1GridSarat.oma"), "LEVEYS0 = 3000\r\nN\xc4KYY0 = 0\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("SQL2GridSarat.oma"), "LEVEYS0 = 2000\r\nN\xc4KYY0 = 0\r\n");
    frmSQLtilasto& f = tyokalu();
    valitse(f, 1);
    EXPECT_EQ(f.grid->Columns(0).width(), 3000);
    // Selecting slot 2 saves it before its run, while the grid still shows slot 1.
    valitse(f, 2);
    // Had that save also written the grid's layout, slot 2 would have taken over the 3000 of slot
    // 1.
    EXPECT_EQ(f.grid->Columns(0).width(), 2000);
    // A width changed while slot 2 is shown is stored by its save button: slot 1 must still give
    // 3000 and slot 2 now 2500.
    f.grid->Columns(0).setWidth(2500);
    f.cmdTallenna->press();
    valitse(f, 1);
    EXPECT_EQ(f.grid->Columns(0).width(), 3000);
    valitse(f, 2);
    EXPECT_EQ(f.grid->Columns(0).width(), 2500);
}

TEST_F(SqlKyselypaikat, AnEmptyNameKeepsTheUndefinedEntryInTheInvoiceWindow)
{
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    frmSQLtilasto& f = tyokalu();
    valitse(f, 20);
    // The slot now has a file but no name: the list shows the bare number, while the menu falls
    // back to its undefined text.
    f.cmdTallenna->press();
    EXPECT_EQ(f.cboKysely->list(20), " 20 - ");
    EXPECT_EQ(lasku.mnuSQLKysely(20)->caption(), "Kysely  20 (määrittämättä)");
}

TEST_F(SqlKyselypaikat, OwnPrintoutAndFormNamesFollowTheSlot)
{
    // The file names carry the slot and the entry: slot 3, printout 2 here, and slot 3, form 20 on
    // the next line. The caption comes from a different key in each.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("SQL3tuloste2.oma"), "txtMenuNimi = Myyntilista\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("omalomake-sql3-20.oma"), "txtOtsikko = Kortti\r\n");
    frmSQLtilasto& f = tyokalu();
    valitse(f, 3);
    EXPECT_EQ(f.mnuOmaTuloste(2)->caption(), "Myyntilista");
    EXPECT_EQ(f.mnuOmaLomakeSQL1(20)->caption(), "Kortti");
    // An entry without a file of its own keeps its numbered default.
    EXPECT_EQ(f.mnuOmaTuloste(1)->caption(), "Omatuloste 1");
    // Slot 4 has neither file, so the names of slot 3 must give way to the defaults again.
    valitse(f, 4);
    EXPECT_EQ(f.mnuOmaTuloste(2)->caption(), "Omatuloste 2");
    EXPECT_EQ(f.mnuOmaLomakeSQL1(20)->caption(), "Omalomake 20");
}

TEST_F(SqlKyselypaikat, TheMenuEntriesOpenTheToolAndEntryFortyIsHidden)
{
    NaytaSQLtilasto.aseta(&NaytaSQLtilastoNyt);
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    // The menu has an entry more than there are slots; 39 is the last one that can be chosen.
    EXPECT_FALSE(lasku.mnuSQLKysely(40)->visible());
    QStringList nahty;
    forms::seams::setModalDriver(QStringLiteral("frmSQLtilasto"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmSQLtilasto&>(lomake);
        // An empty lblAction and a visible statement field show that this entry opens the tool in
        // design mode with no run asked for.
        nahty << f.lblAction->caption() + u'|' + QString::number(f.txtKysely->visible())
                     + u'|' + f.dat->databaseName();
        forms::Unload(&f);
    });
    // The path is set just before the choice, and ValittuTietokanta must equal it afterwards: here
    // the menu entry, not tyokalu(), gives the tool its database.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
    lasku.mnuTilastoSQLLuo->choose();
    EXPECT_EQ(ValittuTietokanta, LaskutusTietokannanPolku);
    EXPECT_EQ(nahty, QStringList({"|1|" + LaskutusTietokannanPolku}));
}

} // namespace
