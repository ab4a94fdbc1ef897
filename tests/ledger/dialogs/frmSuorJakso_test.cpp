// The payments-by-period dialog: the previous calendar month on every load,
// the date check, hiding on OK and Peruuta, and suorjaks.oma shared with the
// payments-by-account dialog.

#include "ledger/dialogs/frmSuorJakso.h"

#include "invoicing/database/laskutuskanta.h"
#include "ledger/views/frmSuoritukset.h"
#include "platform/forms/seams.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/database/tietokannat.h"
#include "shared/settings/asetustiedostot.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/ohjelmatesti.h"

using namespace kolvek;

namespace {

// With KOLVEK_KUVAT=<folder> the dialog is kept there as a picture.
void kuva(QWidget* w, const char* nimi)
{
    // An unset variable reads as empty, and then no picture is taken.
    const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_KUVAT"));
    if (!kansio.isEmpty())
        forms::seams::screenshot(w, kansio + u'/' + QString::fromLatin1(nimi) + QStringLiteral(".png"));
}

// Gives the dialog a company folder with one database used both as the ledger and for invoicing,
// and fixes the clock at noon on 15.3.2025. The proposed period is then 1.2. - 28.2.2025 unless a
// test sets another day.
class SuorJakso : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        TilapaisKansio = tilapaisKansio();
        ReskontraTietokanta = LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2025.zeb");
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its database.
        ASSERT_TRUE(LuoSaveTietokantaNyt(ReskontraTietokanta));
        // A date is a count of days with the time as its fraction, so 0.5 is noon. The time must
        // not show in the proposed dates.
        vb::setNow(vb::DateSerial(2025, 3, 15) + 0.5);
    }
    void TearDown() override
    {
        vb::resetClock();
        OhjelmaTesti::TearDown();
    }

    QString tiedosto() const { return yritysKansio() + QStringLiteral("suorjaks.oma"); }
};

TEST_F(SuorJakso, EveryLoadProposesThePreviousCalendarMonth)
{
    // 31.5. is the case where merely lowering the month would give 31.4., a day that does not
    // exist; the period has to end on 30.4.
    const struct {
        int vuosi, kuu, paiva;
        const char* alku;
        const char* loppu;
    } tapaukset[] = {
        {2025, 3, 15, "1.2.2025", "28.2.2025"},
        {2024, 3, 15, "1.2.2024", "29.2.2024"},
        {2025, 1, 10, "1.12.2024", "31.12.2024"},
        {2025, 5, 31, "1.4.2025", "30.4.2025"},
    };
    // Old dates are put in the file to show that a load does not take them up. They are written
    // once, since unloading saves the dialog's own dates over them.
    se_IniKirjoita(tiedosto(), QString(), QStringLiteral("txtAlku"), QStringLiteral("1.1.1999"));
    se_IniKirjoita(tiedosto(), QString(), QStringLiteral("txtLoppu"), QStringLiteral("31.1.1999"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.alku);
        vb::setNow(vb::DateSerial(t.vuosi, t.kuu, t.paiva) + 0.25);
        frmSuorJakso& d = forms::get<frmSuorJakso>();
        EXPECT_EQ(d.caption(), QStringLiteral("Suoritukset jaksolta"));
        EXPECT_EQ(d.txtAlku->text(), QString::fromLatin1(t.alku));
        EXPECT_EQ(d.txtLoppu->text(), QString::fromLatin1(t.loppu));
        // The next round must load the form anew, as the period is proposed only at loading.
        forms::Unload(d);
    }
}

TEST_F(SuorJakso, OkNeedsTwoDatesThenHidesAndShowsThePaymentsOfThePeriod)
{
    forms::get<frmMDI>().Show();
    int kerta = 0;
    // One driver answers both showings and tells them apart by `kerta`: the first corrects a wrong
    // date and accepts, the second cancels.
    forms::seams::setModalDriver(QStringLiteral("frmSuorJakso"), [&](forms::Form& f) {
        auto& d = static_cast<frmSuorJakso&>(f);
        if (++kerta == 1) {
            kuva(&d, "frmSuorJakso");
            d.txtLoppu->setText(QStringLiteral("31.2.2025"));
            forms::seams::expectMessage(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
            d.cmdOK->Click();
            EXPECT_TRUE(d.visible());
            EXPECT_EQ(d.activeControl(), d.txtLoppu);
            EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoritukset")), nullptr);
            // The 27th differs from the proposed 28.2.2025, so the window's caption later shows
            // that the typed date was used.
            d.txtLoppu->setText(QStringLiteral("27.2.2025"));
            d.cmdOK->Click();
            return;
        }
        // Loaded once a run: what was typed last is still there.
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.2.2025"));
        EXPECT_EQ(d.txtLoppu->text(), QStringLiteral("27.2.2025"));
        d.cmdPeruuta->Click();
    });
    NaytaSuorJaksoNyt();
    // An expected message that never came would still be waiting here.
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // The form is looked up, not fetched, since fetching could load a new one. It has to be hidden
    // but still loaded.
    forms::Form* d = forms::findForm(QStringLiteral("frmSuorJakso"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->visible());
    forms::Form* ikkuna = forms::findForm(QStringLiteral("frmSuoritukset"));
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_TRUE(ikkuna->visible());
    EXPECT_EQ(ikkuna->caption(), QStringLiteral("Suoritukset 1.2.2025 - 27.2.2025"));

    // Peruuta hides and builds nothing.
    NaytaSuorJaksoNyt();
    EXPECT_EQ(kerta, 2);
    EXPECT_FALSE(forms::findForm(QStringLiteral("frmSuorJakso"))->visible());
    // The same window as before: cancelling neither replaced it nor closed it.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSuoritukset")), ikkuna);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(SuorJakso, UnloadSavesTheDatesAndKeepsTheAccountOfThePaymentsByAccountDialog)
{
    // The account belongs to the other dialog, which shares this file. It is written before the
    // load, so the test covers both loading and saving around a key this dialog does not own.
    se_IniKirjoita(tiedosto(), QString(), QStringLiteral("txtKpTili"), QStringLiteral("1910"));
    frmSuorJakso& d = forms::get<frmSuorJakso>();
    d.txtAlku->setText(QStringLiteral("3.2.2025"));
    forms::Unload(d);
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("txtAlku")), QStringLiteral("3.2.2025"));
    // Only the start was typed over; the end is saved as it was proposed, so unloading writes both
    // dates, changed or not.
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("txtLoppu")), QStringLiteral("28.2.2025"));
    EXPECT_EQ(fe_LueIniHiljaa(tiedosto(), QString(), QStringLiteral("txtKpTili")), QStringLiteral("1910"));
}

} // namespace
