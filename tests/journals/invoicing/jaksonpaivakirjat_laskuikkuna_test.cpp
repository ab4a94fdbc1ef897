// The invoice window's two period summary journal entries, reached through
// the hooks the journals fill.

#include "journals/invoicing/jaksonpaivakirjat.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"
#include "journals/invoicing/frmLaskutusPvkTileittain.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "support/kansiot.h"

using namespace kolvek;

namespace {

class LaskuikkunanJaksonPaivakirjat : public testtuki::LaskuTesti {};

TEST_F(LaskuikkunanJaksonPaivakirjat, TheTwoEntriesOpenTheirDialogs)
{
    // The rate has to be stored before the gross-sums dialog opens, since the first rate label is
    // expected to read "1:  24%".
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
    se_KytkeJaksonPaivakirjat();
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("jaksonpaivakirjat"));
    QStringList nakyi;
    // A driver is registered before its menu entry is chosen, because it runs while the modal
    // dialog is open. It captures locals by reference, which works because both dialogs open and
    // close inside this test body.
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvkTileittain"), [&](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvkTileittain&>(f);
        nakyi << d.caption() << d.txtMyyntisaamistili->text() << d.txtKateismyyntitili->text();
        // A picture is saved only when kuvaKansio gives a folder, so an empty name just skips this
        // step.
        if (!kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmLaskutusPvkTileittain.png"));
        // Leaving by cancel keeps the test to the opening of the dialog: no period is filled in
        // and no journal is asked for.
        d.cmdPeruuta->press();
    });
    forms::seams::setModalDriver(QStringLiteral("frmLaskutusPvkKuunBrutto"), [&](forms::Form& f) {
        auto& d = static_cast<frmLaskutusPvkKuunBrutto&>(f);
        nakyi << d.caption() << d.Label8(0)->caption();
        d.cmdPeruuta->press();
    });
    // The order of the names decides the order of the texts gathered in nakyi.
    for (const char* nimi : {"mnuTulostaPaivakirjaTileittain", "mnuTulostaPaivakirjaBrutto"}) {
        auto* kohta = dynamic_cast<forms::MenuItem*>(lasku.control(QString::fromLatin1(nimi)));
        ASSERT_NE(kohta, nullptr) << nimi;
        kohta->choose();
    }
    EXPECT_EQ(nakyi, QStringList({"Laskutuspäiväkirja tileittäin", "1500", "1700",
                                  "Laskutuspäiväkirja jakson bruttosummin", "1:  24%"}));
    EXPECT_EQ(Peruttu, -1);
}

} // namespace
