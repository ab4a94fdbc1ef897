/*
 * The tests book reference payments against open invoices into a proposal, open the proposal
 * window with a scripted driver and type into its grid as a user would. Each accepted edit must
 * show up in the stored table, where the advance and the amount left open are recomputed; a
 * refused one must leave the table as it was. The proposal has to be built before the window is
 * shown, and the window is modal, so all work in it happens inside the driver. After it closes,
 * the global Peruttu tells whether booking may go on.
 */
#include "payments/proposal/frmKTLehdotus.h"

#include "payments/ktltesti.h"
#include "payments/matching/ktlkohdistus.h"
#include "payments/proposal/ktlehdotus.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using testtuki::ktlRivit;
using testtuki::Maksu;

// Builds the proposal, runs the modal window and reads the stored rows back, so a test only
// supplies its payments and the steps to take in the window.
class KTLehdotusTesti : public testtuki::KTLtesti {
protected:
    // The proposal of the payments against one open invoice of 100.00.
    void ehdota(const QList<Maksu>& maksut)
    {
        // The invoice must be there first, as the payments are matched to it by reference 55. The
        // three steps depend on each other in this order, and a failing ASSERT leaves only this
        // helper, not the test that called it. Payment amounts are in cents: 12000 is 120.00.
        avoinLasku(QStringLiteral("R1"), QStringLiteral("55"), 100);
        ASSERT_TRUE(kolvek::PoimiKTLtiedot(kirjoitaTiedosto(ktlRivit(maksut))));
        ASSERT_TRUE(kolvek::OikaiseKTLtiedot());
        ASSERT_TRUE(kolvek::PaivitaKTLapu());
    }

    // Shows the window; the driver works in it and, unless it closed the
    // window, "&Keskeytä" is pressed.
    void nayta(std::function<void(kolvek::frmKTLehdotus&)> ohjaus)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKTLehdotus"), [ohjaus](forms::Form& f) {
            auto& ikkuna = static_cast<kolvek::frmKTLehdotus&>(f);
            // The driver may close the window, and that may also delete it. The QPointer then
            // turns null, and the button is not pressed on a form that is gone.
            QPointer<forms::Form> elossa(&f);
            // Keys are sent to whatever has the focus, so the grid must have it before the test
            // starts typing.
            ikkuna.grdKTLehdotus->setFocus();
            QApplication::processEvents();
            ohjaus(ikkuna);
            if (elossa && elossa->visible())
                ikkuna.cmdKeskeyta->press();
        });
        kolvek::NaytaKTLehdotus();
    }

    // Types into a cell of a row and ends the edit.
    static void kirjoita(kolvek::frmKTLehdotus& f, int rivi, int sarake, const QString& teksti)
    {
        // The edit of a refused value stays open after Enter, and the Esc ends it, so that the
        // next call starts from a cell at rest.
        forms::DataGrid& g = *f.grdKTLehdotus;
        g.setRow(rivi);
        g.setCol(sarake);
        forms::SendKeys(teksti + QStringLiteral("{ENTER}"), true);
        if (g.editActive())   // refused: the cell went back to its stored value
            forms::SendKeys(QStringLiteral("{ESC}"), true);
        QApplication::processEvents();
    }

    // Reads the stored proposal and not the grid, so it shows what an edit really saved. The row
    // index is that of the table.
    double arvo(int rivi, const char* sarake) { return taulu()[rivi][QString::fromUtf8(sarake)].toDouble(); }
};

TEST_F(KTLehdotusTesti, TheWindowShowsTheSixteenColumnsOfTheProposal)
{
    const QString pitka = QStringLiteral("12345678901234567890");
    avoinLasku(QStringLiteral("R2"), pitka, 123456.78, QStringLiteral("31.3.2025"), QStringLiteral("2"), 200000,
               QStringLiteral("15.3.2025"), vb::Variant(121000.0));
    // The payment of 12345678 cents equals the 123456.78 open on the second invoice. The long
    // reference, the large sums and the wide name give the columns something to hold in the saved
    // picture.
    Maksu iso{pitka, 12345678};
    iso.nimi = QStringLiteral("ÅKERMAN-ÖSTE");
    ehdota({{QStringLiteral("55"), 12000}, iso});
    QStringList otsikot;
    QString maksettu, ensuksi;
    nayta([&](kolvek::frmKTLehdotus& f) {
        forms::DataGrid& g = *f.grdKTLehdotus;
        for (int i = 0; i < g.columnCount(); ++i)
            otsikot << g.Columns(i).caption();
        // Row 0 is the payment of 120.00 on the invoice of 100.00, which leaves 20.00 as an
        // advance in column 9.
        g.setRow(0);
        maksettu = g.Columns(4).text().trimmed();
        ensuksi = g.Columns(9).text().trimmed();
        f.grab().save(
            testtuki::kuvaPolku(QStringLiteral("viitesuoritukset"), QStringLiteral("i22lue-frmKTLehdotus.png")));
    });
    EXPECT_EQ(otsikot, (QStringList{"Asiakas", "Lsno", "Avoinna", "Maksupäivä", "Maksettu", "Suoritusta", "Kassa-ale",
                                    "Koroksi", "Perintäkulu", "ENSUksi", "Jää auki", "Viite", "Kassa-pvm", "Kassa-mk",
                                    "Eräpäivä", "Karhuja"}));
    EXPECT_EQ(maksettu, QStringLiteral("120,00"));
    EXPECT_EQ(ensuksi, QStringLiteral("20,00"));
    EXPECT_EQ(kolvek::Peruttu, -1);
}

TEST_F(KTLehdotusTesti, AnEditRecomputesTheAdvanceAndWhatStaysOpenAndABadOneIsRefused)
{
    ehdota({{QStringLiteral("55"), 12000}});
    nayta([&](kolvek::frmKTLehdotus& f) {
        // The payment of 120 starts as 100 on the invoice and 20 as advance. Moving 5 to interest
        // takes it from the advance, leaving 15. Interest of 25 would make it 120 - 100 - 25 = -5,
        // so the edit is refused.
        kirjoita(f, 0, 7, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(arvo(0, "Ylikoroksi mk"), 5);
        EXPECT_DOUBLE_EQ(arvo(0, "Ensuksi mk"), 15);
        EXPECT_EQ(f.grdKTLehdotus->Columns(9).text().trimmed(), QStringLiteral("15,00"));

        kirjoita(f, 0, 7, QStringLiteral("25"));   // the advance would go below zero
        EXPECT_DOUBLE_EQ(arvo(0, "Ylikoroksi mk"), 5);
        EXPECT_DOUBLE_EQ(arvo(0, "Ensuksi mk"), 15);

        // Lowering the payment on the invoice to 90 leaves 100 - 90 = 10 open and raises the
        // advance to 120 - 90 - 5 = 25. That 10 is then the limit for the cash discount, so 11 is
        // refused below.
        kirjoita(f, 0, 5, QStringLiteral("90"));
        EXPECT_DOUBLE_EQ(arvo(0, "Suoritusta mk"), 90);
        EXPECT_DOUBLE_EQ(arvo(0, "Avoimeksi mk"), 10);
        EXPECT_DOUBLE_EQ(arvo(0, "Ensuksi mk"), 25);

        kirjoita(f, 0, 6, QStringLiteral("-1"));   // negative
        EXPECT_DOUBLE_EQ(arvo(0, "Kassa-aleksi mk"), 0);
        kirjoita(f, 0, 6, QStringLiteral("11"));   // more than stays open
        EXPECT_DOUBLE_EQ(arvo(0, "Kassa-aleksi mk"), 0);
        kirjoita(f, 0, 4, QStringLiteral("1"));    // the payment itself
        kirjoita(f, 0, 9, QStringLiteral("1"));
        kirjoita(f, 0, 10, QStringLiteral("1"));
    });
    // Typing into the paid amount, the advance and the amount left open changed nothing: the row
    // still has 120, 25 and 10 after the window has closed.
    const auto r = taulu()[0];
    EXPECT_DOUBLE_EQ(r[QStringLiteral("Markkaa")].toDouble(), 120);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("Suoritusta mk")].toDouble(), 90);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("Ensuksi mk")].toDouble(), 25);
    EXPECT_DOUBLE_EQ(r[QStringLiteral("Avoimeksi mk")].toDouble(), 10);
}

TEST_F(KTLehdotusTesti, OnlyTheLastPaymentOfAReferenceCanBeEdited)
{
    // The first payment puts 60 on the invoice and leaves 40 open; the second covers those 40 and
    // has 10 left as advance. Changing the first would upset what the second was based on, whereas
    // 4 of interest on the second only lowers its own advance to 6.
    ehdota({{QStringLiteral("55"), 6000}, {QStringLiteral("55"), 5000}});
    nayta([&](kolvek::frmKTLehdotus& f) {
        forms::seams::expectMessage(QStringLiteral(
            "Viitenumerolla 55 on tullut useita suorituksia, voit muokata niistä vain viimeisen kohdistusta."));
        kirjoita(f, 0, 5, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(arvo(0, "Suoritusta mk"), 60);
        EXPECT_DOUBLE_EQ(arvo(0, "Avoimeksi mk"), 40);
        EXPECT_EQ(f.grdKTLehdotus->Columns(5).text().trimmed(), QStringLiteral("60,00"));

        kirjoita(f, 1, 7, QStringLiteral("4"));
        EXPECT_DOUBLE_EQ(arvo(1, "Ylikoroksi mk"), 4);
        EXPECT_DOUBLE_EQ(arvo(1, "Ensuksi mk"), 6);
        EXPECT_DOUBLE_EQ(arvo(0, "Avoimeksi mk"), 40);
    });
}

TEST_F(KTLehdotusTesti, ThePeriodKeyEntersTheDecimalComma)
{
    ehdota({{QStringLiteral("55"), 12000}});
    QString kirjoitettu;
    nayta([&](kolvek::frmKTLehdotus& f) {
        forms::DataGrid& g = *f.grdKTLehdotus;
        g.setRow(0);
        g.setCol(7);
        forms::SendKeys(QStringLiteral("2.5"), true);
        QApplication::processEvents();
        // Read while the edit is still open, to see the comma as typed; Enter is sent only
        // afterwards and stores the value as 2.5.
        kirjoitettu = g.text();
        forms::SendKeys(QStringLiteral("{ENTER}"), true);
    });
    EXPECT_EQ(kirjoitettu, QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(arvo(0, "Ylikoroksi mk"), 2.5);
}

// Tab and Shift+Tab store the cell and go to the next or the previous
// column; Enter stores it and goes on as Tab.
TEST_F(KTLehdotusTesti, TabShiftTabAndEnterStoreTheCellAndMoveCellToCell)
{
    ehdota({{QStringLiteral("55"), 12000}});
    struct Tapaus {
        const char* nappaimet;
        int sarakkeeseen;
        double koroksi;
    };
    const Tapaus tapaukset[] = {{"5{TAB}", 8, 5}, {"3+{TAB}", 6, 3}, {"2{ENTER}", 8, 2}};
    nayta([&](kolvek::frmKTLehdotus& f) {
        forms::DataGrid& g = *f.grdKTLehdotus;
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(t.nappaimet);
            // Every case starts again from column 7, and the typed digit replaces the value left
            // by the case before. In "3+{TAB}" the plus sign stands for Shift and belongs to the
            // Tab, not to the number.
            g.setRow(0);
            g.setCol(7);   // Koroksi
            forms::SendKeys(QString::fromUtf8(t.nappaimet), true);
            QApplication::processEvents();
            EXPECT_EQ(g.row(), 0);
            EXPECT_EQ(g.col(), t.sarakkeeseen);
            EXPECT_DOUBLE_EQ(arvo(0, "Ylikoroksi mk"), t.koroksi);
        }
    });
}

TEST_F(KTLehdotusTesti, OnlyTheBookingButtonLetsTheRunBook)
{
    ehdota({{QStringLiteral("55"), 10000}});
    // Booking comes first and sets Peruttu to 0, so the -1 after closing the window is a real
    // change and not a value left from the start.
    nayta([](kolvek::frmKTLehdotus& f) { f.cmdKirjaa->press(); });
    EXPECT_EQ(kolvek::Peruttu, 0);
    nayta([](kolvek::frmKTLehdotus& f) { f.close(); });
    EXPECT_EQ(kolvek::Peruttu, -1);
    nayta([](kolvek::frmKTLehdotus& f) { f.cmdKeskeyta->press(); });
    EXPECT_EQ(kolvek::Peruttu, -1);
}

} // namespace
