// "Reskontratietojen näyttäminen": ticked until saved otherwise, OK keeps
// the choice in resnaytt.oma, Peruuta forgets it.

#include "invoicing/entry/frmMaaritaReskontratietojenNayttaminen.h"

#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// The tests go through the stored file as well as the dialog, since fe_NaytetaankoReskontratiedot
// answers from what was saved.
class Reskontratiedot : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the company folders must exist before tiedosto() is used.
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }

    QString tiedosto() const { return yritysKansio() + QStringLiteral("resnaytt.oma"); }
};

TEST_F(Reskontratiedot, TickedWithoutAFileAndTheChoiceKeptOnlyByOK)
{
    EXPECT_TRUE(fe_NaytetaankoReskontratiedot());
    auto& d = forms::get<frmMaaritaReskontratietojenNayttaminen>();
    EXPECT_EQ(d.caption(), "Reskontratietojen näyttäminen");

    d.chkNaytetaan->setValue(0);
    d.cmdPeruuta->press();
    // Closing removes the form from the registry. The next get therefore makes a new one, and d is
    // not to be used after this.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaReskontratietojenNayttaminen")), nullptr);
    EXPECT_FALSE(vb::fileExists(tiedosto()));
    // Still true, as the cleared tick was never written.
    EXPECT_TRUE(fe_NaytetaankoReskontratiedot());

    auto& d2 = forms::get<frmMaaritaReskontratietojenNayttaminen>();
    d2.chkNaytetaan->setValue(0);
    d2.cmdOK->press();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmMaaritaReskontratietojenNayttaminen")), nullptr);
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("chkNaytetaan")), "0");
    EXPECT_FALSE(fe_NaytetaankoReskontratiedot());
}

TEST_F(Reskontratiedot, OpensModallyFromItsMenuEntryAndLooksRight)
{
    // Set before Show, because a modal Show returns only after the driver has pressed OK.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaReskontratietojenNayttaminen"), [](forms::Form& f) {
        auto& d = static_cast<frmMaaritaReskontratietojenNayttaminen&>(f);
        forms::seams::screenshot(
            &d, testtuki::kuvaPolku(QStringLiteral("laskunsyotto"), QStringLiteral("resnaytt.png")));
        d.cmdOK->press();
    });
    forms::get<frmMaaritaReskontratietojenNayttaminen>().Show(forms::vbModal);
    // OK writes the tick even when it was not touched, so the default becomes a stored "1".
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("chkNaytetaan")), "1");
}

} // namespace
