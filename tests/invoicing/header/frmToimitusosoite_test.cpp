// The delivery-address look-up settings: ticked until first saved, kept in
// toimos.oma, and opened from the window's settings menu.

#include "invoicing/header/frmToimitusosoite.h"

#include "invoicing/entry/laskutesti.h"
#include "invoicing/header/asiakashaku.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"

using namespace kolvek;

namespace {

// Checks the tick boxes of the delivery-address look-up dialog: their state before anything is
// saved, what OK writes to toimos.oma, and that Peruuta leaves the file as it was.
// NaytaToimitusosoite runs the dialog modally while a driver set beforehand unticks a box and
// presses a button.
class Toimitusosoite : public testtuki::LaskuTesti {
protected:
    QString toimos() const { return yritysKansio() + QStringLiteral("toimos.oma"); }
};

TEST_F(Toimitusosoite, AllThreeAreTickedUntilTheDialogIsFirstSaved)
{
    // Fetching the form loads it with its starting values but does not show it, as the last check
    // of the test confirms.
    frmToimitusosoite& d = forms::get<frmToimitusosoite>();
    EXPECT_EQ(d.caption(), "Toimitusosoitteen haun määritys");
    EXPECT_EQ(d.Frame1->caption(), "Hae automaattisesti");
    EXPECT_EQ(d.chkPidaToimitusosoitteena->caption().replace(u'\n', u' '),
              "Jos toimitusosoite on sama kuin asiakasnumero, ja jos syötetään tämä laskutusosoite-kenttään, vie "
              "tämä toimitusosoitteeksi ja etsi vastaava laskutusosoite.");
    for (forms::CheckBox* c : {d.chkPidaToimitusosoitteena, d.chkHaeLaskOs, d.chkHaeToimOs})
        EXPECT_EQ(c->value(), forms::CheckBox::vbChecked) << c->name().toStdString();
    EXPECT_FALSE(d.visible());
}

TEST_F(Toimitusosoite, OkSavesTheFileAndPeruutaLeavesIt)
{
    se_KytkeAsiakashaku();
    forms::seams::setModalDriver(QStringLiteral("frmToimitusosoite"), [](forms::Form& f) {
        auto& d = static_cast<frmToimitusosoite&>(f);
        d.client()->grab().save(
            testtuki::kuvaPolku(QStringLiteral("laskunotsikko"), QStringLiteral("i19_frmToimitusosoite.png")));
        d.chkHaeLaskOs->setValue(forms::CheckBox::vbUnchecked);
        d.cmdOK->press();
    });
    EXPECT_TRUE(NaytaToimitusosoite());
    // Unticked is saved as 0 and ticked as 1, and a box the user did not touch is written too.
    EXPECT_EQ(fe_LueIniHiljaa(toimos(), QString(), QStringLiteral("chkHaeLaskOs")), "0");
    EXPECT_EQ(fe_LueIniHiljaa(toimos(), QString(), QStringLiteral("chkHaeToimOs")), "1");
    frmToimitusosoite& d = forms::get<frmToimitusosoite>();
    EXPECT_EQ(d.chkHaeLaskOs->value(), forms::CheckBox::vbUnchecked) << "read back from the file";

    forms::seams::setModalDriver(QStringLiteral("frmToimitusosoite"), [](forms::Form& f) {
        auto& dd = static_cast<frmToimitusosoite&>(f);
        // The file holds 1 for this box from the first round, so a 0 afterwards would mean that
        // Peruuta had saved.
        dd.chkHaeToimOs->setValue(forms::CheckBox::vbUnchecked);
        dd.cmdPeruuta->press();
    });
    // The result is true after Peruuta as well, so it does not tell a saved dialog from a
    // cancelled one; the file does.
    EXPECT_TRUE(NaytaToimitusosoite());
    EXPECT_EQ(fe_LueIniHiljaa(toimos(), QString(), QStringLiteral("chkHaeToimOs")), "1");
}

} // namespace
