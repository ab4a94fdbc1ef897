// The as-at-a-date dialog: its texts and defaults, the date and the limits
// it checks before the view runs a statement, the focus, and the view it
// builds with the method chosen.

#include "ledger/dialogs/frmKysyAvointenPvm.h"

#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmAvoimetPerPvm.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "support/kansiot.h"

using namespace kolvek;

namespace {

// Adds one invoice of 100 to the ledger as two rows with the same Laskuntunniste, one per payment:
// 40 paid on 15.1. and 60 on 20.2. Between those days 60 is open, and after them nothing, so the
// result depends on the date asked for.
class KysyAvointenPvm : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // 100 dated 10.1., 40 paid 15.1., the rest 20.2.
        kanta.Execute(QStringLiteral(
            "INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, [Laskun pvm], "
            "[Laskutettu mk], [Avoinna mk], [Viimeisin suorituspäivä], [Suoritusta mk], [Kassa-alea mk]) "
            "VALUES ('1', '1', '4', '10', '10.1.2025', 100, 60, '15.1.2025', 40, 0)"));
        kanta.Execute(QStringLiteral(
            "INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, [Laskun pvm], "
            "[Laskutettu mk], [Avoinna mk], [Viimeisin suorituspäivä], [Suoritusta mk], [Kassa-alea mk]) "
            "VALUES ('1', '2', '3', '10', '10.1.2025', 100, 0, '20.2.2025', 60, 0)"));
        kanta.Close();
    }

    void TearDown() override
    {
        // The drivers capture locals of the tests by reference, so none may stay installed after
        // its test has ended.
        forms::seams::clearModalDriver(QStringLiteral("frmKysyAvointenPvm"));
        AvoimetTesti::TearDown();
    }

    // The dialog shown modally, `tee` run in it.
    void kysy(std::function<void(frmKysyAvointenPvm&)> tee)
    {
        // The driver must be in place before the dialog is shown. It holds its own copy of `tee`;
        // what `tee` itself captured by reference stays valid because the modal show returns
        // before the caller goes on.
        forms::seams::setModalDriver(QStringLiteral("frmKysyAvointenPvm"),
                                     [tee](forms::Form& f) { tee(static_cast<frmKysyAvointenPvm&>(f)); });
        NaytaKysyAvointenPvmNyt();
    }

    // The dialog's messages end with today's date as the example of the format. Making the
    // expected text with the same conversion keeps the tests independent of the day they are run.
    static QString tanaan() { return vb::CStr(vb::Variant::fromDate(vb::Date())); }
};

TEST_F(KysyAvointenPvm, TheDialogHasItsTextsAndProposesTheFastMethodWithTheFocusInTheDate)
{
    kysy([](frmKysyAvointenPvm& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Avoimet laskut per tietty mennyt pvm"));
        EXPECT_EQ(d.lblPvm->caption(),
                  QStringLiteral("Anna päivämäärä, jolloin vallinnutta tilannetta haluat tarkastella."));
        EXPECT_EQ(d.fraLaskutuspaiva->caption(),
                  QStringLiteral("Vapaaehtoinen lisärajaus: Laskutuspäivä on välillä"));
        EXPECT_EQ(d.lblViiva->caption(), QStringLiteral("-"));
        EXPECT_EQ(d.fraAsiakas->caption(),
                  QStringLiteral("Vapaaehtoinen lisärajaus yhteen asiakkaaseen: Asiakasnumero on"));
        EXPECT_EQ(d.fraTapa->caption(), QStringLiteral("Kumpaa laskentatapaa käytän?"));
        EXPECT_EQ(d.optVanha->caption(), QStringLiteral("vanha, hidas"));
        EXPECT_EQ(d.optUusi->caption(), QStringLiteral("uusi, nopea"));
        // Both buttons are checked, since the proposal is a pair: one on and the other off.
        EXPECT_TRUE(d.optUusi->value());
        EXPECT_FALSE(d.optVanha->value());
        EXPECT_EQ(d.lblSelitys->caption(), QStringLiteral("Näytän laskut, jotka on laskutettu annettuna päivänä tai "
                                                          "sitä ennen ja jotka olivat avoinna vielä tuona päivänä."));
        EXPECT_EQ(d.cmdOK->caption(), QStringLiteral("&OK"));
        EXPECT_EQ(d.cmdPeruuta->caption(), QStringLiteral("&Peruuta"));
        EXPECT_EQ(d.activeControl(), d.txtPvm);
        d.cmdPeruuta->Click();
        EXPECT_FALSE(d.visible());
    });
    // Cancelling has to end without the view being built, not merely hide the dialog.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
}

TEST_F(KysyAvointenPvm, ALimitThatIsNoDateKeepsTheDialogOpenWithTheFocusInItsBox)
{
    // In the first case the empty start passes as no limit, so the check goes on to the end, and
    // 31.2. is no day of any year. In the last case both are wrong and the start is the one
    // reported, so only one message is expected.
    const struct {
        const char* alku;
        const char* loppu;
        const char* viesti;
        bool alkuun;
    } tapaukset[] = {
        {"", "31.2.2001", "Syötä loppupäivä esim. muodossa ", false},
        {"1.13.2001", "", "Syötä alkupäivä esim. muodossa ", true},
        {"x", "y", "Syötä alkupäivä esim. muodossa ", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viesti);
        kysy([&](frmKysyAvointenPvm& d) {
            // The main date is valid here; otherwise its own check would stop OK before the limits
            // were looked at.
            d.txtPvm->setText(QStringLiteral("31.1.2025"));
            d.txtAlku->setText(QString::fromUtf8(t.alku));
            d.txtLoppu->setText(QString::fromUtf8(t.loppu));
            // The message is announced before the click, because it comes up while Click is still
            // running.
            forms::seams::expectMessage(QString::fromUtf8(t.viesti) + tanaan());
            d.cmdOK->Click();
            EXPECT_TRUE(d.visible());
            EXPECT_EQ(d.activeControl(), t.alkuun ? d.txtAlku : d.txtLoppu);
            // OK has left the dialog open, so it takes Cancel to end the modal show.
            d.cmdPeruuta->Click();
        });
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
    }
}

TEST_F(KysyAvointenPvm, OKBuildsTheViewWithTheTrimmedLimitsAndTheMethodChosen)
{
    // An empty start is no limit; the limits are trimmed.
    for (const bool uusi : {true, false}) {
        kysy([&](frmKysyAvointenPvm& d) {
            d.txtPvm->setText(QStringLiteral("31.1.2025"));
            // Spaces alone trim to an empty start, that is, no limit. The end trims to 10.1.2025,
            // the very day of the invoice, so the upper limit has to include its own day for the
            // invoice to be found.
            d.txtAlku->setText(QStringLiteral("  "));
            d.txtLoppu->setText(QStringLiteral(" 10.1.2025 "));
            d.txtAsno->setText(QStringLiteral(" 10"));
            // Only the old method's button is set. In the round for the fast one it is set to
            // false, which leaves the proposed choice standing.
            d.optVanha->setValue(!uusi);
            d.cmdOK->Click();
            EXPECT_FALSE(d.visible());
        });
        // The cast gives null both when no such form is loaded and when it is of another type; the
        // assertion stops the test before the pointer is used.
        auto* w = dynamic_cast<frmAvoimetPerPvm*>(forms::findForm(QStringLiteral("frmAvoimetPerPvm")));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->caption(), QStringLiteral("Avoimet laskut per 31.1.2025"));
        // At 31.1.2025 the invoice of 100 has had 40 paid, which leaves 60. The payment of 20.2.
        // is later and must not count; with it the sum would be 0.
        EXPECT_EQ(w->pnlAvoinna->caption().trimmed(), QStringLiteral("60,00"));
        // Only the fast method needs its work file.
        EXPECT_EQ(QFile::exists(tilapaisKansio() + QStringLiteral("rsapdb2.tmp")), uusi);
        // The fast method runs first and leaves this file behind. Unless it is removed, the next
        // round would find it and fail, as the old method is expected to make none.
        QFile::remove(tilapaisKansio() + QStringLiteral("rsapdb2.tmp"));
    }
}

// A date that is no date reached the view's statements and came back as
// error 3464 in the problem window: it is asked again before anything runs.
TEST_F(KysyAvointenPvm, ADateThatIsNoDateIsAskedAgainBeforeTheViewRuns)
{
    // The values fail in different ways: day and month out of range, a well-formed day that does
    // not exist, nothing, spaces only, and a word.
    for (const char* pvm : {"32.13.2026", "31.2.2025", "", "  ", "eilen"}) {
        SCOPED_TRACE(pvm);
        kysy([&](frmKysyAvointenPvm& d) {
            d.txtPvm->setText(QString::fromUtf8(pvm));
            // The start limit is wrong as well, so the message about the main date shows that this
            // date is checked first.
            d.txtAlku->setText(QStringLiteral("x"));
            forms::seams::expectMessage(QStringLiteral("Syötä päivämäärä esim. muodossa ") + tanaan());
            d.cmdOK->Click();
            EXPECT_TRUE(d.visible());
            EXPECT_EQ(d.activeControl(), d.txtPvm);
            // The text stays as it was typed, even the two spaces, so that the user can correct
            // it.
            EXPECT_EQ(d.txtPvm->text(), QString::fromUtf8(pvm));
            // The picture is taken only when a picture folder is given; an ordinary run skips it.
            if (const QString k = testtuki::kuvaKansio(QStringLiteral("avoimetperpvm")); !k.isEmpty())
                forms::seams::screenshot(&d, k + QStringLiteral("frmKysyAvointenPvm.png"));
            d.cmdPeruuta->Click();
        });
        // An error inside the view would have left a report here. With no report and no view, the
        // date was stopped in the dialog itself.
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAvoimetPerPvm")), nullptr);
        EXPECT_FALSE(QFile::exists(tilapaisKansio() + QStringLiteral("rsapdb.tmp")));
    }
}

} // namespace
