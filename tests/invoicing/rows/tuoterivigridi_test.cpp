// The row grid of the invoice window: the checks before a cell is stored,
// the dispatch and the cursor after it, the row counter, and the commands
// that insert, delete and prepend rows.

#include "invoicing/rows/tuoterivigridi.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "tuoteritesti.h"

using namespace kolvek;

namespace {

// Tests of the grid's own behaviour. The hooks of the row arithmetic hold the fixture's recorders,
// so typing a cell leaves texts such as "LaskeTuoterivinLuvut(3)" in `kutsut` instead of computed
// amounts, and the tests check which procedure was called, for which column, and where the cursor
// went.
class Tuoterivigridi : public testtuki::TuoteriviTesti {
protected:
    // The rows are put into the work table before the window is shown, each with a name, quantity
    // 1 and no product number. avaa() then clears `kutsut`, so a test sees only the calls caused
    // by its own typing.
    frmLasku& avaaRiveilla(const QStringList& nimikkeet)
    {
        luoTuotekortisto({}, false);
        for (const QString& n : nimikkeet)
            lisaaRivi(QString(), n, 1.0);
        frmLasku& lasku = avaa();
        return lasku;
    }
    static QStringList nimikkeet(const QStringList& rivit)
    {
        QStringList t;
        for (const QString& r : rivit)
            t << r;
        return t;
    }
};

// A refused cell must leave no trace: the stored quantity is still 1, no computing procedure was
// called, and the cursor stays in the cell with editing on so that the text can be corrected.
TEST_F(Tuoterivigridi, ALetterInAQuantityShowsTheMessageAndKeepsTheCellInEditing)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    lasku.grdTuoterivit->setCol(3);
    forms::seams::expectMessage(QStringLiteral("Syötä vain numeroita ja , tai ."));
    kirjoita(QStringLiteral("12a{ENTER}"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(lasku.grdTuoterivit->editActive());
    EXPECT_EQ(lasku.grdTuoterivit->col(), 3);
    EXPECT_EQ(rivit({QStringLiteral("Määrä")}), QStringList{"1"});
    EXPECT_TRUE(kutsut.isEmpty());
}

// The check goes by characters, not by whether the text could be read as a number: "1e3" fails on
// its letter and "1 000" on its space, while comma and point are both accepted as the decimal
// mark.
TEST_F(Tuoterivigridi, OnlyDigitsCommaPointAndMinusPassTheNumberCheck)
{
    const struct {
        const char* teksti;
        bool kelpaa;
    } tapaukset[] = {{"12", true}, {"-1,5", true}, {"0.25", true}, {"1 000", false}, {"12a", false}, {"1e3", false}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_OnkoRivinLukuKelvollinen(QString::fromLatin1(t.teksti)), t.kelpaa) << t.teksti;
}

// An emptied cell becomes 0, not null, and is computed like a typed number. The recorded call
// shows that the emptying counts as a change.
TEST_F(Tuoterivigridi, AnEmptiedNumberCellIsStoredAsZero)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    lasku.grdTuoterivit->setCol(3);
    kirjoita(QStringLiteral("{BS}{ENTER}"));
    EXPECT_EQ(rivit({QStringLiteral("Määrä")}), QStringList{"0"});
    EXPECT_EQ(kutsut, QStringList{"LaskeTuoterivinLuvut(3)"});
}

// A lone point is a command, not text: "Mutteri" on the second row is replaced by the "Pultti"
// above it.
TEST_F(Tuoterivigridi, APointTakesTheValueOfTheRowAbove)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti"), QStringLiteral("Mutteri")});
    lasku.grdTuoterivit->setRow(1);
    lasku.grdTuoterivit->setCol(2);
    kirjoita(QStringLiteral(".{ENTER}"));
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), (QStringList{"Pultti", "Pultti"}));
}

// Name, quantity, unit price and discount amount go to LaskeTuoterivinLuvut; net sum, rate and
// gross go to LaskeTuoterivinLuvutALV. Only a changed rate also asks for the default account,
// after the amounts. Each entry also moves the cursor one column on.
TEST_F(Tuoterivigridi, EachColumnIsComputedItsWayAndTheCursorAdvances)
{
    const struct {
        int sarake;
        const char* teksti;
        QStringList kutsut;
        int seuraava;
    } tapaukset[] = {
        {2, "Ruuvi", {"LaskeTuoterivinLuvut(2)"}, 3},
        {3, "4", {"LaskeTuoterivinLuvut(3)"}, 4},
        {5, "2,5", {"LaskeTuoterivinLuvut(5)"}, 6},
        {8, "1", {"LaskeTuoterivinLuvut(8)"}, 9},
        {9, "10", {"LaskeTuoterivinLuvutALV(9)"}, 10},
        {10, "17", {"LaskeTuoterivinLuvutALV(10)", "KpTiliksiKannanOletustili"}, 11},
        {12, "12", {"LaskeTuoterivinLuvutALV(12)"}, 13},
    };
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sarake);
        lasku.grdTuoterivit->setRow(0);
        lasku.grdTuoterivit->setCol(t.sarake);
        kutsut.clear();
        kirjoita(QString::fromLatin1(t.teksti) + QStringLiteral("{ENTER}"));
        EXPECT_EQ(kutsut, t.kutsut);
        EXPECT_EQ(lasku.grdTuoterivit->col(), t.seuraava);
    }
    // The same rate again keeps the row's account.
    lasku.grdTuoterivit->setCol(10);
    // The cell holds 17 and "17,0" is typed over it. The old and new rates are compared as
    // numbers, so the amounts are recomputed but the account is not asked for again and a hand-set
    // one survives.
    kutsut.clear();
    kirjoita(QStringLiteral("{BS}{BS}17,0{ENTER}"));
    EXPECT_EQ(kutsut, QStringList{"LaskeTuoterivinLuvutALV(10)"});
}

// "1" typed for the first class's rate: said at once, in the words the
// invoice save refuses it with; the row keeps what was typed. The same
// grid takes the rows of delivery notes and orders.
TEST_F(Tuoterivigridi, ARateOfNoVatClassIsToldAsItIsTypedAndKept)
{
    // `tallennettu` is the rate as it is read back: "8,0" returns as "8". `kerrotaan` tells
    // whether the message must appear; the rate is stored in either case.
    const struct {
        const char* teksti;
        const char* tallennettu;
        bool kerrotaan;
    } tapaukset[] = {{"1", "1", true}, {"2,5", "2,5", true}, {"17", "17", false}, {"8,0", "8", false},
                     {"0", "0", false}, {"22", "22", false}};
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        lasku.grdTuoterivit->setRow(0);
        lasku.grdTuoterivit->setCol(10);
        if (t.kerrotaan)
            forms::seams::expectMessage(QStringLiteral("Tuoterivin ALV-prosentti ") + QString::fromLatin1(t.teksti)
                                        + QStringLiteral(" ei kuulu mihinkään ALV-kantaan.\nALV-kannat ovat 22, 17, 8 "
                                                         "ja 0 %. Lisää ALV-kanta valitsemalla Määritä|Perustiedot."));
        // The backspaces clear whatever the previous case left in the cell. Four are enough, as
        // the longest stored rate in the table, "2,5", has three characters.
        kirjoita(QStringLiteral("{BS}{BS}{BS}{BS}") + QString::fromLatin1(t.teksti) + QStringLiteral("{ENTER}"));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(rivit({QStringLiteral("alv %")}), QStringList{QString::fromLatin1(t.tallennettu)});
        if (t.kerrotaan) {
            EXPECT_EQ(forms::seams::shownBoxes().back().buttons, forms::vbExclamation);
        }
    }
    // Two of the six rates belong to no class, so two boxes in all proves that the other four were
    // taken silently.
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
}

TEST_F(Tuoterivigridi, HiddenColumnsArePassedAndTheRowWrapsFromKpTiliToItsSecondColumn)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    forms::DataGrid& g = *lasku.grdTuoterivit;
    g.Columns(4).setVisible(false);
    g.Columns(13).setVisible(false);
    g.setCol(3);
    kirjoita(QStringLiteral("2{ENTER}"));
    EXPECT_EQ(g.col(), 5);
    // Past brutto the advance passes kp-tili to the row's second column.
    g.setCol(12);
    // The flag and the handler are set off directly here, without a key, to see where the handler
    // alone sends the cursor: from 12 to column 1 of the same row. The same column left by a real
    // Enter goes to the next row instead, as the lines after this show.
    lasku.TuoteriviEteenpain = -1;
    grdTuoterivit_AfterColUpdate(12);
    EXPECT_EQ(g.col(), 1);
    // Enter there, the row's last shown cell, goes on to the next row.
    g.setCol(12);
    kirjoita(QStringLiteral("9{ENTER}"));
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 0);
}

// Column 13 is kp-tili. The cell must be stored before the cursor leaves the row: 3000 has to be
// on the first row, and the second row's account must stay empty.
TEST_F(Tuoterivigridi, EnterInTheLastShownColumnGoesToTheStartOfTheNextRow)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti"), QStringLiteral("Mutteri")});
    forms::DataGrid& g = *lasku.grdTuoterivit;
    g.setCol(13);
    kirjoita(QStringLiteral("3000{ENTER}"));
    EXPECT_EQ(g.col(), 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(rivit({QStringLiteral("kp-tili")}), (QStringList{"3000", ""}));
}

// The row is changed once through the record set and once through the grid, since the counter has
// to follow the current record whichever of them moved it.
TEST_F(Tuoterivigridi, TheCounterShowsThePositionAndTheCountOnEveryMove)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    lasku.datTuoterivit->Recordset().MoveNext();
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 2 / 3 ");
    lasku.grdTuoterivit->setRow(2);
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 3 / 3 ");
}

// The cursor is on B when the command runs, so the blank row takes B's place, and B and C move on
// with their quantities intact. The "|" in the expected list is that blank row: two empty fields
// and the separator.
TEST_F(Tuoterivigridi, InsertingBeforeARowMovesItAndTheRestOnePlaceOn)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    lasku.grdTuoterivit->setRow(1);
    LisaaEteenTuoteriviNyt();
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("Määrä")}), (QStringList{"A|1", "|", "B|1", "C|1"}));
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 4);
}

TEST_F(Tuoterivigridi, InsertingBeforeARowOnAnEmptyTableDoesNothing)
{
    avaaRiveilla({});
    LisaaEteenTuoteriviNyt();
    EXPECT_TRUE(rivit({QStringLiteral("Nimike")}).isEmpty());
}

// The rows carry gross amounts of 10 and 2.5, so after A is gone the total must be 2.50. The
// command is called once more on the empty table, where it has to return without a message and
// without changing the counter.
TEST_F(Tuoterivigridi, DeletingARowRecomputesTheTotalsAndTheLastOneLeavesZeroOfZero)
{
    luoTuotekortisto({}, false);
    lisaaRivi(QString(), QStringLiteral("A"), 1.0, 10.0);
    lisaaRivi(QString(), QStringLiteral("B"), 1.0, 2.5);
    frmLasku& lasku = avaa();
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"B"});
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 1 / 1 ");
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "2,50");
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_TRUE(rivit({QStringLiteral("Nimike")}).isEmpty());
    EXPECT_EQ(lasku.lblRivi->caption(), " 0 / 0 ");
    // The totals of the last row deleted are left as they stood.
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "2,50");
    // Nothing left: nothing happens.
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(lasku.lblRivi->caption(), " 0 / 0 ");
}

TEST_F(Tuoterivigridi, RowsTheGridDeletesItselfRecomputeTheTotals)
{
    luoTuotekortisto({}, false);
    lisaaRivi(QString(), QStringLiteral("A"), 1.0, 10.0);
    lisaaRivi(QString(), QStringLiteral("B"), 1.0, 2.5);
    frmLasku& lasku = avaa();
    forms::DataGrid& g = *lasku.grdTuoterivit;
    // Adding the row's own bookmark selects the whole row, and then {DEL} deletes it by way of the
    // grid rather than the menu command. The totals must follow on this path too.
    g.selBookmarks().Add(g.bookmark());
    kirjoita(QStringLiteral("{DEL}"));
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"B"});
    EXPECT_EQ(SummaTiedot[0][1].toStringOr(), "2,50");
}

TEST_F(Tuoterivigridi, DeletingOnTheNewRowLineAsksForARowFirst)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A")});
    // With one stored row, row 1 is the grid's empty line for a new row. It has no record behind
    // it, so the command can only show its message, and row A must remain.
    lasku.grdTuoterivit->setRow(1);
    forms::seams::expectMessage(QStringLiteral(
        "Siirry ensin sille riville, jonka haluat poistaa. Valitse sitten uudelleen Muokkaa|Poista tuoterivi"));
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"A"});
}

class EnsimmainenRivi : public Tuoterivigridi {
protected:
    // Writes the two switches that control the automatic first row. Both tests write the file
    // after the window is open, so the command must read it when it runs.
    void asetukset(const QString& rivi, const QString& viitteenne)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilahriv.oma"),
                         (QStringLiteral("chkTilausLaheteTuoterivi = ") + rivi + QStringLiteral("\r\nchkMyosViitteenne = ")
                          + viitteenne + QStringLiteral("\r\n"))
                             .toLatin1());
    }
};

// The new row's name is built from the prefix, the number in the heading and the date of the
// source order, then the reference and the delivery name because the second switch is on. The date
// comes from PohjanaTilauksenPaiva although the heading has a different one. The row goes before A
// and B and has quantity 0.
TEST_F(EnsimmainenRivi, TheSourceOrderNamesTheFirstRowBeforeTheOthers)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B")});
    asetukset(QStringLiteral("1"), QStringLiteral("1"));
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("T15"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("3.2.2025"));
    Ots2Tiedot[0][1] = vb::Variant(QStringLiteral("Matti"));
    ToimOsTiedot[0][1] = vb::Variant(QStringLiteral("Varasto Oy"));
    PohjanaTilaus = QStringLiteral("77");
    PohjanaTilauksenPaiva = QStringLiteral("1.2.2025");
    LisaaEkaksiTuoteriviNyt(QStringLiteral("Tilaus "));
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("Määrä"), QStringLiteral("Tuotenumero")}),
              (QStringList{"Tilaus T15 / 1.2.2025 / viitteenne Matti / Varasto Oy|0|", "A|1|", "B|1|"}));
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 3);
}

// The first call has no settings file and must add nothing. After the file is written the same
// call adds the row to the empty table. No source order is set here, so the date is the heading's
// own, and the reference is left out because its switch is 0.
TEST_F(EnsimmainenRivi, OnAnEmptyTableTheRowIsAddedAndWithoutTheSettingNothingIs)
{
    avaaRiveilla({});
    Ots1Tiedot[0][1] = vb::Variant(QStringLiteral("L9"));
    Ots1Tiedot[1][1] = vb::Variant(QStringLiteral("3.2.2025"));
    LisaaEkaksiTuoteriviNyt(QStringLiteral("Lähete "));
    EXPECT_TRUE(rivit({QStringLiteral("Nimike")}).isEmpty());
    asetukset(QStringLiteral("1"), QStringLiteral("0"));
    LisaaEkaksiTuoteriviNyt(QStringLiteral("Lähete "));
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("brutto mk")}), QStringList{"Lähete L9 / 3.2.2025|0"});
}

} // namespace

#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/tuoterivi.h"

namespace {

// The rows typed into the real grid with the real arithmetic and totals.
class RivienSyotto : public testtuki::TuoteriviTesti {
protected:
    // Both calls come after the base SetUp because they replace what it put into the hooks. The
    // second one points TuotelistanTiedot at the real frmTuote, so a look-up made in these tests
    // goes through that form and not through frmTuoteTesti.
    void SetUp() override
    {
        TuoteriviTesti::SetUp();
        se_KytkeRivilaskenta();
        se_KytkeTuoterivit();
    }
    // The card file with its one product, P1 at 2.5, is written before frmTuote is created, so the
    // pick list finds it when it comes up.
    frmLasku& aloita(const QString& hinnoittelu)
    {
        asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), hinnoittelu);
        luoTuotekortisto({{"P1", "Pultti", 2.5}}, false);
        forms::get<frmTuote>();
        frmLasku& lasku = avaa();
        return lasku;
    }
    void syota(frmLasku& lasku, int sarake, const QString& teksti)
    {
        lasku.grdTuoterivit->setRow(0);
        lasku.grdTuoterivit->setCol(sarake);
        kirjoita(teksti + QStringLiteral("{ENTER}"));
    }
    // One text for the whole work table: fields separated by "|" and rows by ";". A case with a
    // single row can therefore be compared with a single string, which also fails if a surplus row
    // has appeared.
    QString luvut() const
    {
        return rivit({QStringLiteral("Määrä"), QStringLiteral("yhteensä mk"), QStringLiteral("ale %"),
                      QStringLiteral("ale mk"), QStringLiteral("netto mk"), QStringLiteral("alv %"),
                      QStringLiteral("alv mk"), QStringLiteral("brutto mk")})
            .join(u';');
    }
};

// The entries are typed in the given order, and the result depends on it. In the second case 4 *
// 12.5 = 50 stands before the discount of 7.5 is typed, which makes it 15 %; the net of 42.5 at 17
// % gives 7.225, stored as 7.23, and a gross of 49.73.
TEST_F(RivienSyotto, TypedRowsGiveTheirAmountsAndTheTotalsFollow)
{
    struct Tapaus {
        const char* hinnoittelu;
        QList<std::pair<int, QString>> syotteet;
        const char* tulos;   // Määrä|yhteensä|ale %|ale mk|netto|alv %|alv|brutto
    };
    const Tapaus tapaukset[] = {
        {"netto", {{3, "2"}, {5, "50"}, {10, "22"}}, "2|100|0|0|100|22|22|122"},
        {"netto", {{3, "4"}, {5, "12,5"}, {10, "17"}, {8, "7,5"}}, "4|50|15|7,5|42,5|17|7,23|49,73"},
        {"netto", {{3, "0"}, {10, "22"}, {8, "5"}}, "0|0|0|5|-5|22|-1,1|-6,1"},
        {"brutto", {{3, "2"}, {5, "61"}, {10, "22"}}, "2|122|0|0|100|22|22|122"},
        {"brutto", {{3, "1"}, {10, "0"}, {5, "2,675"}}, "1|2,68|0|0|2,68|0|0|2,68"},
    };
    frmLasku& lasku = aloita(QStringLiteral("netto"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tulos);
        // The pricing mode changes between cases while the window stays open, so a cell typed
        // after this must already be computed in the new mode.
        asetaPerustieto(QStringLiteral("HINNOITTELUTAPA"), QString::fromLatin1(t.hinnoittelu));
        TyhjennaTuoterivit();
        lasku.grdTuoterivit->setFocus();
        lasku.grdTuoterivit->setCol(0);
        // X1 is not in the card file. The row gets its product number but no price from the
        // register, so the amounts come from the typed cells alone.
        kirjoita(QStringLiteral("X1{ENTER}"));
        for (const auto& [sarake, teksti] : t.syotteet)
            syota(lasku, sarake, teksti);
        EXPECT_EQ(luvut(), QString::fromUtf8(t.tulos));
        const QString brutto = rivit({QStringLiteral("brutto mk")}).value(0);
        EXPECT_DOUBLE_EQ(fe_yleisval(SummaTiedot[0][1].toStringOr()), fe_yleisval(brutto));
    }
}

TEST_F(RivienSyotto, APricedProductGivesQuantityOneAndAPricedRow)
{
    frmLasku& lasku = aloita(QStringLiteral("netto"));
    kirjoita(QStringLiteral("P1{ENTER}"));
    EXPECT_EQ(luvut(), "1|2,5|0|0|2,5|22|0,55|3,05");
    EXPECT_EQ(lasku.grdTuoterivit->col(), 3);
    EXPECT_EQ(lasku.grdTuoterivit->Columns(12).text(), "3,05");
    // The second row is typed on the new-row line. The row is set again after the Enter so that
    // the quantity is sure to go to the same row as X2.
    lasku.grdTuoterivit->setRow(1);
    lasku.grdTuoterivit->setCol(0);
    kirjoita(QStringLiteral("X2{ENTER}"));
    lasku.grdTuoterivit->setRow(1);
    lasku.grdTuoterivit->setCol(3);
    kirjoita(QStringLiteral("3{ENTER}"));
    lasku.grdTuoterivit->setCol(5);
    kirjoita(QStringLiteral("12,5{ENTER}"));
    forms::seams::screenshot(
        &lasku, testtuki::kuvaPolku(QStringLiteral("tuoterivit"), QStringLiteral("i18t_rivit.png")));
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 2 / 2 ");
}

// Both card files have a P1, under different names, so the name on the row tells which file was
// read. The file called after the customer number must win over tuote.zup, and the pick list is
// still on it when the look-up is over.
TEST_F(RivienSyotto, TheCustomersCardFileIsInThePickListDuringTheLookUp)
{
    frmLasku& lasku = aloita(QStringLiteral("netto"));
    luoTuotekortisto({{"P1", "Oma pultti", 1.0}}, false, yritysKansio() + QStringLiteral("100.zup"));
    lasku.txtAsno->setText(QStringLiteral("100"));
    kirjoita(QStringLiteral("P1{ENTER}"));
    EXPECT_EQ(forms::get<frmTuote>().datTuote->databaseName(), yritysKansio() + QStringLiteral("100.zup"));
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"Oma pultti"});
}

} // namespace

namespace {

// The comparison with frmTuote's own Data control shows that the fixture's hook was really
// replaced. The card file is created first because reaching the hook brings up frmTuote.
TEST_F(Tuoterivigridi, StartUpFillsTheHooksOfTheRowCommandsAndThePickList)
{
    luoTuotekortisto({}, false);
    TyhjennaKoukut();
    se_KytkeTuoterivit();
    const QStringList tyhjat = fe_TyhjatKoukut();
    for (const char* nimi : {"TuotelistanTiedot", "LisaaEteenTuoterivi", "PoistaTuoterivi", "JarjestaTuoterivit"})
        EXPECT_FALSE(tyhjat.contains(QString::fromLatin1(nimi))) << nimi;
    EXPECT_EQ(*TuotelistanTiedot(), forms::get<frmTuote>().datTuote);
}

} // namespace

#include "support/nappaimisto.h"

#include <QFile>

namespace {

using testtuki::kirjoitaTaydellaVauhdilla;

// Tests of keys sent in a rapid stream to an active window, with the real arithmetic, pick list
// and row commands behind the grid. They check that no key gets lost or lands in the wrong cell
// while the cursor is moving between cells, rows and controls.
class Sarkain : public RivienSyotto {
protected:
    static void aktivoi(frmLasku& lasku) { testtuki::aktivoi(&lasku); }
    // Builds the customer file, then the product file, then the pick list, then the window: each
    // is opened by what follows it. The window is activated last so that it can receive the keys.
    frmLasku& aloitaTuotteilla()
    {
        // The customer card file with the register's own columns, which the
        // address search on Enter reads.
        QFile::remove(asiakaskortisto());
        jet::Database kanta = jet::CreateDatabase(asiakaskortisto(), JetKieliasetus);
        kanta.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
        kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES "
                                     "('1', 'Muu Oy', 'Tie 2', '00200 Espoo')"));
        kanta.Close();
        luoTuotekortisto({{"P1", "Pultti", 2.5}, {"P2", "Mutteri", 1.2}, {"P3", "Aluslevy", 0.1}}, false);
        forms::get<frmTuote>();
        frmLasku& lasku = avaa();
        aktivoi(lasku);
        return lasku;
    }
    // A copy of the values of the six heading tables, column 1 of each of their rows. Taken before
    // and after the rows are typed, it reveals a key that went into the heading by mistake.
    static QList<QStringList> otsikko()
    {
        QList<QStringList> tulos;
        for (const Otsikkotiedot* taulu : {&LaskOsTiedot, &ToimOsTiedot, &Ots1Tiedot, &Ots2Tiedot, &Ots3Tiedot,
                                           &Ots4Tiedot}) {
            QStringList arvot;
            for (const auto& rivi : *taulu)
                arvot << rivi.value(1).toStringOr(QString());
            tulos << arvot;
        }
        return tulos;
    }
};

// A product number puts the cursor in the quantity, and an Enter moves it one cell on. On the
// first row 4 goes into column 3, 3 into column 5 and 10 into column 7; the Enter leads to column
// 8, and six Tabs pass 9 to 13 and reach the next row. The net sums are 4 * 3 less 10 % = 10.80, 2
// * 1.2 less 5 % = 2.28 and 100 * 0.15 less 20 % = 12.
TEST_F(Sarkain, AThreeRowInvoiceTypedAtFullSpeedKeepsTheHeaderAndEveryRow)
{
    frmLasku& lasku = aloitaTuotteilla();
    lasku.grdLaskOs->setFocus();
    QApplication::processEvents();
    kirjoitaTaydellaVauhdilla(&lasku, QStringLiteral("Asiakas Oy{ENTER}{DOWN}{DOWN}Katu 1{ENTER}{DOWN}"
                                                     "00100 Helsinki{ENTER}{DOWN}09 123{ENTER}"));
    ASSERT_EQ(otsikko().at(0), (QStringList{"Asiakas Oy", "", "Katu 1", "00100 Helsinki", "09 123"}));
    const QList<QStringList> otsikkoEnnen = otsikko();

    // F7 to the rows; each row by Tab and Enter, passing cells not typed
    // into; the second row ends with an Enter let go only after the next
    // row's first key.
    kirjoitaTaydellaVauhdilla(&lasku, QStringLiteral("{F7}"
                                                     "P1{TAB}4{TAB}{TAB}3{ENTER}{TAB}10{ENTER}{TAB}{TAB}{TAB}{TAB}{TAB}{TAB}"
                                                     "P2{TAB}2{TAB}{TAB}{TAB}{TAB}5{ENTER}{TAB}{TAB}{TAB}{TAB}{TAB}#{ENTER}"
                                                     "P3{TAB}100{ENTER}{TAB}0,15{TAB}{TAB}20{TAB}"));

    EXPECT_EQ(otsikko(), otsikkoEnnen);
    EXPECT_TRUE(lasku.grdTuoterivit->hasFocus());
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike"), QStringLiteral("Määrä"),
                     QStringLiteral("a-hinta"), QStringLiteral("ale %"), QStringLiteral("netto mk")}),
              (QStringList{"P1|Pultti|4|3|10|10,8", "P2|Mutteri|2|1,2|5|2,28", "P3|Aluslevy|100|0,15|20|12"}));
    if (const QByteArray kuvat = qgetenv("KOLVEK_KUVAT"); !kuvat.isEmpty())
        forms::seams::screenshot(&forms::get<testtuki::frmMDI>(), QString::fromLocal8Bit(kuvat) + "/laskuikkuna.png");
}

// The grid has two rows in all cases. Moving on past the last shown cell leads to column 0 of the
// next row, and Shift+Tab from column 0 to the last shown cell of the row before; with kp-tili
// hidden that cell is column 12 instead of 13. Ctrl+Tab leaves the grid in either direction. A
// typed cell is stored before the cursor goes.
TEST_F(Sarkain, TabShiftTabEnterAndCtrlTabMoveAtTheRowEnds)
{
    const struct {
        const char* nimi;
        int rivi;
        int sarake;
        bool kpTiliPiilossa;
        const char* nappaimet;
        int uusiRivi;     // -1: the focus left the grid
        int uusiSarake;
        // The accounts of both rows joined by "|": a lone "|" means that both are empty, and
        // "3000|" that the first row alone got one.
        const char* kpTilit;
    } tapaukset[] = {
        {"Tab to the next cell", 0, 11, false, "{TAB}", 0, 12, "|"},
        {"Tab from the last cell", 0, 13, false, "{TAB}", 1, 0, "|"},
        {"Tab stores the last cell", 0, 13, false, "3000{TAB}", 1, 0, "3000|"},
        {"Tab from the last shown cell", 0, 12, true, "{TAB}", 1, 0, "|"},
        {"Shift+Tab to the cell before", 1, 3, false, "+{TAB}", 1, 2, "|"},
        {"Shift+Tab from the first cell", 1, 0, false, "+{TAB}", 0, 13, "|"},
        {"Shift+Tab stores the first cell", 1, 0, false, "X9+{TAB}", 0, 13, "|"},
        {"Shift+Tab to the last shown cell", 1, 0, true, "+{TAB}", 0, 12, "|"},
        {"Shift+Tab on the first row", 0, 0, false, "+{TAB}", 0, 0, "|"},
        {"Enter from the last cell", 0, 13, false, "{ENTER}", 1, 0, "|"},
        {"Enter stores the last cell", 0, 13, false, "3000{ENTER}", 1, 0, "3000|"},
        {"Enter held over the next key", 0, 13, false, "#{ENTER}X", 1, 0, "|"},
        {"Enter from the last shown cell", 0, 12, true, "9{ENTER}", 1, 0, "|"},
        {"Enter held from the last shown cell", 0, 12, true, "9#{ENTER}X", 1, 0, "|"},
        {"Right held over the next key", 0, 13, false, "#{RIGHT}X", 1, 0, "|"},
        {"Ctrl+Tab leaves the grid", 0, 13, false, "^{TAB}", -1, 13, "|"},
        {"Ctrl+Shift+Tab leaves the grid", 0, 5, false, "^+{TAB}", -1, 5, "|"},
        {"Ctrl+Tab stores the cell it leaves", 0, 13, false, "3000^{TAB}", -1, 13, "3000|"},
    };
    luoTuotekortisto({}, false);
    lisaaRivi(QString(), QStringLiteral("Pultti"), 1.0);
    lisaaRivi(QString(), QStringLiteral("Mutteri"), 1.0);
    frmLasku& lasku = avaa();
    aktivoi(lasku);
    forms::DataGrid& g = *lasku.grdTuoterivit;
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        g.Columns(13).setVisible(!t.kpTiliPiilossa);
        g.setFocus();
        g.setRow(t.rivi);
        g.setCol(t.sarake);
        // The pending events are handled before the typing starts, so the focus and the cell set
        // above are in force when the first key arrives.
        QApplication::processEvents();
        kirjoitaTaydellaVauhdilla(&lasku, QString::fromLatin1(t.nappaimet));
        if (t.uusiRivi < 0) {
            EXPECT_FALSE(g.hasFocus());
            EXPECT_TRUE(lasku.isAncestorOf(QApplication::focusWidget()));
        } else {
            EXPECT_TRUE(g.hasFocus());
            EXPECT_EQ(g.row(), t.uusiRivi);
        }
        EXPECT_EQ(g.col(), t.uusiSarake);
        // A key typed while Enter was still down is in the next row's cell.
        EXPECT_EQ(g.editActive(), QString::fromLatin1(t.nappaimet).endsWith(u'X'));
        // The text must be exactly "X", with nothing carried over from the cell that was left. The
        // edit is then emptied and ended, as an open edit would otherwise spill into the next
        // case.
        if (g.editActive()) {
            EXPECT_EQ(g.text(), "X");
            g.setText(QString());
            g.setEditActive(false);
        }
        EXPECT_EQ(rivit({QStringLiteral("kp-tili")}).join(u'|'), QString::fromLatin1(t.kpTilit));
        EXPECT_EQ(rivit({QStringLiteral("Nimike")}), (QStringList{"Pultti", "Mutteri"}));
        // Back to the rows as they were.
        jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
        // The typed accounts and the product number "X9" are wiped, so the accounts compared in
        // one case cannot come from an earlier one.
        kanta.Execute(QStringLiteral("UPDATE Tuoterivit SET [kp-tili] = NULL, Tuotenumero = NULL"));
        kanta.Close();
        // The update was made through a separate connection, so the Data control has to read the
        // rows again before the grid is used for the next case.
        lasku.datTuoterivit->Refresh();
    }
}

} // namespace
