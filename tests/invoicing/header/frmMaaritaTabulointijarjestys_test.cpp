// The tab-order dialog: OK puts the delivery customer's box and grid right
// after the billing address, or after the other header fields, and keeps
// the choice in maartab.oma.

#include "invoicing/header/frmMaaritaTabulointijarjestys.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/header/asiakashaku.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"

#include <QApplication>

using namespace kolvek;

namespace {

// Drives the tab-order dialog through a modal driver and checks the tab indexes in the invoice
// window and the value saved in the company's folder, first with the box unticked and then ticked.
class Tabulointi : public testtuki::LaskuTesti {};

TEST_F(Tabulointi, OkAppliesTheOrderToTheWindowAndSavesIt)
{
    frmLasku& l = forms::get<frmLasku>();
    l.Show();
    QApplication::processEvents();
    se_KytkeAsiakashaku();
    for (int valinta : {0, 1}) {
        // Registered before the dialog is shown, since the driver has to press OK while the modal
        // call is still running; valinta is captured by value for this pass.
        forms::seams::setModalDriver(QStringLiteral("frmMaaritaTabulointijarjestys"), [valinta](forms::Form& f) {
            auto& d = static_cast<frmMaaritaTabulointijarjestys&>(f);
            EXPECT_EQ(d.caption(), "Määritä tabulointijärjestys");
            d.chkToimOs->setValue(valinta);
            d.client()->grab().save(testtuki::kuvaPolku(
                QStringLiteral("laskunotsikko"), QStringLiteral("i19_frmMaaritaTabulointijarjestys.png")));
            d.cmdOK->press();
        });
        EXPECT_TRUE(NaytaMaaritaTabulointijarjestys());
        // With 1 the box and its grid take places 2 and 3, with 0 places 36 and 37; the grid comes
        // right after the box both ways.
        EXPECT_EQ(l.txtToimAsno->tabIndex(), valinta ? 2 : 36) << valinta;
        EXPECT_EQ(l.grdToimOs->tabIndex(), valinta ? 3 : 37) << valinta;
        EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + QStringLiteral("maartab.oma"), QString(),
                                  QStringLiteral("chkToimOs")),
                  QString::number(valinta));
    }
}

} // namespace
