// The invoiced list of a period over a small ledger: which rows, in what
// order, under which captions, and its sums.

#include "ledger/views/laskutetut.h"

#include "ledger/views/frmLaskutetut.h"
#include "laskutetuttesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "support/virheet.h"

using namespace kolvek;

namespace {

// Fixture for the invoiced list. A case fills the ledger with perusrivit, opens the list with
// NaytaLaskutetut and compares the window's recordset, read through rivit, with rows worked out by
// hand.
class Laskutetut : public testtuki::LaskutetutTesti {
protected:
    // Each row of the list: its fields joined with "|".
    static QStringList rivit(frmLaskutetut& ikkuna)
    {
        // Walks a clone, which has a cursor of its own, so the window's current row stays where it
        // was.
        jet::Recordset rs = ikkuna.dat->Recordset().Clone();
        QStringList tulos;
        // An empty list has no first row for MoveFirst to go to, so it is answered with no rows
        // here.
        if (rs.RecordCount() == 0)
            return tulos;
        rs.MoveFirst();
        while (!rs.Eof()) {
            QStringList kentat;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                kentat << vb::CStr(rs.Fields().Item(i).Value());
            tulos << kentat.join(u'|');
            rs.MoveNext();
        }
        return tulos;
    }

    // The ledger of the cases: every state, the period's edges, numbers
    // that sort differently as text, cash-on-delivery invoices, an advance
    // without an invoice date and an open row without a payment date.
    void perusrivit()
    {
        // Six rows are dated in February 2025. Number 12 in state 4 and 13K in state 5 are among
        // them but must not be listed, and 14 and 8 miss the period by one day at either end. The
        // two ENSU rows give the absent date once as Null and once as an empty text.
        lisaa({{"1", "10", "9", "1.2.2025", "15.2.2025", "100"},
               {"2", "20", "10", "28.2.2025", "31.12.2900", "250"},
               {"3", "10", "11", "15.2.2025", "1.3.2025", "30"},
               {"4", "10", "12", "15.2.2025", "1.3.2025", "999"},
               {"5", "10", "13K", "15.2.2025", "1.3.2025", "-30"},
               {"7", "30", "ENSU", nullptr, "", "500"},
               {"7", "30", "ENSU", "", "", "40"},
               {"1", "30", "14", "1.3.2025", "31.12.2900", "70"},
               {"1", "30", "8", "31.1.2025", "31.12.2900", "80"},
               {"1", "20", "15", "20.2.2025", "31.12.2900", "5"}});
    }
};

TEST_F(Laskutetut, DetailsListTheInvoicesOfStatesOneToThreeInThePeriodByTheirNumberAsANumber)
{
    perusrivit();
    frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Laskutus ajalta 1.2.2025 - 28.2.2025"));
    // The start and the end date included; "9" before "10" before "11".
    EXPECT_EQ(rivit(ikkuna), (QStringList{QStringLiteral("Asiakas 10|10|9|1232|1.2.2025|15.2.2025|100"),
                                          QStringLiteral("Asiakas 20|20|10|1232|28.2.2025|31.12.2900|250"),
                                          QStringLiteral("Asiakas 10|10|11|1232|15.2.2025|1.3.2025|30"),
                                          QStringLiteral("Asiakas 20|20|15|1232|20.2.2025|31.12.2900|5")}));
    EXPECT_EQ(ikkuna.grid->Columns(6).caption(), QStringLiteral("Laskutettu euro"));
    EXPECT_EQ(ikkuna.grid->Columns(5).caption(), QStringLiteral("Eräpäivä"));
    EXPECT_EQ(ikkuna.lblSummat->caption(), QStringLiteral("2"));
    // 100 + 250 + 30 + 5 = 385; the 999 of state 4 or the -30 of state 5 would show in the sum at
    // once.
    EXPECT_EQ(ikkuna.pnlSumma(6)->caption(), QStringLiteral("  385,00\n"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Laskutetut, AMarkkaCompanyKeepsTheFieldNameAsTheAmountsHeading)
{
    perusrivit();
    // Replaces the EURO of SetUp before the list is built; the heading then ends in mk instead of
    // euro.
    YrityksenRahayksikko = QStringLiteral("mk");
    frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
    EXPECT_EQ(ikkuna.grid->Columns(6).caption(), QStringLiteral("Laskutettu mk"));
}

TEST_F(Laskutetut, BalancesGiveOneRowPerCustomerLargestFirst)
{
    perusrivit();
    frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, true);
    EXPECT_EQ(ikkuna.caption(), QStringLiteral("Asiakkailta laskutettu 1.2.2025 - 28.2.2025"));
    // Customer 20 has 250 + 5 = 255 and customer 10 has 100 + 30 = 130, so 20 comes first although
    // its number is the larger. Customer 30 has no row dated in February.
    EXPECT_EQ(rivit(ikkuna), (QStringList{QStringLiteral("Asiakas 20|20|255"), QStringLiteral("Asiakas 10|10|130")}));
    EXPECT_EQ(ikkuna.pnlSumma(2)->caption(), QStringLiteral("  385,00\n"));
}

TEST_F(Laskutetut, CashOnDeliveryListsOnlyTheDueDateOfTheYear2900InBothVariants)
{
    perusrivit();
    // Of the four rows listed for February only 10 and 15 fall due on 31.12.2900. Rows 14 and 8
    // have the same due date but lie outside the period.
    const struct {
        bool saldot;
        QStringList rivit;
    } tapaukset[] = {
        {false,
         {QStringLiteral("Asiakas 20|20|10|1232|28.2.2025|31.12.2900|250"),
          QStringLiteral("Asiakas 20|20|15|1232|20.2.2025|31.12.2900|5")}},
        {true, {QStringLiteral("Asiakas 20|20|255")}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.saldot);
        frmLaskutetut& ikkuna = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), true, t.saldot);
        EXPECT_EQ(ikkuna.caption(), QStringLiteral("Postiennakot ajalta 1.2.2025 - 28.2.2025"));
        EXPECT_EQ(rivit(ikkuna), t.rivit);
    }
}

TEST_F(Laskutetut, EveryRequestOpensAWindowOfItsOwn)
{
    perusrivit();
    frmLaskutetut& eka = NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
    // January holds only number 8 of 31.1.2025, so the balances are the single row of customer 30
    // with 80.
    frmLaskutetut& toka = NaytaLaskutetut(QStringLiteral("1.1.2025"), QStringLiteral("31.1.2025"), false, true);
    EXPECT_NE(&eka, &toka);
    EXPECT_TRUE(eka.visible());
    EXPECT_TRUE(toka.visible());
    // The second stands a step down and right, the first still in sight.
    EXPECT_GT(toka.left(), eka.left());
    EXPECT_GT(toka.top(), eka.top());
    // Read after the second call: the first window must keep its own period and not take over the
    // later one.
    EXPECT_EQ(eka.caption(), QStringLiteral("Laskutus ajalta 1.2.2025 - 28.2.2025"));
    EXPECT_EQ(rivit(toka), (QStringList{QStringLiteral("Asiakas 30|30|80")}));
}

TEST_F(Laskutetut, TypedDatesReachTheStatementQuoted)
{
    // Each quote in the typed text is doubled, so the whole text stays inside one literal of
    // DateValue; undoubled, the quote after 2025 would end it and the rest would be read as SQL.
    const QString sql = fe_LaskutetutLahde(QStringLiteral("1.2.2025') OR ('1'='1"), QStringLiteral("2.2.2025"),
                                           false, false);
    EXPECT_TRUE(sql.contains(QStringLiteral("DateValue('1.2.2025'') OR (''1''=''1')"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("DateValue('2.2.2025')")));
}

TEST_F(Laskutetut, AFailureLeavesNoListWindowAndGoesOnToTheCaller)
{
    // No database was made at this path, so the build cannot read its rows. The error must come
    // out of NaytaLaskutetut to its caller, and no half-built window may stay among the open
    // forms.
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("puuttuu.zeb");
    EXPECT_NE(testtuki::virhe([] {
                  NaytaLaskutetut(QStringLiteral("1.2.2025"), QStringLiteral("28.2.2025"), false, false);
              }),
              0);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLaskutetut")), nullptr);
}

} // namespace
