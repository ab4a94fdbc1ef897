// The reminder printer's "kaikille" path driven by the batch run from the
// ledger main window's menu: one reminder a customer, each recorded, the
// printer dialog once for the batch, a customer it refuses passed by, and
// the PDF files told of once when the run has ended.

#include "payments/bycustomer/avoimetasiakkaittain.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "reminders/documents/rstulostetesti.h"
#include "shared/printing/pdfilmoitus.h"
#include "shared/state/ohjelmatila.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;

namespace {

class MuistutusEraantyneille : public testtuki::RsTulosteTesti {
protected:
    void SetUp() override
    {
        RsTulosteTesti::SetUp();
        maksumuistutuslomake();
        se_KytkeAsiakkaittain();
    }
};

} // namespace

// Of the five customers, 1001 to 1003 each get one letter, 1004 is refused with a box and 1005 has
// only a credit, so six rows make three jobs.
TEST_F(MuistutusEraantyneille, EachDueCustomerGetsOneRecordedReminderAndTheDialogComesOnce)
{
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), "chkKysyTulostin = 1\r\n");
    // KÄSITTELYPÄIVÄ 15.3.2025.
    rivi(QStringLiteral("11"), "13.2.2025", 100, QStringLiteral("1"), QString(), QStringLiteral("1001"));
    // Due five days after the handling date. It shares customer 1001 with row 11, so the run
    // raises 11 to round 1 while 12 keeps Null for both round and date.
    rivi(QStringLiteral("12"), "20.3.2025", 100, QStringLiteral("1"), QString(), QStringLiteral("1001"));
    // One round is already recorded, so this reminder is the second and the ledger goes from 1 to
    // 2.
    rivi(QStringLiteral("21"), "1.3.2025", 200, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1002"));
    rivi(QStringLiteral("31"), "14.3.2025", 300, QStringLiteral("1"), QString(), QStringLiteral("1003"));
    // A due date that is no date brings the box expected below, and the row keeps its Nulls.
    rivi(QStringLiteral("41"), "heti", 400, QStringLiteral("1"), QString(), QStringLiteral("1004"));
    // Long overdue but with a negative open amount: no letter, no box and nothing recorded.
    rivi(QStringLiteral("51"), "1.1.2025", -50, QStringLiteral("7"), QString(), QStringLiteral("1005"));
    forms::seams::nextPrinter(1);
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, joilla "
                                               "on erääntyneitä laskuja?"),
                                forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Laskussa 41 eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se "
                                               "ja yritä tulostusta uudelleen."));
    nayta().mnuTulostaKarhutEraantyneille->choose();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(tyot(), 3);
    int dialogeja = 0;
    for (const auto& d : forms::seams::dialogsShown())
        dialogeja += d.kind == QStringLiteral("printer") ? 1 : 0;
    // The three jobs share one dialog; asking again for each letter would make this 3.
    EXPECT_EQ(dialogeja, 1);
    EXPECT_EQ(kirjanpito(), QStringList({"11|1|100|1|15.3.2025", "12|1|100|Null|Null", "21|2|200|2|15.3.2025",
                                         "31|1|300|1|15.3.2025", "41|1|400|Null|Null", "51|7|-50|Null|Null"}));
    EXPECT_EQ(TulostinValittu, 0);
}

TEST_F(MuistutusEraantyneille, RemindersToPdfFilesGoOnWithoutABoxAndAreToldOfOnceWhenTheRunHasEnded)
{
    // As the program starts: every PDF file is told of.
    se_KytkePdfIlmoitus();
    rivi(QStringLiteral("11"), "13.2.2025", 100, QStringLiteral("1"), QString(), QStringLiteral("1001"));
    rivi(QStringLiteral("21"), "1.3.2025", 200, QStringLiteral("1"), QString(), QStringLiteral("1002"));
    rivi(QStringLiteral("31"), "14.3.2025", 300, QStringLiteral("1"), QString(), QStringLiteral("1003"));
    forms::seams::expectMessage(QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, joilla "
                                               "on erääntyneitä laskuja?"),
                                forms::vbYes);
    // Only the start of the text is given, as the folder and file names vary; the full text is
    // compared below. The Yes answers its question about opening the folder.
    forms::seams::expectMessage(QStringLiteral("Tulosteet tallennettiin kansioon "), forms::vbYes);
    nayta().mnuTulostaKarhutEraantyneille->choose();

    // Stops the test on a wrong count, as front() below must not be called on an empty list.
    ASSERT_EQ(tyot(), 3);
    QStringList nimet;
    for (const auto& tyo : p().jobs())
        nimet << QFileInfo(tyo.file).fileName();
    const QString kansio = QFileInfo(p().jobs().front().file).absolutePath();
    // The batch question and the closing box; a box for each file would make four. The assert also
    // guards index 1 below.
    ASSERT_EQ(forms::seams::shownBoxes().size(), 2);
    EXPECT_EQ(forms::seams::shownBoxes()[1].prompt,
              QStringLiteral("Tulosteet tallennettiin kansioon ") + QDir::toNativeSeparators(kansio)
                  + QStringLiteral(" tiedostoihin:\n\n") + nimet.join(u'\n')
                  + QStringLiteral("\n\nAvataanko kansio?"));
    ASSERT_EQ(forms::seams::started().size(), 1);
    // The folder is opened, not the three files. The target keeps Qt's forward slashes while the
    // box shows native separators.
    EXPECT_EQ(forms::seams::started()[0].target, kansio);
    EXPECT_EQ(kirjanpito(), QStringList({"11|1|100|1|15.3.2025", "21|1|200|1|15.3.2025", "31|1|300|1|15.3.2025"}));
    EXPECT_TRUE(raportit.isEmpty());
}
