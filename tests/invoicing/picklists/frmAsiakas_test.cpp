// The customer pick list: its load, the new-row rules, deletion, the
// double click to the invoice, the re-read, the column widths and writes
// into a card file replaced meanwhile.

#include "invoicing/picklists/poimintalistat.h"
#include "shell/mainwindow/vaihdot.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "shared/state/ohjelmatila.h"

#include "support/nappaimisto.h"

#include "poimintatesti.h"

#include <functional>

using namespace kolvek;

namespace {

// Opens the customer pick list over a card file filled by the test, works its grid, keys and
// menus, and checks the outcome in the card file, the invoice window and shared state such as
// MaksuehtoLista. Settings and files that the load reads must be written before avaaAsiakkaat(),
// and an expected box is registered before the action that raises it. Saved rows are read back
// with sarake() from the card file itself, not from the grid. A last test lays out the customer
// and product lists together with the invoice window.
class Asiakaslista : public testtuki::PoimintaTesti {};

TEST_F(Asiakaslista, LoadReadsTheWholeTableAndItsPaymentTermsAndCaptionsMoneyColumnsWithTheUnitWord)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg"));
    lisaaAsiakas(QStringLiteral("1003"), QStringLiteral("Cedar"));
    frmAsiakas& f = avaaAsiakkaat();
    EXPECT_EQ(f.caption(), "Asiakkaat");
    const jet::Recordset rs = f.datAsiakas->Recordset();
    // All three rows are counted while the position is on the first one, so the load leaves the
    // list at its top.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    ASSERT_EQ(f.grdAsiakas->columnCount(), 46);
    // Only the money column carries the currency word; its neighbour, column 8, counts pieces and
    // keeps "kpl".
    EXPECT_EQ(f.grdAsiakas->Columns(9).caption(), "Ostanut euro");
    EXPECT_EQ(f.grdAsiakas->Columns(8).caption(), "Ostanut kpl");
    // The load fills this shared list from the card file's Maksuehdot table, and a new card file
    // holds the default terms. The size is asserted first because the rows below are read by
    // index.
    ASSERT_EQ(MaksuehtoLista.size(), OletusMaksuehdot().size());
    EXPECT_EQ(MaksuehtoLista.at(0).Koodi, OletusMaksuehdot().at(0).first);
    EXPECT_EQ(MaksuehtoLista.at(0).Teksti, OletusMaksuehdot().at(0).second);
    // Without a billing database opened the work phases are not offered.
    EXPECT_FALSE(f.mnuTyovaihe->visible());
    EXPECT_FALSE(f.mnuYritys->visible());
    EXPECT_FALSE(f.mnuUusiLaskutus->visible());
    EXPECT_FALSE(f.mnuAvaaLaskutus->visible());
}

TEST_F(Asiakaslista, MarkCompanyCaptionsTheMoneyColumnWithMk)
{
    // Set before the list is opened, since the load composes the caption from it.
    YrityksenRahayksikko = QStringLiteral("mk");
    frmAsiakas& f = avaaAsiakkaat();
    EXPECT_EQ(f.grdAsiakas->Columns(9).caption(), "Ostanut mk");
}

TEST_F(Asiakaslista, EmptyPaymentTermsKeepTheOldListAndEndTheLoadBeforeTheWidths)
{
    jet::Database a = jet::OpenDatabase(asiakaskortisto());
    a.Execute(QStringLiteral("DELETE * FROM Maksuehdot"));
    a.Close();
    // In this file -1 hides a column and 0 shows it, whatever the key's name suggests. If the load
    // got as far as the widths, column 0 would be hidden, so finding it visible below proves the
    // load ended earlier.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levaklas.oma"), QStringLiteral("LEVEYS0 = 900\r\nNÄKYY0 = -1\r\n").toLatin1());
    // A marker row that is in no table: it can be there after the load only if the old list was
    // kept.
    MaksuehtoLista = {{QStringLiteral("9"), QStringLiteral("ennen")}};
    frmAsiakas& f = avaaAsiakkaat();
    EXPECT_EQ(MaksuehtoLista.size(), 1);
    EXPECT_TRUE(f.grdAsiakas->Columns(0).visible());
}

TEST_F(Asiakaslista, WidthsComeFromTheFileAndAreSavedOnUnload)
{
    // Column 0 gets a width and stays visible with 0, while column 1 is hidden by -1. The text is
    // written as Latin-1, which the key's Ä depends on.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levaklas.oma"), QStringLiteral("LEVEYS0 = 900\r\nNÄKYY0 = 0\r\nNÄKYY1 = -1\r\n").toLatin1());
    frmAsiakas& f = avaaAsiakkaat();
    EXPECT_EQ(f.grdAsiakas->Columns(0).width(), 900);
    EXPECT_FALSE(f.grdAsiakas->Columns(1).visible());
    // Changes the width in the grid only; the file gets it at the unload that follows.
    f.grdAsiakas->Columns(0).setWidth(2400);
    forms::Unload(f);
    const QByteArray tiedosto = lueTiedosto(yritysKansio() + QStringLiteral("levaklas.oma"));
    EXPECT_TRUE(tiedosto.contains("LEVEYS0 = 2400")) << tiedosto.constData();
    // The hidden state survives the round trip with the same sign as it was read.
    EXPECT_TRUE(tiedosto.contains(QStringLiteral("NÄKYY1 = -1").toLatin1()));
}

// One new-row case: the register before it, the number typed, the answer to the question and the
// number that must end up saved.
struct Numerotapaus {
    const char* kuvaus;
    // Numbers already in the register, added in this order.
    QStringList olemassa;
    // Typed into the number column; empty when the user gives none.
    QString kirjoitettu;
    QString numtark;          // numtark.oma, "" for none
    int vastaus;              // 0: no question expected
    QString kysytty;          // the free number the question offers
    // What the last row of the table must hold afterwards.
    QString tallennettu;
};

TEST_F(Asiakaslista, AFinishedNewRowGetsAFreeNumberOrTheQuestionAboutADuplicate)
{
    // The next free number follows the highest numeric one: 1001 and 1002 give 1003, and "abc" or
    // "O'Neil" is passed over, so 1005 gives 1006 and 1004 gives 1005. An empty register starts
    // from 1001. Answering No keeps the duplicate as typed. The last case has an apostrophe, which
    // must not break the search for the duplicate.
    const QList<Numerotapaus> tapaukset = {
        {"empty register, no number", {}, "", "", 0, "", "1001"},
        {"no number after 1005", {"1005", "abc"}, "", "", 0, "", "1006"},
        {"a new number", {"1005"}, "1007", "", 0, "", "1007"},
        {"duplicate, Yes", {"1001", "1002"}, "1001", "", forms::vbYes, "1003", "1003"},
        {"duplicate, No", {"1001", "1002"}, "1001", "", forms::vbNo, "1003", "1001"},
        {"duplicate with the check off", {"1001"}, "1001", "[numerot]\r\nchkAsiakasnumero = 0\r\n", 0, "", "1001"},
        {"the other check off does not matter", {"1001"}, "1001", "chkTuotenumero = 0\r\n", forms::vbNo, "1002",
         "1001"},
        {"duplicate with an apostrophe", {"O'Neil", "1004"}, "O'Neil", "", forms::vbNo, "1005", "O'Neil"},
    };
    for (const Numerotapaus& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        // Each case starts from an empty table, emptied through a connection of its own that is
        // closed before the list opens.
        jet::Database a = jet::OpenDatabase(asiakaskortisto());
        a.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
        a.Close();
        for (const QString& n : t.olemassa)
            lisaaAsiakas(n, QStringLiteral("Vanha"));
        // Otherwise a check switched off by an earlier case would still be off in the later ones
        // that expect the question.
        QFile::remove(yritysKansio() + QStringLiteral("numtark.oma"));
        if (!t.numtark.isEmpty())
            kirjoitaTiedosto(yritysKansio() + QStringLiteral("numtark.oma"), t.numtark.toUtf8());
        frmAsiakas& f = avaaAsiakkaat();
        forms::DataGrid& g = *f.grdAsiakas;
        // Rows are indexed from 0, so the row count is also the index of the empty new row: with
        // two customers it is 2.
        const int uusi = g.approxCount();
        // With no answer given, no box is expected at all.
        if (t.vastaus)
            forms::seams::expectMessage(QStringLiteral("Asiakasnumero ") + t.kirjoitettu +
                                            QStringLiteral(" on jo käytössä. Seuraava vapaa numero olisi ") +
                                            t.kysytty + QStringLiteral(". Käytänkö sitä?"),
                                        t.vastaus);
        g.setFocus();
        g.setRow(uusi);
        g.Columns(0).setText(QStringLiteral("Uusi"));
        // The number goes in even when it is empty, and Update() then finishes the row, which is
        // when the number is given or questioned.
        g.Columns(5).setText(t.kirjoitettu);
        g.Update();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const QStringList numerot = sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
        // Exactly one row may have been added, whichever answer was given.
        ASSERT_EQ(numerot.size(), t.olemassa.size() + 1);
        EXPECT_EQ(numerot.last(), t.tallennettu);
        // The list must stand on the new row, whose zero-based position equals the number of rows
        // there were before.
        EXPECT_EQ(f.datAsiakas->Recordset().AbsolutePosition(), t.olemassa.size());
        // Unloaded so that the next case loads the list anew from its own rows.
        forms::Unload(f);
    }
}

TEST_F(Asiakaslista, DeletingARowAsksAndNoKeepsIt)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg"));
    frmAsiakas& f = avaaAsiakkaat();
    forms::DataGrid& g = *f.grdAsiakas;
    g.setFocus();
    g.setRow(0);
    // The delete key works on marked rows, and a row is marked by adding its bookmark.
    g.selBookmarks().Add(g.bookmark());
    forms::seams::expectMessage(QStringLiteral("Poistetaanko rivi?"), forms::vbNo);
    forms::SendKeys(QStringLiteral("{DEL}"), true);
    EXPECT_EQ(sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
              QStringList({"1001", "1002"}));
    // After the No the first row is still the current one, so the same row is marked again; this
    // time Yes removes 1001.
    g.selBookmarks().Add(g.bookmark());
    forms::seams::expectMessage(QStringLiteral("Poistetaanko rivi?"), forms::vbYes);
    forms::SendKeys(QStringLiteral("{DEL}"), true);
    EXPECT_EQ(sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Numero")), QStringList({"1002"}));
}

TEST_F(Asiakaslista, DoubleClickFillsTheBillingSideOnly)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    // The blanks at the end of the number and the name are there to be trimmed: the invoice must
    // show "1002" and "Berg".
    lisaaAsiakas(QStringLiteral("1002  "), QStringLiteral("Berg  "), QStringLiteral("1001"));
    // Stands in for the discount service and notes the name on the list's current record at the
    // time of the call. That name still has its blanks, so the record itself is untouched by the
    // trimming.
    AsiakkaanAlennusLaskulle.aseta([this] {
        kutsut << QStringLiteral("AsiakkaanAlennusLaskulle ") +
                      forms::get<frmAsiakas>().datAsiakas->Recordset()(QStringLiteral("Nimi")).Value().toString();
    });
    frmLasku& lasku = avaaLasku();
    // A value on the delivery side, and the copy of its address lines below, show whether the
    // double click reaches past the billing side.
    lasku.txtToimAsno->setText(QStringLiteral("777"));
    const Otsikkotiedot toimitus = ToimOsTiedot;
    frmAsiakas& f = avaaAsiakkaat();
    f.grdAsiakas->setRow(1);
    // Forgets calls recorded while the windows were opened, leaving only those of the double
    // click.
    kutsut.clear();
    f.grdAsiakas->DblClick();
    EXPECT_EQ(lasku.txtAsno->text(), "1002");
    const QStringList odotus = {"Berg", "Lisä", "Katu 1", "00100 Helsinki", "09 123"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LaskOsTiedot.at(i).at(1).toString(), odotus.at(i)) << i;
    // The address must be visible in the grid as well as present in the data behind it.
    EXPECT_EQ(lasku.grdLaskOs->Columns(1).cellText(lasku.grdLaskOs->rowBookmark(0)), "Berg");
    EXPECT_EQ(kutsut, QStringList({"AsiakkaanAlennusLaskulle Berg  "}));
    EXPECT_EQ(lasku.txtToimAsno->text(), "777");
    EXPECT_EQ(ToimOsTiedot, toimitus);
    EXPECT_TRUE(lasku.grdLaskOs->hasFocus());
}

TEST_F(Asiakaslista, DoubleClickStopsAtTheFirstServiceNotThereYet)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    frmLasku& lasku = avaaLasku();
    frmAsiakas& f = avaaAsiakkaat();
    // This test sets no discount service, so the call ends in this message. The customer number
    // has been filled in by then, which fixes the order: the invoice first, the service after it.
    forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: AsiakkaanAlennusLaskulle."));
    f.grdAsiakas->DblClick();
    EXPECT_EQ(lasku.txtAsno->text(), "1001");
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
}

TEST_F(Asiakaslista, RereadSeesOtherWorkstationsRowsAndGivesTheFocusBack)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    frmLasku& lasku = avaaLasku();
    frmAsiakas& f = avaaAsiakkaat();
    // A width set by hand, which the reread must not put back to the loaded one.
    f.grdAsiakas->Columns(0).setWidth(3000);
    lasku.txtAsno->setFocus();
    QApplication::processEvents();
    // The check at the end is worth something only if the focus was really in the invoice before
    // the reread.
    ASSERT_TRUE(lasku.txtAsno->hasFocus());
    // The customer and the payment term are added past the open list, as another workstation would
    // do it.
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg"));
    jet::Database a = jet::OpenDatabase(asiakaskortisto());
    a.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('9', '90 vrk netto')"));
    a.Close();
    UudistaAsiakkaatIkkuna();
    QApplication::processEvents();
    EXPECT_EQ(f.datAsiakas->Recordset().RecordCount(), 2);
    EXPECT_EQ(f.grdAsiakas->approxCount(), 2);
    EXPECT_EQ(MaksuehtoLista.last().Teksti, "90 vrk netto");
    EXPECT_TRUE(lasku.txtAsno->hasFocus());
    // The active window is checked besides the focused box, since the reread must not leave the
    // list in front.
    EXPECT_EQ(forms::activeForm(), &lasku);
    EXPECT_EQ(f.grdAsiakas->Columns(0).width(), 3000);
    EXPECT_TRUE(raportit.isEmpty());
}

// A card file that is not there (told at the launch): the reread after a
// save or a look-up leaves the list as it was without a word, and the
// user's own command tells it in the card file's box; no problem window.
TEST_F(Asiakaslista, RereadOfAMissingCardFileLeavesTheListAndIsToldAtTheUsersCommand)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    frmAsiakas& f = avaaAsiakkaat();
    const QString eiOle = yritysKansio() + QStringLiteral("eiole.zoc");
    // The setting is turned to a path with no file only after the list has been opened from the
    // real one.
    asetaPerustieto(QStringLiteral("ASIAKKAAT"), eiOle);
    // Boxes are counted because a silent reread leaves no other trace: the count must stay the
    // same, then grow by exactly one for the user's command.
    const qsizetype ennen = forms::seams::shownBoxes().size();
    UudistaAsiakkaatIkkuna();
    EXPECT_EQ(forms::seams::shownBoxes().size(), ennen);
    EXPECT_TRUE(raportit.isEmpty());
    forms::seams::expectMessage(QStringLiteral("En löydä tiedostoa ") + eiOle);
    // The argument marks the user's own command; without it the missing file is passed over.
    UudistaAsiakkaatIkkuna(true);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), ennen + 1);
    EXPECT_TRUE(raportit.isEmpty());
    (void)f;
}

TEST_F(Asiakaslista, InsertBeforeLeavesAnEmptyRowWithTheNextFreeNumber)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg"));
    frmAsiakas& f = avaaAsiakkaat();
    f.grdAsiakas->setRow(1);
    f.mnuLisaaEteen->choose();
    // The new row sits between the two old ones although its number, 1003, comes after both: the
    // place is chosen by the current row and the number by the highest in use.
    EXPECT_EQ(sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
              QStringList({"1001", "1003", "1002"}));
    // "Null" is how sarake() gives a field with no value, so the new row has a number but no name.
    EXPECT_EQ(sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")),
              QStringList({"Aalto", "Null", "Berg"}));
    // The list stays at the new row, ready for it to be filled in.
    EXPECT_EQ(f.datAsiakas->Recordset().AbsolutePosition(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation's field renaming has put a new card file in place
// since the list opened it: a cell typed and left, and "Lisää eteen", are
// refused in a box in the database layer's words, and nothing is written.
TEST_F(Asiakaslista, WritesIntoACardFileReplacedSinceTheListOpenedItAreToldInABox)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto"));
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg"));
    const QString uusi = asiakaskortisto() + QStringLiteral(".uusi");
    // The text is asked from the database layer rather than written out here, so the test follows
    // its wording.
    const QString sanat = jet::sql::jetErrorText(jet::sql::dbErrFileReplaced, {asiakaskortisto()});
    // Reads the names anew at each call, and by path, so it sees the file now in place and not the
    // one the list opened.
    const auto kortit = [&] { return sarake(asiakaskortisto(), QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")); };
    // The two ways to write, each with the name shown if it fails. Both start from a freshly
    // opened list.
    const struct {
        const char* nimi;
        std::function<void(frmAsiakas&)> kirjoita;
    } tiet[] = {
        {"a cell left", [](frmAsiakas& f) {
             // The keys go to the focused control, so the window has to be active before the grid
             // can receive them.
             testtuki::aktivoi(&f);
             f.grdAsiakas->setFocus();
             f.grdAsiakas->setRow(0);
             f.grdAsiakas->setCol(0);
             // Typing alone only changes the cell; moving down leaves the row, and that is what
             // tries to write it.
             forms::SendKeys(QStringLiteral("Muutettu{DOWN}"), true);
             QApplication::processEvents();
         }},
        {"Lisää eteen", [](frmAsiakas& f) {
             f.grdAsiakas->setRow(1);
             f.mnuLisaaEteen->choose();
         }},
    };
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.nimi);
        frmAsiakas& f = avaaAsiakkaat();
        // The order matters: the list is already open when the copy takes the card file's place,
        // so it still holds the file that was there before.
        se_KopioiKortisto(asiakaskortisto(), uusi);
        se_KorvaaKortistoUudella(uusi, asiakaskortisto(), {});
        // Read after the replacement, so that any difference later comes from the refused write.
        const QStringList ennen = kortit();
        forms::seams::expectMessage(sanat);
        t.kirjoita(f);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(kortit(), ennen);
        EXPECT_TRUE(raportit.isEmpty());
        // Clears the shared list so that one way's reports cannot count against the next.
        raportit.clear();
        // The row left typed goes with the list, not tried again.
        f.grdAsiakas->Refresh();
        forms::Unload(&f);
    }
}

} // namespace

namespace {

// The windows' common layout, with the invoice and both pick lists open at once.
class Poimintaikkunat : public testtuki::PoimintaTesti {};

TEST_F(Poimintaikkunat, InTheDefaultLayoutEachGridFillsItsWindow)
{
    lisaaAsiakas(QStringLiteral("1001"), QStringLiteral("Aalto Oy"));
    lisaaAsiakas(QStringLiteral("1002"), QStringLiteral("Berg Ab"));
    lisaaTuote(QStringLiteral("100"), vb::Variant(22.0));
    lisaaTuote(QStringLiteral("101"), vb::Variant(17.0));
    frmLasku& lasku = avaaLasku();
    frmAsiakas& asiakkaat = avaaAsiakkaat();
    frmTuote& tuotteet = avaaTuotteet();
    // The invoice takes four fifths of the height of 10000, that is 8000, and the lists share the
    // remaining 2000 below. Each list gets half of the width of 15000, 7500, with the customers on
    // the right.
    IkkunatSuositusasetelmaan(10000, 15000);
    QApplication::processEvents();
    EXPECT_NEAR(lasku.height(), 8000, 15);
    // The casts give both windows their common base type, which the braced list needs, so one loop
    // can check them.
    for (Poimintalista* f : {static_cast<Poimintalista*>(&asiakkaat), static_cast<Poimintalista*>(&tuotteet)}) {
        SCOPED_TRACE(f->name().toStdString());
        EXPECT_NEAR(f->height(), 2000, 15);
        EXPECT_NEAR(f->width(), 7500, 15);
        // The grid and the panel are compared with the window's inner size, and the 15 leaves room
        // for rounding.
        EXPECT_NEAR(f->gridi().width(), f->scaleWidth(), 15);
        EXPECT_NEAR(f->gridi().height(), f->scaleHeight(), 15);
        EXPECT_NEAR(f->SSPanel1->width(), f->scaleWidth(), 15);
    }
    EXPECT_NEAR(asiakkaat.left(), 7500, 15);

    // Pictures are saved only when this environment variable names a folder. They come after the
    // checks because the windows are moved to a larger size for them.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
    if (!kansio.isEmpty()) {
        QDir().mkpath(kansio);
        forms::seams::screenshot(forms::findForm(QStringLiteral("frmMDI")), kansio + QStringLiteral("/poimintalistat.png"));
        asiakkaat.move(0, 0, 9000, 4000);
        forms::seams::screenshot(&asiakkaat, kansio + QStringLiteral("/frmAsiakas.png"));
        tuotteet.move(0, 0, 9000, 4000);
        forms::seams::screenshot(&tuotteet, kansio + QStringLiteral("/frmTuote.png"));
    }
}

} // namespace
