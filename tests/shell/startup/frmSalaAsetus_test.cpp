// "Salasanojen asetus": the main and the alternative password and the
// statistics right set through the dialog, with what it refuses and what a
// failed write leaves.

#include "shell/startup/frmSalaAsetus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/files.h"
#include "shared/errors/virheraportti.h"
#include "shell/startup/frmSalaAsetusPerus.h"
#include "shell/startup/salasanatesti.h"

using namespace kolvek;

namespace {

// Tests the full password dialog by filling it in, closing it and then looking at the password
// files and at what a new login allows. tayta registers the entries as a modal driver, so it comes
// before Show, which returns only once the dialog is gone. kirjaudu then plays the next program
// start and sets Kayttooikeus, -1 for full and 0 for reduced rights. Each test first lays down its
// files with asetaSalasanat and logs in, because the rights of the run decide whether the dialog
// may change anything.
class Salasanadialogi : public testtuki::SalasanaTesti {
protected:
    struct Syotto {
        QString vanha, uusi1, uusi2, kakkos1, kakkos2;
        int tilastot = 0;
    };
    void tayta(const Syotto& s)
    {
        // s is copied, since callers pass a temporary that is gone before Show runs the driver.
        forms::seams::setModalDriver(QStringLiteral("frmSalaAsetus"), [s](forms::Form& f) {
            auto& d = static_cast<frmSalaAsetus&>(f);
            d.txtVanha->setText(s.vanha);
            d.txtUusi1->setText(s.uusi1);
            d.txtUusi2->setText(s.uusi2);
            d.txtUusiKakkos1->setText(s.kakkos1);
            d.txtUusiKakkos2->setText(s.kakkos2);
            d.chkTilastotNakyviin->setValue(s.tilastot);
            d.cmdOK->press();
            // A refused entry leaves the dialog open; the user gives up.
            if (forms::findForm(QStringLiteral("frmSalaAsetus")))
                d.cmdPeruuta->press();
        });
    }
};

TEST_F(Salasanadialogi, InvalidEntriesLeaveTheFilesUnchanged)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("0"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    // One snapshot of the password files serves all the cases, as none of them may change a byte.
    const QByteArray ennen = tiedostot();
    struct Tapaus {
        Syotto syotto;
        QString viesti;
    };
    // Each case breaks one rule and meets those checked before it, so the message shows which
    // check refused. "Vanha" against "vanha" and "c" against "C" also show that case counts.
    const Tapaus tapaukset[] = {
        {{QStringLiteral("Vanha"), QStringLiteral("a"), QStringLiteral("a"), {}, {}},
         QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!")},
        {{QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("b"), {}, {}},
         QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!")},
        {{QStringLiteral("vanha"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("C")},
         QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.viesti.toStdString());
        tayta(t.syotto);
        forms::seams::expectMessage(t.viesti);
        forms::get<frmSalaAsetus>().Show(forms::vbModal);
        EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbExclamation);
        EXPECT_EQ(tiedostot(), ennen);
    }
}

TEST_F(Salasanadialogi, NewPasswordsHoldAtOnceAndAtTheNextStart)
{
    asetaSalasanat(QString(), QString(), QStringLiteral("1"));
    ASSERT_TRUE(kirjaudu(std::nullopt));

    // No main password yet: the old-password box is not looked at.
    EXPECT_EQ(forms::get<frmSalaAsetus>().chkTilastotNakyviin->value(), 1);
    // Without this the form loaded for the look above would be the one shown next, and not a fresh
    // one.
    forms::Unload(forms::get<frmSalaAsetus>());
    tayta({QStringLiteral("mitä tahansa"), QStringLiteral("eka"), QStringLiteral("eka"), QStringLiteral("toka"),
           QStringLiteral("toka"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    EXPECT_EQ(lueTiedosto(tiedosto(TilastoSallittuTiedosto)), QByteArray("0\r\n"));

    // The same run: the new main password is now the old one.
    tayta({QStringLiteral("eka"), QStringLiteral("uusi"), QStringLiteral("uusi"), QStringLiteral("toka"),
           QStringLiteral("toka"), 1});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);

    EXPECT_TRUE(kirjaudu(QStringLiteral("uusi")));
    EXPECT_EQ(Kayttooikeus, -1);
    // The alternative password lets the user in with reduced rights; the statistics right comes
    // from the box, set to 1 in the second round.
    EXPECT_TRUE(kirjaudu(QStringLiteral("toka")));
    EXPECT_EQ(Kayttooikeus, 0);
    EXPECT_EQ(TilastotSallittu, -1);
    // The first main password was replaced by "uusi" and must now be refused.
    forms::seams::expectMessage(Vaara);
    EXPECT_FALSE(kirjaudu(QStringLiteral("eka")));
}

TEST_F(Salasanadialogi, AnEmptyNewMainPasswordTakesThePromptAndTheAlternativeOutOfUse)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    tayta({QStringLiteral("vanha"), {}, {}, QStringLiteral("kakkonen"), QStringLiteral("kakkonen"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    // The file gets a marker for "not set" and not a blank line.
    EXPECT_EQ(lueTiedosto(tiedosto(PaaSalasanatiedosto)), QByteArray(SalasanaEiAsetettu) + "\r\n");

    // The next start asks nothing and gives full rights.
    const qsizetype kehotteita = forms::seams::modalShows().count(QStringLiteral("frmSalasana"));
    EXPECT_TRUE(kirjaudu(std::nullopt));
    EXPECT_EQ(Kayttooikeus, -1);
    EXPECT_EQ(forms::seams::modalShows().count(QStringLiteral("frmSalasana")), kehotteita);
}

TEST_F(Salasanadialogi, PasswordsCannotBeSetWithReducedRights)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"));
    // Logging in with the alternative password is what puts this run on reduced rights.
    ASSERT_TRUE(kirjaudu(QStringLiteral("kakkonen")));
    ASSERT_EQ(Kayttooikeus, 0);
    const QByteArray ennen = tiedostot();
    // Even knowing the main password does not help from inside a
    // reduced-rights run.
    tayta({QStringLiteral("vanha"), QStringLiteral("x"), QStringLiteral("x"), {}, {}, 1});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [](forms::Form& f) {
        auto& d = static_cast<frmSalaAsetusPerus&>(f);
        d.txtVanha->setText(QStringLiteral("vanha"));
        // If this were accepted, the empty password would remove the prompt altogether, so it is
        // the change that matters most to refuse.
        d.txtUusi1->setText(QString());
        d.txtUusi2->setText(QString());
        d.cmdOK->press();
    });
    forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);
    EXPECT_EQ(tiedostot(), ennen);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmSalaAsetus")), nullptr);
}

TEST_F(Salasanadialogi, FailedWriteIsReportedByEachDialogAndKeepsTheOldPassword)
{
    asetaSalasanat(QStringLiteral("vanha"), QStringLiteral("kakkonen"), QStringLiteral("0"));
    ASSERT_TRUE(kirjaudu(QStringLiteral("vanha")));
    // Read-only makes the write of the main password fail while the file can still be read for the
    // login at the end.
    vb::setReadOnly(tiedosto(PaaSalasanatiedosto), true);
    QList<Virheraportti> ilmoitetut;
    // Collects the reports of this test in a local list. The listener refers to that list, so it
    // has to be replaced before the test ends.
    se_AsetaVirheraportinKuuntelija([&](const Virheraportti& r) { ilmoitetut << r; });

    tayta({QStringLiteral("vanha"), QStringLiteral("uusi"), QStringLiteral("uusi"), QStringLiteral("kakkonen"),
           QStringLiteral("kakkonen"), 0});
    forms::get<frmSalaAsetus>().Show(forms::vbModal);
    forms::seams::setModalDriver(QStringLiteral("frmSalaAsetusPerus"), [](forms::Form& f) {
        auto& d = static_cast<frmSalaAsetusPerus&>(f);
        d.txtVanha->setText(QStringLiteral("vanha"));
        d.txtUusi1->setText(QStringLiteral("uusi"));
        d.txtUusi2->setText(QStringLiteral("uusi"));
        d.cmdOK->press();
        if (forms::findForm(QStringLiteral("frmSalaAsetusPerus")))
            d.cmdPeruuta->press();
    });
    forms::get<frmSalaAsetusPerus>().Show(forms::vbModal);

    // Sends reports to the fixture's own collection again, before ilmoitetut goes out of scope.
    se_AsetaVirheraportinKuuntelija([this](const Virheraportti& r) { raportit.lisaa(r); });
    vb::setReadOnly(tiedosto(PaaSalasanatiedosto), false);
    ASSERT_EQ(ilmoitetut.size(), 2);
    // Each dialog reports under its own call line and module, so the two failures can be told
    // apart.
    EXPECT_EQ(ilmoitetut[0].kutsurivi, 7392);
    EXPECT_EQ(ilmoitetut[0].moduuli, QStringLiteral("frmSalaAsetus"));
    EXPECT_EQ(ilmoitetut[1].kutsurivi, 7393);
    EXPECT_EQ(ilmoitetut[1].moduuli, QStringLiteral("frmSalaAsetusPerus"));
    for (const Virheraportti& r : ilmoitetut)
        EXPECT_EQ(r.numero, 75);
    EXPECT_TRUE(kirjaudu(QStringLiteral("vanha")));
    EXPECT_EQ(Kayttooikeus, -1);
}

} // namespace
