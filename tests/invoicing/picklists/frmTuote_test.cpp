// The product pick list: the defaults and the duplicate warning of a new
// row, number cells (emptied, the decimal key, ditto), the double click
// that appends an invoice row, and F7.

#include "invoicing/picklists/poimintalistat.h"
#include "shared/state/ohjelmatila.h"

#include "poimintatesti.h"

using namespace kolvek;

namespace {

// Drives the product list's grid and menus as a user would and checks the result mostly in the
// card file itself. A test seeds cards with lisaaTuote, opens the list, acts through setText,
// SendKeys, a menu entry or DblClick, and reads the stored columns back through tuotteet().
// Seeding comes before opening, so the row numbers used later follow from the number of cards
// seeded. Tests that reach the invoice also set the LaskeTuoterivinLuvut hook and open the invoice
// before the double click.
class Tuotelista : public testtuki::PoimintaTesti {
protected:
    // Reads the stored column, not the grid, so a value still in edit does not show. A Null field
    // comes back as "Null" and a decimal with a comma, as in "12,5".
    QStringList tuotteet(const QString& kentta) { return sarake(tuotekortisto(), QStringLiteral("Tuotteet"), kentta); }
};

TEST_F(Tuotelista, LoadCaptionsMoneyColumnsAndReadsItsWidths)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    // Written before the list is opened, since the widths are expected to be in force right after
    // opening.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("levtklas.oma"), QByteArray("LEVEYS2 = 3000\r\n"));
    frmTuote& f = avaaTuotteet();
    EXPECT_EQ(f.caption(), "Tuotteet");
    ASSERT_EQ(f.grdTuote->columnCount(), 25);
    EXPECT_EQ(f.grdTuote->Columns(12).caption(), "Myyty euro");
    EXPECT_EQ(f.grdTuote->Columns(14).caption(), "Ostettu euro");
    EXPECT_EQ(f.grdTuote->Columns(2).width(), 3000);
    EXPECT_EQ(f.datTuote->Recordset().RecordCount(), 1);
    EXPECT_EQ(f.mnuEurolaskin->caption(), "&Eurolaskin");
    EXPECT_EQ(f.mnuNollaaVarasto->caption(), "Nollaa &varasto...");
    EXPECT_EQ(forms::get<frmAsiakas>().mnuEurolaskin->caption(), "&Eurolaskin...");
}

TEST_F(Tuotelista, ANewRowWithoutVatCodeAndUnitGetsTheDefaultsAndADuplicateNumberOnlyWarns)
{
    // The apostrophe makes the duplicate look-up cope with a quote character inside the number.
    // VAT code 17 and unit "m" differ from the defaults, so a new row that copied the row above
    // would be noticed.
    lisaaTuote(QStringLiteral("A'1"), vb::Variant(17.0), vb::Variant::Null(), vb::Variant(QStringLiteral("m")));
    frmTuote& f = avaaTuotteet();
    forms::DataGrid& g = *f.grdTuote;
    g.setFocus();
    // One card is stored in row 0, so row 1 is the new-row line.
    g.setRow(1);
    g.Columns(0).setText(QStringLiteral("A'1"));
    // Announced before Update, because the box comes up while the row is being written.
    forms::seams::expectMessage(QStringLiteral("Tuotenumero A'1 on jo käytössä."));
    g.Update();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // The warning does not stop the write: both cards now carry the same number.
    EXPECT_EQ(tuotteet(QStringLiteral("Tuotenumero")), QStringList({"A'1", "A'1"}));
    EXPECT_EQ(tuotteet(QStringLiteral("ALVkoodi")), QStringList({"17", "22"}));
    EXPECT_EQ(tuotteet(QStringLiteral("Yksikkö")), QStringList({"m", "kpl"}));

    // With the check off nothing is said; typed values stay.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("numtark.oma"), QByteArray("chkTuotenumero = 0\r\n"));
    // Two cards are stored by now, so the new-row line has moved to row 2. The list was not
    // reopened after the settings file was written, so the check has to follow the file as it
    // stands when the row is saved.
    g.setRow(2);
    g.Columns(0).setText(QStringLiteral("A'1"));
    g.Columns(4).setText(QStringLiteral("h"));
    g.Columns(9).setText(QStringLiteral("8"));
    g.Update();
    EXPECT_EQ(tuotteet(QStringLiteral("ALVkoodi")), QStringList({"17", "22", "8"}));
    EXPECT_EQ(tuotteet(QStringLiteral("Yksikkö")), QStringList({"m", "kpl", "h"}));
}

TEST_F(Tuotelista, NumberCellsTakeNullTheSystemSeparatorAndTheValueAbove)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    lisaaTuote(QStringLiteral("2"), vb::Variant(22.0));
    frmTuote& f = avaaTuotteet();
    forms::DataGrid& g = *f.grdTuote;

    // An emptied price is Null, not 0.
    kirjoita(g, 1, 6, QStringLiteral("{BS}{BS}{BS}{BS}{BS}{BS}"));
    // Six backspaces are more than the four characters of "12,5", so the cell is surely empty when
    // it is stored.
    EXPECT_EQ(tuotteet(QStringLiteral("Myyntihinta")), QStringList({"12,5", "Null"}));

    // "." in the price column becomes the decimal comma, once.
    auto kirjoitaPisteella = [&](int sarake, const QString& ennen, const QString& jalkeen) {
        g.setFocus();
        g.setRow(1);
        g.setCol(sarake);
        // The keys go in two halves, so that the cell's text can be read in mid-edit, right after
        // the point. Only there does it show whether "." stayed or became ",".
        forms::SendKeys(ennen + QStringLiteral("."), true);
        QApplication::processEvents();
        const QString teksti = g.text();
        forms::SendKeys(jalkeen + QStringLiteral("{ENTER}"), true);
        QApplication::processEvents();
        // Enter only leaves the cell; Update writes the row, so the card file can be read
        // afterwards.
        g.Update();
        return teksti;
    };
    // "7" and "." give "7," in the cell, and "25" then completes it to 7,25.
    EXPECT_EQ(kirjoitaPisteella(6, QStringLiteral("7"), QStringLiteral("25")), "7,");
    EXPECT_EQ(tuotteet(QStringLiteral("Myyntihinta")), QStringList({"12,5", "7,25"}));
    // The flag must be down again after the replacement, or its state would carry over to the keys
    // that follow.
    EXPECT_FALSE(f.DesimaaliLahetetty);

    // In a text column "." stays.
    EXPECT_EQ(kirjoitaPisteella(2, QStringLiteral("x"), QStringLiteral("y")), "x.");
    EXPECT_EQ(tuotteet(QStringLiteral("Nimike")), QStringList({"Ruuvi", "x.y"}));

    // A cell starting with "." takes the value above.
    EXPECT_EQ(kirjoitaPisteella(6, QString(), QString()), ",");
    // The lone "." shows as "," while in edit, yet the stored value is the 12,5 of row 0, which
    // replaces the 7,25 stored earlier.
    EXPECT_EQ(tuotteet(QStringLiteral("Myyntihinta")), QStringList({"12,5", "12,5"}));
    EXPECT_EQ(kirjoitaPisteella(2, QString(), QStringLiteral("z")), ".");
    // Only the first character decides: ".z" stores "Ruuvi" from the row above and the typed "z"
    // is dropped.
    EXPECT_EQ(tuotteet(QStringLiteral("Nimike")), QStringList({"Ruuvi", "Ruuvi"}));
}

// A price the card's column cannot take is told in the grid's own box as
// the row is left; the row stays typed, to be corrected or cancelled.
TEST_F(Tuotelista, APriceThatIsNoNumberIsToldInABoxAndNotWritten)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    // The second card gives the Down key a row to go to; otherwise staying in row 0 would prove
    // nothing.
    lisaaTuote(QStringLiteral("2"), vb::Variant(22.0));
    frmTuote& f = avaaTuotteet();
    forms::DataGrid& g = *f.grdTuote;
    g.setFocus();
    g.setRow(0);
    g.setCol(6);   // Myyntihinta
    // Each character can be typed into a number cell, but together they form no number, so the
    // fault shows only when the row is written.
    forms::SendKeys(QStringLiteral("1-2"), true);
    QApplication::processEvents();
    forms::seams::expectMessage(QStringLiteral("Tyypit eivät täsmää"));
    forms::SendKeys(QStringLiteral("{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tuotteet(QStringLiteral("Myyntihinta")), QStringList({"12,5", "12,5"}));
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(g.text(), "1-2");
    // Esc drops the typed text, so the same Down key now leaves the row without a box.
    forms::SendKeys(QStringLiteral("{ESC}{DOWN}"), true);
    QApplication::processEvents();
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(tuotteet(QStringLiteral("Myyntihinta")), QStringList({"12,5", "12,5"}));
}

// Tab and Shift+Tab store the cell and go to the next or the previous
// column; Enter stores it and goes on as Tab.
TEST_F(Tuotelista, TabShiftTabAndEnterStoreTheCellAndMoveCellToCell)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    frmTuote& f = avaaTuotteet();
    forms::DataGrid& g = *f.grdTuote;
    struct Tapaus {
        const char* nappaimet;
        int sarakkeeseen;
        const char* nimike;
    };
    // In SendKeys "+" stands for Shift, so "b+{TAB}" types b and goes back from column 2 to column
    // 1, while Tab and Enter go on to column 3.
    const Tapaus tapaukset[] = {{"a{TAB}", 3, "a"}, {"b+{TAB}", 1, "b"}, {"c{ENTER}", 3, "c"}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nappaimet);
        g.setFocus();
        // The case before has moved the cell, so each one starts again from the same place.
        g.setRow(0);
        g.setCol(2);   // Nimike
        forms::SendKeys(QString::fromUtf8(t.nappaimet), true);
        QApplication::processEvents();
        EXPECT_EQ(g.row(), 0);
        EXPECT_EQ(g.col(), t.sarakkeeseen);
        g.Update();
        EXPECT_EQ(tuotteet(QStringLiteral("Nimike")), QStringList{QString::fromUtf8(t.nimike)});
    }
}

TEST_F(Tuotelista, InsertBeforeGivesTheEmptyRowTheDefaultVatCodeAndUnit)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(17.0), vb::Variant::Null(), vb::Variant(QStringLiteral("m")));
    lisaaTuote(QStringLiteral("2"), vb::Variant(8.0), vb::Variant::Null(), vb::Variant(QStringLiteral("h")));
    frmTuote& f = avaaTuotteet();
    f.grdTuote->setRow(0);
    f.mnuLisaaEteen->choose();
    // The inserted row has no number yet and stands first in the table as well, not only in the
    // grid.
    EXPECT_EQ(tuotteet(QStringLiteral("Tuotenumero")), QStringList({"Null", "1", "2"}));
    EXPECT_EQ(tuotteet(QStringLiteral("ALVkoodi")), QStringList({"22", "17", "8"}));
    EXPECT_EQ(tuotteet(QStringLiteral("Yksikkö")), QStringList({"kpl", "m", "h"}));
    // The inserted row is left as the current record, ready to be filled in.
    EXPECT_EQ(f.datTuote->Recordset().AbsolutePosition(), 0);
    EXPECT_EQ(f.grdTuote->approxCount(), 3);
}

// One product card and the invoice row expected of it. The description doubles as the product
// number, which ties each invoice row to its case.
struct Tilitapaus {
    const char* kuvaus;
    vb::Variant alvkoodi;
    vb::Variant tiliointikoodi;
    QString tili;
    double alv;
};

TEST_F(Tuotelista, DoubleClickAppendsAnInvoiceRowWithTheAccountOfItsVatClass)
{
    // A card's own account wins; otherwise the VAT rate picks the account. 17 gives 3001 and 0
    // gives 3005, 13 matches no class and falls back to 3000, and a Null code counts as 22, which
    // also gives 3000.
    const QList<Tilitapaus> tapaukset = {
        {"KANTA2", vb::Variant(17.0), vb::Variant::Null(), "3001", 17},
        {"zero rate", vb::Variant(0.0), vb::Variant::Null(), "3005", 0},
        {"a rate of no class", vb::Variant(13.0), vb::Variant::Null(), "3000", 13},
        {"no code: the default rate's class", vb::Variant::Null(), vb::Variant::Null(), "3000", 22},
        {"its own account", vb::Variant(17.0), vb::Variant(QStringLiteral("3999")), "3999", 17},
    };
    for (const Tilitapaus& t : tapaukset)
        lisaaTuote(QString::fromUtf8(t.kuvaus), t.alvkoodi, t.tiliointikoodi);
    QList<int> sarakkeet;
    LaskeTuoterivinLuvut.aseta([&](int sarake) {
        sarakkeet << sarake;
        // The calculation works on the current invoice row, so one must exist by the time the hook
        // is called.
        EXPECT_TRUE(forms::get<frmLasku>().datTuoterivit->Recordset().AbsolutePosition() >= 0);
    });
    frmLasku& lasku = avaaLasku();
    frmTuote& f = avaaTuotteet();
    for (int i = 0; i < tapaukset.size(); ++i) {
        f.grdTuote->setRow(i);
        f.grdTuote->DblClick();
    }
    // One call for each double click, every time with column 0.
    EXPECT_EQ(sarakkeet, QList<int>(tapaukset.size(), 0));
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), tapaukset.size());
    rivit.MoveFirst();
    for (const Tilitapaus& t : tapaukset) {
        SCOPED_TRACE(t.kuvaus);
        // Stops the test if a row is missing, since the reads below need a current record.
        ASSERT_FALSE(rivit.Eof());
        EXPECT_EQ(rivit(QStringLiteral("Tuotenumero")).Value().toString(), QString::fromUtf8(t.kuvaus));
        EXPECT_EQ(rivit(QStringLiteral("kp-tili")).Value().toString(), t.tili);
        EXPECT_EQ(rivit(QStringLiteral("alv %")).Value().toDouble(), t.alv);
        EXPECT_EQ(rivit(QStringLiteral("Yksikkö")).Value().toString(), "kpl");
        EXPECT_EQ(rivit(QStringLiteral("a-hinta")).Value().toDouble(), 12.5);
        EXPECT_EQ(rivit(QStringLiteral("Nimike")).Value().toString(), "Ruuvi");
        // The quantity is left Null and not set to 0 or 1.
        EXPECT_TRUE(rivit(QStringLiteral("Määrä")).Value().isNull());
        rivit.MoveNext();
    }
}

TEST_F(Tuotelista, TheAccountFollowsTheCompanysClassesAndDefaultAccounts)
{
    // Gives class 3 the rate 24 and the account 3024, so a card with 24 must follow the settings
    // and not a fixed table.
    asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("24"));
    asetaPerustieto(QStringLiteral("OLETUSTILI3"), QStringLiteral("3024"));
    EXPECT_EQ(fe_TuotteenKpTili(vb::Variant::Null(), vb::Variant(24.0)), "3024");
    EXPECT_EQ(fe_TuotteenKpTili(vb::Variant::Null(), vb::Variant(8.0)), "3000");
    // Only Null sends the look-up to the VAT class. An empty string counts as the card's own
    // account and comes back as it is.
    EXPECT_EQ(fe_TuotteenKpTili(vb::Variant(QString()), vb::Variant(8.0)), "");
}

TEST_F(Tuotelista, F7GoesToTheInvoicesNewRowLine)
{
    lisaaTuote(QStringLiteral("1"), vb::Variant(22.0));
    // The double click calls this hook, and an empty handler is enough because the figures are not
    // looked at here.
    LaskeTuoterivinLuvut.aseta([](int) {});
    frmLasku& lasku = avaaLasku();
    frmTuote& f = avaaTuotteet();
    f.grdTuote->DblClick();
    f.grdTuote->DblClick();
    f.grdTuote->setFocus();
    // A column other than 0, so that column 0 on the invoice is F7's doing and not a position
    // carried over.
    f.grdTuote->setCol(3);
    QApplication::processEvents();
    forms::SendKeys(QStringLiteral("{F7}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(lasku.grdTuoterivit->hasFocus());
    EXPECT_EQ(lasku.grdTuoterivit->col(), 0);
    // The new-row line has no record behind it, hence the Null bookmark; the two rows counted next
    // are those of the double clicks, so F7 itself adds none.
    EXPECT_TRUE(lasku.grdTuoterivit->bookmark().isNull());
    EXPECT_EQ(lasku.grdTuoterivit->approxCount(), 2);
}

} // namespace
