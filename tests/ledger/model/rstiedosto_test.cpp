// Opening another billing database for the ledger.

#include "ledger/model/rstiedosto.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/settings/rsperustiedot.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// Checks that AvaaReskontra moves the ledger to the chosen database, and leaves everything as it
// was when the choice is cancelled. SetUp starts the ledger on 2025.zeb with a marker session and
// puts one open row in a second database, 2024.zeb. Each test queues the answer to the file choice
// before calling AvaaReskontra, then reads the shared globals and the open invoices form.
class RsTiedosto : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        TilapaisKansio = tilapaisKansio();
        ReskontraTietokanta = yritysKansio() + QStringLiteral("2025.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
        ASSERT_TRUE(LuoSaveTietokantaNyt(toinen()));
        jet::Database kanta = jet::OpenDatabase(toinen());
        // Only 2024.zeb gets a row, so finding 77 in the view shows that it was built on the
        // chosen database and not on 2025.zeb.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Tila, Eräpäivä, [Avoinna mk]) "
                                     "VALUES ('77', '1', '1.1.2025', 10)"));
        kanta.Close();
        LuoOletusRsPerustiedot();
        NykyinenIstunto = QStringLiteral("vanha");
        forms::get<frmMDI>().Show();
    }
    QString toinen() const { return yritysKansio() + QStringLiteral("2024.zeb"); }
};

TEST_F(RsTiedosto, ChosenDatabaseBecomesTheLedgerAndTheViewIsBuiltOnIt)
{
    forms::seams::nextFile(toinen());
    AvaaReskontra();
    EXPECT_EQ(ReskontraTietokanta, toinen());
    EXPECT_NE(NykyinenIstunto, QStringLiteral("vanha"));
    forms::DataControl& data = *forms::get<frmAvoimetLaskut>().datAvoimetLaskut;
    // An empty recordset has no current row to read, so the test stops here before touching the
    // field.
    ASSERT_FALSE(data.Recordset().Eof());
    EXPECT_EQ(vb::CStr(data.Recordset().Fields().Item(QStringLiteral("zReskontratunniste")).Value()),
              QStringLiteral("77"));
}

TEST_F(RsTiedosto, CancelledChoiceChangesNothing)
{
    const QString ennen = ReskontraTietokanta;
    forms::seams::nextCancel();
    AvaaReskontra();
    EXPECT_EQ(ReskontraTietokanta, ennen);
    EXPECT_EQ(NykyinenIstunto, QStringLiteral("vanha"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetLaskut")), nullptr);
}

} // namespace
