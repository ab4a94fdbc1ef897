// Edits of the invoice header typed into the window's grids: the checks of
// the document header, the payment term and due date rules, the totals by
// percent or by amount, and the switch of the document type.

#include "invoicing/header/otsikonmuokkaus.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/totals/maksuehto.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Types into the header grids of the invoice window as a user would and compares the arrays behind
// them, Ots1Tiedot, Ots2Tiedot and SummaTiedot, with what the edit should leave there. In these
// arrays the first index is the grid row, and column 1 holds the value while column 0 holds the
// label. Many tests fill the arrays directly to get a known start, and this is done after the
// window is opened. The document type tests set AsiakirjaTyyppi before opening the window and then
// press another option button, so that a real switch takes place.
class Otsikonmuokkaus : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
        // The "#3" case of the payment term test looks this row up; that test adds code 1 itself.
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('3', '30 vrk netto')"));
        kanta.Close();
        // The reference number is the invoice number with its check digit.
        asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
        asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("A"));
    }

    frmLasku& avaa()
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        QApplication::processEvents();
        // Drops the calls recorded while the window opened, so that a test expecting kutsut to be
        // empty sees what its own edit caused.
        kutsut.clear();
        return l;
    }

    // The Nimike of the document's first row.
    static QString ensimmainenRivi()
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::TilapaisKansio + QStringLiteral("trividb.tmp"));
        jet::Recordset rivit = kanta.OpenRecordset(QStringLiteral("Tuoterivit"), jet::dbOpenSnapshot);
        // The marker stands for an empty table, so that a missing row shows as such in a failed
        // comparison and not as an empty name.
        const QString nimike = rivit.Eof() ? QStringLiteral("<ei rivejä>") : rivit(QStringLiteral("Nimike")).Value().toString();
        kanta.Close();
        return nimike;
    }

    // Types the text into the value cell of the row and presses Enter.
    static void kirjoita(forms::UnboundGrid& gridi, int rivi, const QString& teksti)
    {
        // The keys go to whatever has the focus, so the grid is focused and the cell chosen first.
        // The text is in SendKeys notation: {BACKSPACE 20} is twenty key presses, and a plus has
        // to be written {+}. With true the keys are handled before the call returns, so the arrays
        // can be read at once.
        gridi.setFocus();
        gridi.setRow(rivi);
        gridi.setCol(1);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
    }
};

TEST(Otsikkotarkistus, NumbersDatesAndTheCashDiscountRowsAreChecked)
{
    struct Tapaus {
        int rivi;
        const char* teksti;
        bool kuitti;
        bool kelpaa;
    };
    // Row 0 is the number: digits without a leading zero or a space, and for a receipt a capital K
    // after them. Row 1 must be a date; row 3 may be a date, empty or blank. Rows 2 and 4 take
    // free text, while 7 and 8 refuse even a well-formed value.
    const Tapaus tapaukset[] = {
        {0, "1001", false, true},  {0, "0123", false, false}, {0, "1001 ", false, false},
        {0, "", false, false},     {0, "10a", false, false},  {0, "12K", true, true},
        {0, "12k", true, false},   {0, "12", true, false},    {1, "1.3.2007", false, true},
        // At most 15 digits: a 16th comes back from a Double as "1E+15".
        {0, "999999999999999", false, true}, {0, "1000000000000000", false, false},
        {0, "1E+15", false, false},         {0, "1E400", false, false},
        {0, "999999999999999K", true, true}, {0, "9223372036854775808K", true, false},
        {1, "huomenna", false, false}, {3, "", false, true},  {3, "   ", false, true},
        {3, "31.3.2007", false, true}, {3, "pian", false, false}, {2, "mitä vain", false, true},
        {4, "x", false, true},     {7, "1.3.2007", false, false}, {8, "10", false, false},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(fe_Ots1ArvoKelpaa(t.rivi, QString::fromUtf8(t.teksti), t.kuitti), t.kelpaa)
            << t.rivi << " '" << t.teksti << "' kuitti " << t.kuitti;
}

TEST_F(Otsikonmuokkaus, ARefusedNumberLeavesTheArrayAndAnAcceptedOneIsStored)
{
    frmLasku& l = avaa();
    const QString ennen = Ots1Tiedot[0][1].toString();
    kirjoita(*l.grdOts1, 0, QStringLiteral("0123"));
    EXPECT_EQ(Ots1Tiedot[0][1].toString(), ennen);
    // Gives up the refused text still in the cell, so that the next number is typed into a fresh
    // edit.
    forms::SendKeys(QStringLiteral("{ESC}"), true);
    kirjoita(*l.grdOts1, 0, QStringLiteral("1001"));
    EXPECT_EQ(Ots1Tiedot[0][1].toString(), "1001");
    // The check digit weighs the digits 7, 3, 1 from the right: 1*7 + 0*3 + 0*1 + 1*7 = 14, and 6
    // more makes the next full ten, so 1001 becomes 10016.
    EXPECT_EQ(Ots1Tiedot[4][1].toString(), "10016") << "the reference number is formed anew";
}

// A number typed past what the numbering counts is told in a box naming
// the field, and the number stays as it was.
TEST_F(Otsikonmuokkaus, ANumberTypedPastFifteenDigitsIsToldInABoxNamingTheField)
{
    frmLasku& l = avaa();
    const QString ennen = Ots1Tiedot[0][1].toString();
    // The first number has 16 digits and is one that a Double cannot hold exactly; the second is
    // short but written with an exponent; the third is past the range of a Double.
    const struct {
        const char* nappaimet; // "{+}" types a plus
        const char* laatikko;
    } tapaukset[] = {
        {"9007199254740993", "Laskun numero \"9007199254740993\" ei kelpaa: ohjelma laskee laskujen numerot enintään "
                             "15-numeroisina kokonaislukuina. Kirjoita kenttään Laskun numero enintään 15-numeroinen "
                             "kokonaisluku."},
        {"1E{+}15", "Laskun numero \"1E+15\" ei kelpaa"},
        {"1E400", "Laskun numero \"1E400\" ei kelpaa"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nappaimet);
        // The expectation is set before the typing because the box comes up during it; an empty
        // pending list afterwards shows that the box did come.
        forms::seams::expectMessage(QString::fromUtf8(t.laatikko));
        kirjoita(*l.grdOts1, 0, QString::fromLatin1(t.nappaimet));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(Ots1Tiedot[0][1].toString(), ennen);
        forms::SendKeys(QStringLiteral("{ESC}"), true);
    }
    // A receipt's number names its own field.
    l.optKuitti->setValue(true);
    forms::seams::expectMessage(QStringLiteral("Kuitin numero \"9223372036854775808K\" ei kelpaa: ohjelma laskee "
                                               "kuittien numerot enintään 15-numeroisina kokonaislukuina. Kirjoita "
                                               "kenttään Kuitin numero enintään 15-numeroinen kokonaisluku ja sen "
                                               "perään K."));
    kirjoita(*l.grdOts1, 0, QStringLiteral("9223372036854775808K"));
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Otsikonmuokkaus, TheCashDiscountRowsCannotBeEdited)
{
    frmLasku& l = avaa();
    // A write to the array does not go through the grid, so Refresh is called to bring the value
    // into the cell before the typing.
    Ots1Tiedot[7][1] = vb::Variant("1.3.2007");
    l.grdOts1->Refresh();
    kirjoita(*l.grdOts1, 7, QStringLiteral("2.3.2007"));
    // Moving down after the escape also leaves the row, so an edit that would be stored on a row
    // change is caught too.
    forms::SendKeys(QStringLiteral("{ESC}{DOWN}"), true);
    EXPECT_EQ(Ots1Tiedot[7][1].toString(), "1.3.2007");
    EXPECT_TRUE(kutsut.isEmpty()) << kutsut.join("; ").toStdString();
}

TEST_F(Otsikonmuokkaus, ATypedDueDateMakesThePaymentTermAndClearingItEmptiesIt)
{
    frmLasku& l = avaa();
    kirjoita(*l.grdOts1, 3, QStringLiteral("31.3.2007"));
    EXPECT_EQ(Ots1Tiedot[3][1].toString(), "31.3.2007");
    // The due date typed in row 3 writes the term in row 2, as "per" and the date. The grid must
    // show it as well, and the current row must still be 3 although another row was rewritten.
    EXPECT_EQ(Ots1Tiedot[2][1].toString(), "per 31.3.2007");
    EXPECT_EQ(l.grdOts1->Columns(1).cellText(vb::Variant(" 2")), "per 31.3.2007");
    EXPECT_EQ(l.grdOts1->row(), 3);

    l.grdOts1->setCol(1);
    // F2 opens the cell with its text in place, so that the backspaces have something to erase;
    // twenty are more than the nine characters of 31.3.2007.
    forms::SendKeys(QStringLiteral("{F2}"), true);
    kirjoita(*l.grdOts1, 3, QStringLiteral("{BACKSPACE 20}"));
    EXPECT_EQ(Ots1Tiedot[3][1].toString(), "");
    EXPECT_EQ(Ots1Tiedot[2][1].toString(), "");
    // A cleared term is an empty string and not Null.
    EXPECT_FALSE(Ots1Tiedot[2][1].isNull());
}

// "#" alone, or a code with no row, once gave the document's date as the
// due date: no term is an empty term, and its due date is empty.
TEST_F(Otsikonmuokkaus, APaymentTermCodeIsLookedUpAndNoTermFoundEmptiesTermAndDueDate)
{
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
    kanta.Close();
    // The cases below compare computed dates, so LaskeErapaivaNyt is set as the calculation to be
    // called before anything is typed.
    LaskeErapaiva.aseta(LaskeErapaivaNyt);
    // A "#" starts a code to look up in Maksuehdot, other text is the term itself. The due date
    // counts from 1.3.2007: 14 days give 15.3., 30 days 31.3. and 7 days 8.3.
    const struct {
        const char* kirjoitettu; // nullptr: the term's text erased
        const char* ehto;
        const char* erapaiva;
    } tapaukset[] = {
        {"#", "", ""},
        {"#99", "", ""},
        {"#O'3", "", ""}, // a code with an apostrophe is looked up as typed
        {"#1", "14 vrk netto", "15.3.2007"},
        {"#3", "30 vrk netto", "31.3.2007"},
        {"7 vrk netto", "7 vrk netto", "8.3.2007"},
        {nullptr, "", ""},
    };
    frmLasku& l = avaa();
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kirjoitettu ? t.kirjoitettu : "(erased)");
        // Each case starts from a full and matching set, 1.3. plus 21 days being 22.3., so that an
        // empty term or due date is the result of the edit and not left from the case before.
        Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
        Ots1Tiedot[2][1] = vb::Variant("21 vrk netto");
        Ots1Tiedot[3][1] = vb::Variant("22.3.2007");
        l.grdOts1->Refresh();
        if (t.kirjoitettu) {
            kirjoita(*l.grdOts1, 2, QString::fromUtf8(t.kirjoitettu));
        } else {
            l.grdOts1->setFocus();
            l.grdOts1->setRow(2);
            l.grdOts1->setCol(1);
            forms::SendKeys(QStringLiteral("{F2}"), true);
            kirjoita(*l.grdOts1, 2, QStringLiteral("{BACKSPACE 20}"));
        }
        EXPECT_EQ(Ots1Tiedot[2][1].toString(), QString::fromUtf8(t.ehto));
        EXPECT_FALSE(Ots1Tiedot[2][1].isNull());
        const vb::Variant erapaiva = Ots1Tiedot[3][1];
        // The due date may be held as a date or as text. A date is written out in a fixed form for
        // the comparison, and an empty value goes through as text.
        EXPECT_EQ(erapaiva.isDate() ? vb::Format(erapaiva, QStringLiteral("d.m.yyyy")) : erapaiva.toString(),
                  QString::fromUtf8(t.erapaiva));
        EXPECT_EQ(l.grdOts1->Columns(1).cellText(vb::Variant(" 2")), QString::fromUtf8(t.ehto));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Otsikonmuokkaus, ThePercentRowCountsByPercentAndTheAmountRowByAmount)
{
    frmLasku& l = avaa();
    // This caption is the sum the discount is counted from: 10 percent of 200,00 is 20,00 and
    // leaves 180,00.
    l.pnlLoppusumma->setCaption(QStringLiteral("200,00"));
    kirjoita(*l.grdSummat, 1, QStringLiteral("10"));
    EXPECT_EQ(SummaTiedot[2][1].toString(), "20,00");
    EXPECT_EQ(SummaTiedot[5][1].toString(), "180,00");
    kirjoita(*l.grdSummat, 2, QStringLiteral("50"));
    // Typed as an amount, 50 of 200 is 25 percent. The percent is written back with one decimal,
    // and the earlier 10 percent no longer counts.
    EXPECT_EQ(SummaTiedot[1][1].toString(), "25,0");
    EXPECT_EQ(SummaTiedot[5][1].toString(), "150,00");
    EXPECT_EQ(l.grdSummat->row(), 2);
}

// A discount that would take itself or the discounted total past what the
// program holds as money is refused as it is typed: told, and the totals
// and the percent the save stores stay as they were.
TEST_F(Otsikonmuokkaus, ADiscountPastWhatTheProgramHoldsIsRefusedWhereItIsTyped)
{
    // The limit holds for the result as well as for the typed figure: 500000000000000 percent is
    // itself below it, but of 200,00 it makes 1000000000000000, which is past 922 337 203 685 477.
    // The negative cases test the other end.
    const struct {
        int rivi;
        const char* teksti;
    } tapaukset[] = {
        {1, "1e308"}, {1, "1E15"}, {1, "500000000000000"}, {1, "-500000000000000"}, {2, "1e20"}, {2, "-1e15"},
    };
    frmLasku& l = avaa();
    l.pnlLoppusumma->setCaption(QStringLiteral("200,00"));
    // Gives the totals a known state, 10 percent and 20,00, which has to survive each refusal
    // below.
    kirjoita(*l.grdSummat, 1, QStringLiteral("10"));
    ASSERT_EQ(SummaTiedot[2][1].toString(), "20,00");
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        forms::seams::expectMessage(
            QStringLiteral("Liian suuri luku. Laskun alennus ja summat saavat olla enintään 922 337 203 685 477."));
        kirjoita(*l.grdSummat, t.rivi, QString::fromLatin1(t.teksti));
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Ends the edit that the refused text left open, so that the next case starts clean.
        l.grdSummat->setEditActive(false);
        EXPECT_EQ(SummaTiedot[1][1].toString(), "10,0");
        EXPECT_EQ(SummaTiedot[2][1].toString(), "20,00");
        EXPECT_EQ(SummaTiedot[5][1].toString(), "180,00");
        // The percent is also kept as a number apart from the array, and a refusal must leave both
        // alone.
        EXPECT_EQ(LaskunAleProsentti, 10);
    }
    // The largest discount it holds is taken.
    kirjoita(*l.grdSummat, 2, QStringLiteral("-922337203685000"));
    EXPECT_EQ(SummaTiedot[2][1].toString(), "-922337203685000,00");
    // A negative discount adds to the sum: 200 + 922337203685000 = 922337203685200, still under
    // the limit of 922337203685477.
    EXPECT_EQ(SummaTiedot[5][1].toString(), "922337203685200,00");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Otsikonmuokkaus, AReferenceEditIsStoredAndTheReferenceNumberFormedAnew)
{
    frmLasku& l = avaa();
    kirjoita(*l.grdOts2, 1, QStringLiteral("Matti"));
    EXPECT_EQ(Ots2Tiedot[1][1].toString(), "Matti");
    EXPECT_FALSE(Ots1Tiedot[4][1].toString().isEmpty());
    // The edit must not move the grid off the row that was typed in.
    EXPECT_EQ(l.grdOts2->row(), 1);
}

TEST_F(Otsikonmuokkaus, AnOrderSwitchedToAnInvoiceGetsItsFirstRowTodayAndTheNextNumber)
{
    // The file holds the last number used, so the new invoice gets 42.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lsno.oma"), "41\r\n");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilahriv.oma"), "chkTilausLaheteTuoterivi = 1\r\n");
    AsiakirjaTyyppi = QStringLiteral("tilaus");
    frmLasku& l = avaa();
    Ots1Tiedot[0][1] = vb::Variant("5");
    Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
    ToimOsTiedot[0][1] = vb::Variant("Varasto Oy");
    // Cleared here so that the -1 checked at the end comes from the switch.
    LaskuaMuutettu = 0;
    l.optLasku->setValue(true);
    // The row names the order by its old number, date and delivery customer, so it has to be put
    // together before the switch replaces the number with 42 and the date with today.
    EXPECT_EQ(ensimmainenRivi(), "Tilaus 5 / 1.3.2007 / Varasto Oy");
    EXPECT_EQ(AsiakirjaTyyppi, "lasku");
    // For 42 the weighted sum is 2*7 + 4*3 = 26, and 4 more makes 30, hence 424.
    EXPECT_EQ(Ots1Tiedot[4][1].toString(), "424") << "an invoice gets its reference number";
    EXPECT_EQ(Ots1Tiedot[0][0].toString(), "Laskun numero");
    EXPECT_EQ(Ots1Tiedot[0][1].toString(), "42");
    EXPECT_EQ(vb::CDate(Ots1Tiedot[1][1]), vb::Date());
    EXPECT_EQ(l.grdOts1->Columns(1).cellText(vb::Variant(" 1")), vb::CStr(vb::Variant::fromDate(vb::Date())));
    EXPECT_EQ(LaskuaMuutettu, -1);
}

TEST_F(Otsikonmuokkaus, AnInvoiceSwitchedToAnOrderKeepsItsDate)
{
    frmLasku& l = avaa();
    Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
    // In this direction the label changes but the date is not replaced by today's, unlike when an
    // order becomes an invoice.
    l.optTilaus->setValue(true);
    EXPECT_EQ(AsiakirjaTyyppi, "tilaus");
    EXPECT_EQ(Ots1Tiedot[1][1].toString(), "1.3.2007");
    EXPECT_EQ(Ots1Tiedot[0][0].toString(), "Tilausnumero");
    EXPECT_TRUE(kutsut.isEmpty()) << "no due date is computed";
}

TEST_F(Otsikonmuokkaus, ADeliveryNoteBecomingAReceiptNamesItselfButGetsNoReference)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilahriv.oma"), "chkTilausLaheteTuoterivi = 1\r\n");
    AsiakirjaTyyppi = QStringLiteral("lähete");
    frmLasku& l = avaa();
    Ots1Tiedot[0][1] = vb::Variant("7");
    Ots1Tiedot[1][1] = vb::Variant("2.3.2007");
    l.optKuitti->setValue(true);
    EXPECT_EQ(AsiakirjaTyyppi, "kuitti");
    EXPECT_EQ(Ots1Tiedot[0][0].toString(), "Kuitin numero");
    EXPECT_EQ(Ots1Tiedot[0][1].toString(), "1K");
    // No delivery customer is set in this test, so the text ends at the date, without a third part
    // or a trailing slash.
    EXPECT_EQ(ensimmainenRivi(), QString::fromUtf8("Lähete 7 / 2.3.2007"));
    EXPECT_TRUE(Ots1Tiedot[4][1].isBlank()) << "a receipt gets no reference number";
}

TEST_F(Otsikonmuokkaus, AnOrderBecomingADeliveryNoteNamesTheOrder)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilahriv.oma"), "chkTilausLaheteTuoterivi = 1\r\n");
    AsiakirjaTyyppi = QStringLiteral("tilaus");
    frmLasku& l = avaa();
    Ots1Tiedot[0][1] = vb::Variant("5");
    Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
    // The row is also made when the new document is a delivery note, and it names the document
    // switched from, not the one switched to.
    l.optLahete->setValue(true);
    EXPECT_EQ(AsiakirjaTyyppi, QString::fromUtf8("lähete"));
    EXPECT_EQ(ensimmainenRivi(), "Tilaus 5 / 1.3.2007");
    EXPECT_TRUE(Ots1Tiedot[4][1].isBlank());
}

} // namespace
