// The about box with its remote-support button, and the update notice as
// the problem window opens it and as the update notice itself.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/environment.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/ohjelmatila.h"
#include "shell/about/etatuki.h"
#include "shell/about/frmTietoja.h"
#include "shell/startup/frmPulma.h"
#include "support/kansiot.h"
#include "support/ohjelmatesti.h"

#include <QPointer>

using namespace kolvek;

namespace {

// Plays the user on the about box, the splash window and the update notice, and checks captions,
// message boxes, opened addresses and requests to end the program. A modal driver works a form
// while its modal show is running, so it is set before the call that shows the form; expected
// messages are likewise queued before the press that brings them up. The addresses come from the
// program's settings file, which the fixture writes. The update notice is opened in two ways, from
// the problem window and by itself, and its No button acts differently in the two.
const QString Lopetusviesti = QStringLiteral(
    "Tämän version käyttäminen vaatii, että 6-versio on asennettu koneelle."
    "Voit tehdä asennuksen ohjelman tukisivulta tai cd-levyltä (painikeesta [päivitys 6-versioon])."
    "Voit myös kopioida ohjelman aikaisemman version vanhalta cd-levyltä.\n\nOhjelma lopetetaan.");

class Tietoja : public testtuki::OhjelmaTesti {
protected:
    // Writes one key into the program's settings file, with no section given. A form that is
    // already loaded sees the new value, since the tests set the address between two presses on
    // the same form.
    void asetaOsoite(const char* avain, const QString& osoite)
    {
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, avain, osoite);
    }
    // Joins each start into "kind|target", for example "url|" and the address, so that one
    // comparison checks how many starts there were, their order, their kind and their target.
    QStringList avatut() const
    {
        QStringList out;
        for (const forms::seams::Started& s : forms::seams::started())
            out << s.kind + u'|' + s.target;
        return out;
    }
    // With no picture folder given the picture goes to the temporary folder, so the form is drawn
    // in every run and a failed picture fails the test. The assertion returns from this helper
    // alone; the calling test goes on.
    void kuva(QWidget* w, const QString& nimi)
    {
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("laskin"));
        ASSERT_TRUE(forms::seams::screenshot(w, (kansio.isEmpty() ? tilapaisKansio() : kansio) + nimi));
    }
};

TEST_F(Tietoja, TheAboutBoxShowsTheVersionDateSetAtLoadAndHidesOnClose)
{
    // An empty version date is a case of its own: the label then shows the bare prefix
    // "Versiopvm:".
    const struct {
        QString paiva;
        QString odotettu;
    } tapaukset[] = {{"7.11.2007", "Versiopvm:7.11.2007"}, {"", "Versiopvm:"}};
    for (const auto& t : tapaukset) {
        VersioPaiva = t.paiva;
        QStringList nahty;
        // Runs inside se_NaytaTietoja below, so the references to nahty and t are still alive when
        // it is called.
        forms::seams::setModalDriver(QStringLiteral("frmTietoja"), [&](forms::Form& lomake) {
            auto& f = static_cast<frmTietoja&>(lomake);
            nahty << f.caption() << f.Label1->caption() << f.Label2->caption() << f.Label4->caption()
                  << f.lblVersioPvm->caption() << f.cmdEtatuki->caption() << f.cmdOK->caption();
            // Both rounds would write the same picture name; the round without a date is left out
            // so that the dated box stays in the picture.
            if (!t.paiva.isEmpty())
                kuva(&f, QStringLiteral("frmTietoja.png"));
            f.cmdOK->press();
        });
        se_NaytaTietoja();
        EXPECT_EQ(nahty, (QStringList{"Tietoja Kolvek Laskutuksesta", "KOLVEK LASKUTUS", "Windows-ympäristöön",
                                      "Versio 6.0", t.odotettu, "&etäKolvek", "&Sulje"}));
        // OK hides the box and leaves it loaded, so the same form with its old captions is fetched
        // here.
        auto& f = forms::get<frmTietoja>();
        EXPECT_TRUE(f.isLoaded());
        EXPECT_FALSE(f.visible());
        // Hidden, it keeps what its load set; the next load sets it anew.
        VersioPaiva = QStringLiteral("1.1.2030");
        // This driver just closes the box. The caption is read from the hidden form afterwards.
        forms::seams::setModalDriver(QStringLiteral("frmTietoja"),
                                     [](forms::Form& lomake) { static_cast<frmTietoja&>(lomake).cmdOK->press(); });
        se_NaytaTietoja();
        // In the first round VersioPaiva is now 1.1.2030, yet the label still reads
        // "Versiopvm:7.11.2007".
        EXPECT_EQ(forms::get<frmTietoja>().lblVersioPvm->caption(), t.odotettu);
        // Without the unload the second round would find the form still loaded and show the first
        // round's date.
        forms::Unload(forms::get<frmTietoja>());
    }
}

TEST_F(Tietoja, RemoteSupportOpensTheSetAddressAndOtherwiseSaysItIsNotSet)
{
    auto& f = forms::get<frmTietoja>();
    // No address has been written yet. The text expected here is a part of the prompt, which also
    // names the settings file, as checked below.
    forms::seams::expectMessage(QStringLiteral("Etätuen osoitetta ei ole asetettu, joten sivua ei voi avata."));
    f.cmdEtatuki->press();
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Etätuki"));
    EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.contains(OhjelmanAsetustiedosto()));

    // The form is not loaded again: the address is looked up at the press.
    asetaOsoite(AsetusEtatukisivu, QStringLiteral("https://tuki.esimerkki.fi/etatuki.html"));
    f.cmdEtatuki->press();
    EXPECT_EQ(avatut(), QStringList{"url|https://tuki.esimerkki.fi/etatuki.html"});

    // A page nothing opens leaves the address for the user.
    forms::seams::setStartResult(31);
    forms::seams::expectMessage(QStringLiteral("Avaa selainohjelmaasi sivu \nhttps://tuki.esimerkki.fi/etatuki.html"));
    // Called without the button: telling the address when the start fails belongs to the function,
    // not to the form.
    KaynnistaEtatuki();
}

TEST_F(Tietoja, TheUpdateNoticeFromTheProblemWindowClosesOnNoAndTheProgramGoesOn)
{
    auto& pulma = forms::get<frmPulma>();
    QStringList nahty;
    // The problem window's button shows the notice modally, so the driver has to be in place
    // before cmdAsenna6 is pressed.
    forms::seams::setModalDriver(QStringLiteral("frm6eiEnsiasennettu"), [&](forms::Form& lomake) {
        auto& f = static_cast<frm6eiEnsiasennettu&>(lomake);
        // The labels are taken as index 1 and then 0, and the expected list below follows that
        // order.
        nahty << f.caption() << f.Label1[1]->caption() << f.Label1[0]->caption();
        f.cmdEi->press();
    });
    pulma.cmdAsenna6->press();
    EXPECT_EQ(nahty, (QStringList{"6-VERSION PÄIVITYSPAKETIN ASENTAMINEN",
                                  "Pulmasi saattaa ratketa, kun koneelle tehdään ns. päivitysasennus 6-versioon",
                                  "Ladataanko 6-version päivitysasennuspaketti netistä?"}));
    // No unloads the notice here, unlike the about box, which is hidden and stays loaded.
    EXPECT_EQ(forms::findForm(QStringLiteral("frm6eiEnsiasennettu")), nullptr);
    // Opened from the problem window, No neither ends the program nor shows a box; the next test
    // has the opposite case.
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Tietoja, AsTheUpdateNoticeNoEndsTheProgramAfterSayingSo)
{
    // Set before the form is fetched, because its caption carries the date after the program's
    // name.
    VersioPaiva = QStringLiteral("7.11.2007");
    // Fetched directly, without the problem window, the form acts as the update notice, where No
    // ends the program.
    auto& f = forms::get<frm6eiEnsiasennettu>();
    EXPECT_EQ(f.caption(), QStringLiteral("PÄIVITYS 6-VERSIOON TARPEEN  (") + vb::exeName() + QStringLiteral("  7.11.2007)"));
    // Just the fixed beginnings are compared; the error number and text that follow them are left
    // open.
    EXPECT_TRUE(f.lblVirhenumero->caption().startsWith(QStringLiteral("(Virhe ")));
    EXPECT_TRUE(f.lblVirheteksti->caption().startsWith(QStringLiteral("(Virhe: ")));
    QStringList rivit;
    for (forms::Label* l : f.Label1)
        rivit << l->caption();
    EXPECT_EQ(rivit.size(), 5);
    EXPECT_EQ(rivit[3], QStringLiteral("Tämä on Kolvek ohjelman 6-versio"));
    kuva(&f, QStringLiteral("frm6eiEnsiasennettu.png"));

    // No to the download leaves the notice open.
    forms::seams::expectMessage(QStringLiteral("Lataan 6-version päivitysasennuspaketin netistä."), forms::vbNo);
    f.cmdKylla->press();
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Ladataan netistä"));
    EXPECT_FALSE(forms::seams::endRequested());
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_TRUE(f.isLoaded());

    forms::seams::expectMessage(Lopetusviesti);
    f.cmdEi->press();
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Ohjelma lopetetaan"));
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbOKOnly);
    // Ending is recorded as a request, so the test itself runs on and can check it.
    EXPECT_TRUE(forms::seams::endRequested());
}

TEST_F(Tietoja, YesToTheDownloadOpensTheSetPackageAddressOrSaysItIsNotSet)
{
    auto& f = forms::get<frm6eiEnsiasennettu>();
    // Both boxes come up within the one press, the question first and then the missing address, so
    // both are queued beforehand.
    forms::seams::expectMessage(QStringLiteral("Lataan 6-version päivitysasennuspaketin netistä."), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Päivityspaketin osoitetta ei ole asetettu"));
    f.cmdKylla->press();
    EXPECT_TRUE(forms::seams::started().isEmpty());
    // Yes without an address opens nothing and leaves the program running; with the address set,
    // the same press opens the page and asks for the end.
    EXPECT_FALSE(forms::seams::endRequested());

    asetaOsoite(AsetusPaivityspaketti, QStringLiteral("https://tuki.esimerkki.fi/paivitys6.html"));
    forms::seams::expectMessage(QStringLiteral("Lataan 6-version päivitysasennuspaketin netistä."), forms::vbYes);
    f.cmdKylla->press();
    EXPECT_EQ(avatut(), QStringList{"url|https://tuki.esimerkki.fi/paivitys6.html"});
    EXPECT_TRUE(forms::seams::endRequested());
}

TEST_F(Tietoja, TheSplashWindowShowsTheProductName)
{
    // Fetching the form loads it without showing it, so the caption can be read while the window
    // stays hidden.
    auto& f = forms::get<frmAloitus>();
    EXPECT_EQ(f.Label1->caption(), QStringLiteral("KOLVEK LASKUTUS"));
    EXPECT_FALSE(f.visible());
}

} // namespace
