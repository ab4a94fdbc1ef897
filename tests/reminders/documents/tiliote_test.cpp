// The account statement driven from the ledger window's menu onto the PDF
// printer.

#include "reminders/documents/tiliote.h"

#include "platform/forms/seams.h"
#include "reminders/documents/rstulostetesti.h"

using namespace kolvek;
using printer::RecordedOp;

namespace {

// Six row lines are enough for two rows and the sum row on one page. A test that needs a page
// break writes its own tiliote.lom over this one.
class Tiliote : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        lom(QStringLiteral("tiliote.lom"), "Tiliote @ASIAKKAANNIMI\n@TILIOTEOTSIKOT\n@TILIOTERIVI\n@TILIOTERIVI\n"
                                           "@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n@TILIOTERIVI\n");
    }
};

} // namespace

TEST_F(Tiliote, AnInvoiceAndAnAdvancePrintOnePageWithInterestAndTheSumRowUnderItsRules)
{
    // The 30 overdue days expected below put the processing date at 15.3.2025, and the interest is
    // 1000 x 10 % x 30 / 365 = 8,22.
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    // An empty due date gives no overdue days and no interest, and the negative sum is deducted
    // from the total.
    rivi(QStringLiteral("ENSU"), "", -50, QStringLiteral("7"));
    const QStringList ennen = kirjanpito();
    frmAvoimetLaskut& w = nayta();
    // Read after the window is open, so the comparison covers the printing alone.
    const QByteArray tiedosto = lueTiedosto(ReskontraTietokanta);
    w.mnuTulostaTiliote->choose();
    EXPECT_EQ(lueTiedosto(ReskontraTietokanta), tiedosto);

    ASSERT_EQ(tyot(), 1);
    EXPECT_FALSE(p().jobs().front().killed);
    EXPECT_EQ(p().jobs().front().pages, 1);
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Sivu 1(1)")));
    EXPECT_EQ(rivilla(QStringLiteral("1001")),
              QStringList({"1001", "1.2.2025", "13.2.2025", "1000,00", "30", "8,22", "1008,22", "1232"}));
    EXPECT_EQ(rivilla(QStringLiteral("ENSU")),
              QStringList({"ENSU", "1.2.2025", "", "-50,00", "0", "0,00", "-50,00", "1232"}));
    // 1000,00 - 50,00 = 950,00 and 8,22 + 0,00 = 8,22, together 958,22.
    EXPECT_EQ(rivilla(QStringLiteral("950,00")), QStringList({"950,00", "8,22", "958,22"}));
    EXPECT_EQ(rivilla(QStringLiteral("Lasku")),
              QStringList({"Lasku", "Laskun pvm", "Eräpäivä", "Avoinna euro", "Ylipäiviä", "Korko", "Korko+avoin",
                           "Viitenumero"}));
    EXPECT_TRUE(tekstit().contains(QStringLiteral("Aalto Oy")));
    // Three rules just above the sum row, one over each summed column.
    double summanY = 0;
    for (const auto& op : toimet(RecordedOp::Text))
        summanY = op.text == QLatin1String("958,22") ? op.y : summanY;
    int viivat = 0;
    // y grows down the page, so a rule just above the sum row has a slightly smaller y than its
    // texts.
    for (const auto& op : toimet(RecordedOp::Line))
        viivat += op.y < summanY && op.y > summanY - 0.2 ? 1 : 0;
    EXPECT_EQ(viivat, 3);
    EXPECT_EQ(kirjanpito(), ennen);
}

TEST_F(Tiliote, AnInterestRateWithACommaIsTakenAsADecimal)
{
    // 1000 x 10,5 % x 30 / 365 = 8,63; a rate cut at the comma would give 8,22.
    rs("KORKOPROSENTTI", QStringLiteral("10,5"));
    rivi(QStringLiteral("1001"), "13.2.2025", 1000);
    TulostaTiliote(QStringLiteral("Asiakasnumero = '1001'"));
    EXPECT_EQ(rivilla(QStringLiteral("1001")),
              QStringList({"1001", "1.2.2025", "13.2.2025", "1000,00", "30", "8,63", "1008,63", "1232"}));
}

TEST_F(Tiliote, EightRowsOnATenSlotTemplatePrintTwoPagesWithEveryRowAndTheSumRow)
{
    QByteArray t = "@TILIOTEOTSIKOT\n";
    for (int i = 0; i < 10; ++i)
        t += "@TILIOTERIVI\n";
    lom(QStringLiteral("tiliote.lom"), t.constData());
    for (int i = 1; i <= 8; ++i)
        rivi(QString::number(2000 + i), "5.3.2025", 100);
    TulostaTiliote(QStringLiteral("Asiakasnumero = '1001'"));

    ASSERT_EQ(tyot(), 1);
    EXPECT_EQ(p().jobs().front().pages, 2);
    EXPECT_TRUE(tekstit(1).contains(QStringLiteral("Sivu 1(2)")));
    EXPECT_TRUE(tekstit(2).contains(QStringLiteral("Sivu 2(2)")));
    // Exactly once each: no row may be lost or repeated at the page break.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(tekstit().count(QString::number(2000 + i)), 1) << i;
    // 100 x 10 % x 10 days = 0,27 a row.
    EXPECT_EQ(tekstit(1).count(QStringLiteral("Siirtosumma")), 1);
    EXPECT_EQ(tekstit(2).count(QStringLiteral("Siirtosumma")), 1);
    // The sum adds the rounded interest of the rows, 8 x 0,27 = 2,16; unrounded it would come to
    // 2,19. The text is on this page twice, and rivilla takes the one recorded later, the sum row.
    EXPECT_EQ(rivilla(QStringLiteral("802,16"), 2), QStringList({"800,00", "2,16", "802,16"}));
    // The sum carried from page 1 is already the full 802,16, so all eight rows are on that page
    // and only the sum row moves to the next.
    EXPECT_EQ(tekstit().count(QStringLiteral("802,16")), 3); // carried, brought forward, sum
}

TEST_F(Tiliote, NoOpenRowGivesItsMessageAndNoJob)
{
    // The customer has a row, but with status 3 and nothing open it does not belong on a
    // statement.
    rivi(QStringLiteral("1001"), "13.2.2025", 0, QStringLiteral("3"));
    forms::seams::expectMessage(QStringLiteral("Ei kyseisenlaisia avoimia laskuja"));
    TulostaTiliote(QStringLiteral("Asiakasnumero = '1001'"));
    EXPECT_EQ(tyot(), 0);
}

TEST_F(Tiliote, ADueDateThatIsNoDateStopsBeforeAnythingIsPrinted)
{
    // The row with a good date comes first: if dates were checked only while printing, its texts
    // would already be in the recording.
    rivi(QStringLiteral("1000"), "13.2.2025", 10);
    rivi(QStringLiteral("1001"), "heti", 1000);
    forms::seams::expectMessage(QStringLiteral(
        "Laskussa 1001 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen."));
    TulostaTiliote(QStringLiteral("Asiakasnumero = '1001'"));
    EXPECT_EQ(tyot(), 0);
    EXPECT_TRUE(p().recorded().empty());
}

TEST_F(Tiliote, AnApostropheInTheCustomerNumberCannotWidenTheStatement)
{
    rivi(QStringLiteral("1001"), "13.2.2025", 1000, QStringLiteral("1"), QString(), QStringLiteral("10'01"));
    rivi(QStringLiteral("2001"), "13.2.2025", 500, QStringLiteral("1"), QString(), QStringLiteral("2002"));
    // The menu is used because there the program forms the filter from the customer number itself.
    // An apostrophe left as it is would end the SQL text after 10.
    nayta().mnuTulostaTiliote->choose();
    EXPECT_TRUE(tekstit().contains(QStringLiteral("1001")));
    EXPECT_FALSE(tekstit().contains(QStringLiteral("2001")));
}

TEST_F(Tiliote, AStatementOrReminderFromAnEmptyListSaysThereIsNothingToPrint)
{
    frmAvoimetLaskut& w = nayta();
    for (forms::MenuItem* valinta : {w.mnuTulostaTiliote, w.mnuTulostaMuistutus}) {
        forms::seams::expectMessage(QStringLiteral("Ei tulostettavaa."));
        valinta->choose();
        // Checked inside the loop, so each menu item has to show the message itself.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(tyot(), 0);
}
