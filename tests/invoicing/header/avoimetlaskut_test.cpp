// The notice of the billing customer's open invoices in the invoice window:
// its two lines as the runtime's Format writes the sums, its colours and
// places, the fallback line, and when it hides.

#include "invoicing/header/avoimetlaskut.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "platform/forms/colors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Tests the notice that NaytaAsiakkaanAvoimetLaskut puts in lblAvoimet for the customer number in
// txtAsno. A test first writes rows into the Reskontra table, and the settings files or globals it
// needs, then sets the customer number in the opened window and makes the call. The label's
// visibility, caption, colours and place are read straight afterwards. The expected sums go
// through the same Format pattern in each caption, so its spacing and decimal mark need not be
// spelled out.
class Avoimet : public testtuki::LaskuTesti {
protected:
    frmLasku& avaa()
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        // Lets the events queued by Show be handled before a test sets fields or grabs a picture.
        QApplication::processEvents();
        return l;
    }

    static QString paiva(double paivia)
    {
        // Counted from today, so that a row stays overdue or not yet due whatever day the tests
        // run: paiva(-1) is yesterday, paiva(10) is ten days ahead.
        return vb::CStr(vb::Variant::fromDate(vb::Date() + paivia));
    }

    void lisaaRivi(const QString& asiakas, const QString& tila, double avoinna, const QString& erapaiva)
    {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        // QString::number writes a point as the decimal mark whatever the locale, as the unquoted
        // SQL number needs, and keeps six significant digits: 1234.5 goes in whole, but 1234567
        // would become 1.23457e+06.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, Tila, [Avoinna mk], [Eräpäivä]) VALUES "
                                     "('%1', '%2', %3, '%4')")
                          .arg(asiakas, tila, QString::number(avoinna), erapaiva));
        kanta.Close();
    }

    static QString summa(double arvo) { return vb::Format(vb::Variant(arvo), QStringLiteral("### ### ### ##0.00")); }
};

TEST_F(Avoimet, OpenAndOverdueInvoicesShowInRedWithTheSumsAsFormatWritesThem)
{
    lisaaRivi(QStringLiteral("100"), QStringLiteral("1"), 100, paiva(-1));
    lisaaRivi(QStringLiteral("100"), QStringLiteral("2"), 100, paiva(10));
    // This row and the next must not count: one has state 3, although its 500 is open and past
    // due, the other belongs to customer 200. What remains is 100 + 100 = 200 open, of which the
    // 100 due yesterday is overdue.
    lisaaRivi(QStringLiteral("100"), QStringLiteral("3"), 500, paiva(-5));
    lisaaRivi(QStringLiteral("200"), QStringLiteral("1"), 70, paiva(-5));
    frmLasku& l = avaa();
    l.txtAsno->setText(QStringLiteral("100"));
    NaytaAsiakkaanAvoimetLaskut();
    ASSERT_TRUE(l.lblAvoimet->visible());
    EXPECT_EQ(l.lblAvoimet->caption(), QStringLiteral("Avoimia laskuja 2 kpl, yhteensä ") + summa(200) +
                                           QStringLiteral(" euroa\njoista erääntyneitä 1 kpl, yhteensä ") +
                                           summa(100) + QStringLiteral(" euroa"));
    EXPECT_EQ(l.lblAvoimet->backColor(), forms::vbRed);
    EXPECT_EQ(l.lblAvoimet->foreColor(), forms::vbWhite);
    EXPECT_EQ(l.lblAvoimet->left(), 8190);
    EXPECT_EQ(l.lblAvoimet->top(), 3465);
    l.client()->grab().save(
        testtuki::kuvaPolku(QStringLiteral("laskunotsikko"), QStringLiteral("i19_otsikko_avoimet.png")));
}

TEST_F(Avoimet, AMarkkaCompanyNamesItsOwnUnitAndNothingOverdueIsGrey)
{
    YrityksenRahayksikko = QStringLiteral("mk");
    // With chkPiilota on, the label is expected at 1815, 3240 instead of the 8190, 3465 of the
    // test above.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("lasots34.oma"), "chkPiilota = 1\r\n");
    lisaaRivi(QStringLiteral("100"), QStringLiteral("1"), 1234.5, paiva(3));
    frmLasku& l = avaa();
    l.txtAsno->setText(QStringLiteral("100"));
    NaytaAsiakkaanAvoimetLaskut();
    ASSERT_TRUE(l.lblAvoimet->visible());
    // The invoice is due in three days, so the overdue line is still written, with a count of 0
    // and a zero sum.
    EXPECT_EQ(l.lblAvoimet->caption(), QStringLiteral("Avoimia laskuja 1 kpl, yhteensä ") + summa(1234.5) +
                                           QStringLiteral(" markkaa\njoista erääntyneitä 0 kpl, yhteensä ") +
                                           summa(0) + QStringLiteral(" markkaa"));
    EXPECT_EQ(l.lblAvoimet->backColor(), forms::vbButtonFace);
    EXPECT_EQ(l.lblAvoimet->foreColor(), forms::vbBlack);
    EXPECT_EQ(l.lblAvoimet->left(), 1815);
    EXPECT_EQ(l.lblAvoimet->top(), 3240);
}

TEST_F(Avoimet, AnEmptyDueDateGivesTheFallbackLine)
{
    lisaaRivi(QStringLiteral("100"), QStringLiteral("1"), 100, QString());
    frmLasku& l = avaa();
    l.txtAsno->setText(QStringLiteral("100"));
    NaytaAsiakkaanAvoimetLaskut();
    ASSERT_TRUE(l.lblAvoimet->visible());
    // The count and sum of the first line need no due date and stay; the second line alone is
    // replaced.
    EXPECT_EQ(l.lblAvoimet->caption(), QStringLiteral("Avoimia laskuja 1 kpl, yhteensä ") + summa(100) +
                                           QStringLiteral(" euroa\nErääntyneitä en voi laskea, koska jokin "
                                                          "eräpäivä puuttuu"));
    EXPECT_EQ(l.lblAvoimet->backColor(), forms::vbRed);
}

TEST_F(Avoimet, NoOpenSumTheSettingOffOrABatchRunHideTheNotice)
{
    lisaaRivi(QStringLiteral("100"), QStringLiteral("1"), 100, paiva(-1));
    lisaaRivi(QStringLiteral("300"), QStringLiteral("1"), 0, paiva(-1));
    frmLasku& l = avaa();
    struct Tapaus {
        const char* asiakas;
        const char* asetus;
        int eraajo;
    };
    // In turn: a row whose open sum is 0, a customer with no rows, the setting switched off, and a
    // batch run. Customer 100 has 100 open, so in the last two it is the setting or the flag that
    // hides the notice.
    const Tapaus tapaukset[] = {
        {"300", "", 0}, {"999", "", 0}, {"100", "chkNaytetaan = 0\r\n", 0}, {"100", "", -1},
    };
    for (const Tapaus& t : tapaukset) {
        // Rewritten for each case, so that the chkNaytetaan = 0 of the third case is gone when the
        // fourth tries the batch run.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("resnaytt.oma"), QByteArray(t.asetus));
        EraAjoKaynnissa = t.eraajo;
        // Made visible first, so that a hidden label afterwards is the work of the call and not
        // left over from the case before.
        l.lblAvoimet->setVisible(true);
        l.txtAsno->setText(QString::fromLatin1(t.asiakas));
        NaytaAsiakkaanAvoimetLaskut();
        EXPECT_FALSE(l.lblAvoimet->visible()) << t.asiakas << " " << t.asetus << " " << t.eraajo;
    }
    // Shown again once the setting is back on.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("resnaytt.oma"), "chkNaytetaan = 1\r\n");
    EraAjoKaynnissa = 0;
    l.txtAsno->setText(QStringLiteral("100"));
    NaytaAsiakkaanAvoimetLaskut();
    EXPECT_TRUE(l.lblAvoimet->visible());
}

} // namespace
