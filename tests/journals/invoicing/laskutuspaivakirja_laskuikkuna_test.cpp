// The invoice window's menu entries of the journals, reached through the
// hooks the journals fill: the invoicing journal's dialog and the zero
// invoice setting.

#include "journals/invoicing/laskutuspaivakirja.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "journals/invoicing/frmLaskutusPvk.h"
#include "journals/payments/suorituspaivakirja.h"
#include "journals/settings/frmMaaritaNollatPaivakirjoihin.h"
#include "platform/forms/seams.h"

using namespace kolvek;

namespace {

class LaskuikkunanPaivakirjat : public testtuki::LaskuTesti {
protected:
    // The driven dialogs are reached through this shown window, which the caller also checks
    // afterwards.
    frmLasku& avaa()
    {
        frmLasku& lasku = forms::get<frmLasku>();
        lasku.Show();
        return lasku;
    }
};

TEST_F(LaskuikkunanPaivakirjat, TheInvoicingJournalAndTheZeroInvoiceSettingOpenTheirDialogs)
{
    // The rate must be stored before the dialog opens, because its first label shows it as "1:
    // 24%".
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    // The hooks have to be filled before a menu entry is chosen, since the entries reach the
    // journals through them.
    se_KytkePaivakirjat();
    frmLasku& lasku = avaa();
    QStringList nakyi;
    // The driver is set before choose() because the dialog is modal. It notes the label and the
    // cash-sales account, then cancels, so that no journal is made here.
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvk"), [&](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvk&>(f);
        nakyi << d.Label8(0)->caption() << d.txtKateismyyntitili->text();
        d.cmdPeruuta->press();
    });
    lasku.mnuTulostaLaskutuspaivakirja->choose();
    EXPECT_EQ(nakyi, QStringList({"1:  24%", "1700"}));

    // The setting starts off, so the true value further down can come only from the box ticked in
    // the dialog.
    EXPECT_FALSE(fe_NollatPaivakirjoihin());
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaNollatPaivakirjoihin"), [&](forms::Form& f) {
        auto& d = static_cast<frmMaaritaNollatPaivakirjoihin&>(f);
        nakyi << d.caption() << d.chkNollatPaivakirjoihin->caption();
        d.chkNollatPaivakirjoihin->setValue(1);
        d.cmdOK->press();
    });
    lasku.mnuMaaritaNollat->choose();
    // The list still holds the two texts of the first dialog, so the new ones begin at index 2.
    EXPECT_EQ(nakyi.mid(2), QStringList({"Tulostetaanko nollalaskut päiväkirjoihin?",
                                         "tulostetaan myös nollasummaiset laskut päiväkirjoihin"}));
    EXPECT_TRUE(fe_NollatPaivakirjoihin());
    EXPECT_TRUE(lasku.isLoaded());
}

} // namespace
