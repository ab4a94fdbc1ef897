// "&Tulostuspäivä...": the date and its check box kept in tulpvm.oma, the
// box ticked by default; cleared, a list prints no date.

#include "ledger/dialogs/frmTulostuspaiva.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/nakymavalikot.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "shared/state/koukut.h"

using namespace kolvek;

namespace {

class Tulostuspaiva : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before the hooks and the one open row are added to it.
        AvoimetTesti::SetUp();
        se_KytkeAvoimet();
        LueRsPerustieto.aseta([](const QString& avain) { return RsPerustieto(avain); });
        avoin("L1", "R1", "Aalto Oy", "1001", "11", 100, 100);
    }

    // The menu choice shows the window modally, so the driver must be in place before choose(). It
    // is cleared afterwards so that a later showing does not run an old ajuri.
    void avaa(const std::function<void(frmTulostuspaiva&)>& ajuri)
    {
        forms::seams::setModalDriver(QStringLiteral("frmTulostuspaiva"),
                                     [ajuri](forms::Form& f) { ajuri(static_cast<frmTulostuspaiva&>(f)); });
        ikkuna().mnuMaaritaTulostuspaiva->choose();
        forms::seams::clearModalDriver(QStringLiteral("frmTulostuspaiva"));
    }
};

TEST_F(Tulostuspaiva, TheDateIsPrintedUntilTheBoxIsCleared)
{
    nayta();
    avaa([](frmTulostuspaiva& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Tulostuspäivän määritys"));
        EXPECT_EQ(d.chkTulostetaan->caption(), QStringLiteral("Tulostetaan paperille tulostuspäivä"));
        EXPECT_EQ(d.chkTulostetaan->value(), 1);
        d.txtTulostuspaiva->setText(QStringLiteral("24.12.2025"));
        if (const QString kuvat = testtuki::kuvaKansio(QStringLiteral("avoimet")); !kuvat.isEmpty())
            d.grab().save(kuvat + QStringLiteral("frmTulostuspaiva.png"));
        d.cmdOK->Click();
    });
    // No instance of the window is left after OK, so the date found at the second opening has to
    // come from what was stored.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmTulostuspaiva")), nullptr);
    ikkuna().mnuTulostaLuettelo->choose();
    EXPECT_FALSE(printer::Printer().recordedText(QStringLiteral("24.12.2025")).empty());

    // The first print put 24.12.2025 in the recording, and without this the last check would find
    // it there.
    printer::Printer().clearRecording();
    avaa([](frmTulostuspaiva& d) {
        EXPECT_EQ(d.txtTulostuspaiva->text(), QStringLiteral("24.12.2025"));
        d.chkTulostetaan->setValue(forms::CheckBox::vbUnchecked);
        d.cmdOK->Click();
    });
    ikkuna().mnuTulostaLuettelo->choose();
    // Shows that the list really was printed. With an empty recording the check for the missing
    // date would pass for nothing.
    ASSERT_FALSE(printer::Printer().recordedText(QStringLiteral("Aalto Oy")).empty());
    EXPECT_TRUE(printer::Printer().recordedText(QStringLiteral("24.12.2025")).empty());
}

TEST_F(Tulostuspaiva, CancelledTheFileStaysAsItWas)
{
    nayta();
    avaa([](frmTulostuspaiva& d) {
        d.txtTulostuspaiva->setText(QStringLiteral("1.1.2025"));
        d.cmdPeruuta->Click();
    });
    // Cancel must not even create the file, although a new date had been typed.
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("tulpvm.oma")));
}

} // namespace
