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

class Tuoterivigridi : public testtuki::TuoteriviTesti {
protected:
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

TEST_F(Tuoterivigridi, OnlyDigitsCommaPointAndMinusPassTheNumberCheck)
{
    const struct {
        const char* teksti;
        bool kelpaa;
    } tapaukset[] = {{"12", true}, {"-1,5", true}, {"0.25", true}, {"1 000", false}, {"12a", false}, {"1e3", false}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(fe_OnkoRivinLukuKelvollinen(QString::fromLatin1(t.teksti)), t.kelpaa) << t.teksti;
}

TEST_F(Tuoterivigridi, AnEmptiedNumberCellIsStoredAsZero)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti")});
    lasku.grdTuoterivit->setCol(3);
    kirjoita(QStringLiteral("{BS}{ENTER}"));
    EXPECT_EQ(rivit({QStringLiteral("Määrä")}), QStringList{"0"});
    EXPECT_EQ(kutsut, QStringList{"LaskeTuoterivinLuvut(3)"});
}

TEST_F(Tuoterivigridi, APointTakesTheValueOfTheRowAbove)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("Pultti"), QStringLiteral("Mutteri")});
    lasku.grdTuoterivit->setRow(1);
    lasku.grdTuoterivit->setCol(2);
    kirjoita(QStringLiteral(".{ENTER}"));
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), (QStringList{"Pultti", "Pultti"}));
}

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
    kutsut.clear();
    kirjoita(QStringLiteral("{BS}{BS}17,0{ENTER}"));
    EXPECT_EQ(kutsut, QStringList{"LaskeTuoterivinLuvutALV(10)"});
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
    g.setCol(12);
    kirjoita(QStringLiteral("9{ENTER}"));
    EXPECT_EQ(g.col(), 1);
}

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

TEST_F(Tuoterivigridi, TheCounterShowsThePositionAndTheCountOnEveryMove)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    lasku.datTuoterivit->Recordset().MoveNext();
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 2 / 3 ");
    lasku.grdTuoterivit->setRow(2);
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 3 / 3 ");
}

TEST_F(Tuoterivigridi, InsertingBeforeARowMovesItAndTheRestOnePlaceOn)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    lasku.grdTuoterivit->setRow(1);
    LisaaEteenTuoterivi();
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("Määrä")}), (QStringList{"A|1", "|", "B|1", "C|1"}));
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 4);
}

TEST_F(Tuoterivigridi, InsertingBeforeARowOnAnEmptyTableDoesNothing)
{
    avaaRiveilla({});
    LisaaEteenTuoterivi();
    EXPECT_TRUE(rivit({QStringLiteral("Nimike")}).isEmpty());
}

TEST_F(Tuoterivigridi, DeletingARowRecomputesTheTotalsAndTheLastOneLeavesZeroOfZero)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A"), QStringLiteral("B")});
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"B"});
    EXPECT_EQ(lasku.lblRivi->caption(), " rivi: 1 / 1 ");
    EXPECT_EQ(kutsut, QStringList{"LaskeSummat"});
    kutsut.clear();
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_TRUE(rivit({QStringLiteral("Nimike")}).isEmpty());
    EXPECT_EQ(lasku.lblRivi->caption(), " 0 / 0 ");
    EXPECT_TRUE(kutsut.isEmpty());
    // Nothing left: nothing happens.
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(lasku.lblRivi->caption(), " 0 / 0 ");
}

TEST_F(Tuoterivigridi, DeletingOnTheNewRowLineAsksForARowFirst)
{
    frmLasku& lasku = avaaRiveilla({QStringLiteral("A")});
    lasku.grdTuoterivit->setRow(1);
    forms::seams::expectMessage(QStringLiteral(
        "Siirry ensin sille riville, jonka haluat poistaa. Valitse sitten uudelleen Muokkaa|Poista tuoterivi"));
    mnuMuokkaaPoistaTuoterivi_Click();
    EXPECT_EQ(rivit({QStringLiteral("Nimike")}), QStringList{"A"});
}

class EnsimmainenRivi : public Tuoterivigridi {
protected:
    void asetukset(const QString& rivi, const QString& viitteenne)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilahriv.oma"),
                         (QStringLiteral("chkTilausLaheteTuoterivi = ") + rivi + QStringLiteral("\r\nchkMyosViitteenne = ")
                          + viitteenne + QStringLiteral("\r\n"))
                             .toLatin1());
    }
};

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
