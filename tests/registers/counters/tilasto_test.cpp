// Zeroing the sales counters of the register the windows show: the views
// take the set read again.

#include "registers/counters/tilasto.h"

#include "../modes/kortistotilatesti.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/rowview/rivitoiminnot.h"

using namespace kolvek;

namespace {

class Myyntitilasto : public testtuki::KortistotilaTesti {};

// The views kept the set from before the zeroing, so that the card shown
// was not the one the register's commands act on (KortistoRs).
TEST_F(Myyntitilasto, ZeroingTheCountersFromTheRowViewShowsTheZeroedCardsInBothViews)
{
    se_KytkeRivitoiminnot();
    ASSERT_TRUE(KaynnistaAsiakaskortisto(kortisto(QStringLiteral("asiakas"), 3), 0));
    frmRivitila& rivit = forms::get<frmRivitila>();
    forms::DataGrid& grid = *rivit.grdRivitila;
    int sarake = -1;
    for (int i = 0; i < grid.columnCount(); ++i) {
        if (grid.Columns(i).dataField() == QLatin1String("Ostanut mk"))
            sarake = i;
    }
    ASSERT_GE(sarake, 0);
    ASSERT_EQ(grid.Columns(sarake).cellText(grid.rowBookmark(2)), QStringLiteral("3,00"));
    frmSelaustila& selaus = forms::get<frmSelaustila>();
    ASSERT_EQ(selaus.Label1(9)->caption(), QStringLiteral("Ostanut euro"));
    ASSERT_EQ(selaus.Text1(9)->text(), QStringLiteral("1"));

    forms::seams::expectMessage(QStringLiteral("Nollataanko myyntitilasto?"), forms::vbYes);
    rivit.valikko(QStringLiteral("mnuNollaaMyyntitilasto"))->choose();

    EXPECT_EQ(rivit.datKortisto->Recordset(), KortistoRs);
    EXPECT_EQ(forms::get<frmSelaustila>().datKortisto->Recordset(), KortistoRs);
    EXPECT_EQ(grid.Columns(sarake).cellText(grid.rowBookmark(2)), QStringLiteral("0,00"));
    EXPECT_EQ(selaus.Text1(9)->text(), QStringLiteral("0"));
    EXPECT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/3", "Rivitila - rivi 1/3"}));
    EXPECT_TRUE(raportit.isEmpty());
    rinnakkainKuvaksi(QStringLiteral("nollaa-myyntitilasto"));
}

} // namespace
