// Form lifetime: loading on first use, modal shows that return after the
// form hides, unloading with QueryUnload and Unload, the loaded-forms list.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/runtime/error.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Shared log that the forms below append to as they are built and as their events run. Tests
// compare it whole, so an extra, missing or misplaced event fails them just as a wrong one does.
QStringList g_loki;

// A dialog with a default and a cancel button that both hide the form instead of unloading it, so
// a caller can still read its fields after a modal show returns.
class frmKysely : public forms::Form {
public:
    forms::TextBox* txtNimi;
    forms::CheckBox* chkMuista;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    // Set by the buttons: 0 after OK, -1 after cancel. A caller that stores another number first
    // can tell that a handler really ran.
    int Peruttu = 0;
    int kieltoTila = 0; // 1: QueryUnload refuses, 2: Unload refuses

    frmKysely() : Form(QStringLiteral("frmKysely"))
    {
        // Logged from the constructor so a test can tell a newly built form from one that was only
        // shown again.
        g_loki << QStringLiteral("luotu");
        txtNimi = new forms::TextBox(this, QStringLiteral("txtNimi"));
        chkMuista = new forms::CheckBox(this, QStringLiteral("chkMuista"));
        cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
        cmdOK->setCaption(QStringLiteral("&OK"));
        cmdOK->setDefault(true);
        cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
        cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
        cmdPeruuta->setCancel(true);
        cmdOK->Click.connect(this, &frmKysely::cmdOK_Click);
        cmdPeruuta->Click.connect(this, &frmKysely::cmdPeruuta_Click);
    }

private:
    void Form_Load() override
    {
        g_loki << QStringLiteral("Load");
        // Runs once per load, so text typed later survives hiding and showing, while a form loaded
        // anew starts from this value.
        txtNimi->setText(QStringLiteral("oletus"));
    }
    void Form_Activate() override { g_loki << QStringLiteral("Activate"); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        g_loki << QStringLiteral("QueryUnload %1").arg(mode);
        // The comparison becomes 1 or 0. With kieltoTila 2 this step lets the unload pass, and the
        // refusal comes from Form_Unload instead.
        cancel = kieltoTila == 1;
    }
    void Form_Unload(int& cancel) override
    {
        g_loki << QStringLiteral("Unload");
        cancel = kieltoTila == 2;
    }
    void cmdOK_Click()
    {
        Peruttu = 0;
        setTag(QStringLiteral("tallenna"));
        Hide();
    }
    void cmdPeruuta_Click()
    {
        Peruttu = -1;
        Hide();
    }
};

class frmToinen : public forms::Form {
public:
    frmToinen() : Form(QStringLiteral("frmToinen")) {}

private:
    void Form_Load() override { g_loki << QStringLiteral("frmToinen Load"); }
    void Form_Unload(int&) override { g_loki << QStringLiteral("frmToinen Unload"); }
};

// A writer dialog: does its work in OK and unloads itself.
class frmKirjoitin : public forms::Form {
public:
    forms::CommandButton* cmdOK;
    frmKirjoitin() : Form(QStringLiteral("frmKirjoitin"))
    {
        cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
        cmdOK->Click += [this] {
            g_loki << QStringLiteral("kirjoitettu");
            // The form unloads itself inside its own button's click, while the modal show that led
            // here is still running.
            forms::Unload(this);
        };
    }
};

class Elinkaari : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        // The log is global and outlives each test, so lines left by an earlier one would break
        // the exact comparisons.
        g_loki.clear();
    }
};

TEST_F(Elinkaari, EnsimmainenKayttoLataaKerranJaUnloadinJalkeenUudelleen)
{
    frmKysely& f = forms::get<frmKysely>();
    EXPECT_EQ(g_loki, QStringList({"luotu", "Load"}));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(&forms::get<frmKysely>(), &f);
    EXPECT_EQ(f.txtNimi->text(), "oletus");

    forms::get<frmToinen>();
    // The list keeps the order of loading: f was loaded before frmToinen.
    EXPECT_EQ(forms::loadedForms(), (QList<forms::Form*>{&f, &forms::get<frmToinen>()}));
    // The lookup by name ignores case.
    EXPECT_EQ(forms::findForm("FRMTOINEN"), &forms::get<frmToinen>());

    g_loki.clear();
    EXPECT_TRUE(forms::Unload(f));
    // Unloading from code passes mode 1, whereas the close box passes 0.
    EXPECT_EQ(g_loki, QStringList({"QueryUnload 1", "Unload"}));
    EXPECT_EQ(forms::loadedForms().size(), 1);

    g_loki.clear();
    // After the unload f must not be used any more. The "luotu" line below shows that a new object
    // was built, not the old one loaded again.
    frmKysely& uusi = forms::get<frmKysely>();
    EXPECT_EQ(g_loki, QStringList({"luotu", "Load"}));
    EXPECT_TRUE(uusi.isLoaded());
}

TEST_F(Elinkaari, QueryUnloadJaUnloadVoivatKieltaa)
{
    for (int tila : {1, 2}) {
        SCOPED_TRACE(tila);
        frmKysely& f = forms::get<frmKysely>();
        f.kieltoTila = tila;
        f.Show();
        g_loki.clear();
        // The close box asks with mode 0 and stays open when refused.
        f.close();
        // Only the first entry is compared, because with kieltoTila 2 the query passes and an
        // "Unload" line follows it.
        EXPECT_EQ(g_loki.first(), "QueryUnload 0");
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.visible());
        EXPECT_FALSE(forms::Unload(f));
        EXPECT_TRUE(f.isLoaded());
        // Lifting the refusal lets the form go, so the next round begins with a fresh instance.
        f.kieltoTila = 0;
        EXPECT_TRUE(forms::Unload(f));
        EXPECT_FALSE(f.visible());
    }
}

TEST_F(Elinkaari, UnloadAllPurkaaViimeisestaEnsimmaiseen)
{
    forms::get<frmToinen>();
    forms::get<frmKysely>();
    g_loki.clear();
    EXPECT_TRUE(forms::unloadAll());
    // frmKysely was loaded last and so goes first. frmToinen does not override Form_QueryUnload
    // and logs only its Unload.
    EXPECT_EQ(g_loki, QStringList({"QueryUnload 1", "Unload", "frmToinen Unload"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());

    // A form that refuses stops the walk; those before it stay loaded.
    forms::get<frmToinen>();
    // Being the last loaded, this form is asked first, and its refusal leaves both forms in the
    // list.
    forms::get<frmKysely>().kieltoTila = 1;
    EXPECT_FALSE(forms::unloadAll());
    EXPECT_EQ(forms::loadedForms().size(), 2);
}

TEST_F(Elinkaari, ModaaliNayttoPalaaPiilotuksenJalkeenJaKontrollitLuettavissa)
{
    bool silmukassa = false;
    // The driver plays the user while the form is shown modally, so it has to be registered before
    // Show.
    forms::seams::setModalDriver("frmKysely", [&](forms::Form& lomake) {
        auto& f = static_cast<frmKysely&>(lomake);
        // Read inside the driver, because both are false again once Show has returned.
        silmukassa = f.isModal() && f.visible();
        f.txtNimi->setText(QStringLiteral("Äänekosken Kone Oy"));
        f.chkMuista->setValue(1);
        f.cmdOK->press();
    });
    frmKysely& f = forms::get<frmKysely>();
    // Neither handler writes 99, so the 0 checked below can only come from the OK click.
    f.Peruttu = 99;
    f.Show(forms::vbModal);

    EXPECT_TRUE(silmukassa);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(f.isModal());
    EXPECT_EQ(f.Peruttu, 0);
    EXPECT_EQ(f.tag(), "tallenna");
    EXPECT_EQ(f.txtNimi->text(), "Äänekosken Kone Oy");
    EXPECT_EQ(f.chkMuista->value(), 1);
    EXPECT_EQ(forms::seams::modalShows(), QStringList({"frmKysely"}));

    // Shown again: Activate again, the values still there.
    g_loki.clear();
    forms::seams::setModalDriver("frmKysely", [](forms::Form& lomake) {
        static_cast<frmKysely&>(lomake).cmdPeruuta->press();
    });
    f.Show(forms::vbModal);
    // No "luotu" or "Load" here: hiding kept the form loaded, which is why the name typed in the
    // first show is still there.
    EXPECT_EQ(g_loki, QStringList({"Activate"}));
    EXPECT_EQ(f.Peruttu, -1);
    EXPECT_EQ(f.txtNimi->text(), "Äänekosken Kone Oy");
}

TEST_F(Elinkaari, ModaaliSilmukkaIlmanSaumojaOdottaaPiilotusta)
{
    forms::seams::enable(false);
    frmKysely& f = forms::get<frmKysely>();
    bool naytetty = false;
    // Queued before Show, which blocks until the form hides. The timer fires once the modal loop
    // runs, and with f as its context it is dropped if the form is destroyed first.
    QTimer::singleShot(0, &f, [&] {
        naytetty = f.visible() && f.isModal();
        f.txtNimi->setText(QStringLiteral("kirjoitettu"));
        f.cmdOK->press();
    });
    f.Show(forms::vbModal);
    // Put back before the checks, so a failing one cannot leave the seams off.
    forms::seams::enable(true);
    EXPECT_TRUE(naytetty);
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.txtNimi->text(), "kirjoitettu");
    EXPECT_EQ(f.Peruttu, 0);
}

TEST_F(Elinkaari, ModaaliLomakeJokaPurkaaItsensa)
{
    forms::seams::setModalDriver("frmKirjoitin", [](forms::Form& lomake) {
        static_cast<frmKirjoitin&>(lomake).cmdOK->press();
    });
    // A QPointer, because the form is deleted during the test and the pointer then turns null
    // instead of dangling.
    QPointer<frmKirjoitin> f = &forms::get<frmKirjoitin>();
    f->Show(forms::vbModal);
    EXPECT_EQ(g_loki, QStringList({"kirjoitettu"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    // The form leaves the loaded list at once, but its object is deleted later. Delivering the
    // deferred deletes here makes that happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(Elinkaari, OdottamatonModaaliLomakeJaLiianAikainenPaluuOvatVirheita)
{
    QStringList* virheet = keraaVirheet();
    frmKysely& f = forms::get<frmKysely>();
    f.setCaption(QStringLiteral("Kysely"));
    // No driver is registered for this form, so the show is reported as an error and returns with
    // the form hidden instead of waiting for a user.
    f.Show(forms::vbModal);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("frmKysely")) << virheet->first().toStdString();
    EXPECT_FALSE(f.visible());

    // A driver that leaves the form open.
    virheet->clear();
    forms::seams::setModalDriver("frmKysely", [](forms::Form&) {});
    f.Show(forms::vbModal);
    ASSERT_EQ(virheet->size(), 1);
    EXPECT_TRUE(virheet->first().contains("näkyviin"));
    EXPECT_FALSE(f.visible());
}

TEST_F(Elinkaari, NakyvaaLomakettaEiVoiNayttaaModaalisti)
{
    frmKysely& f = forms::get<frmKysely>();
    f.Show();
    EXPECT_TRUE(f.visible());
    try {
        f.Show(forms::vbModal);
        // Reached only if Show does not throw; without it a missing error would pass unnoticed.
        FAIL() << "ei virhettä";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 400);
    }
}

TEST_F(Elinkaari, ToinenIlmentymaOnOmaLomakkeensa)
{
    frmToinen& oletus = forms::get<frmToinen>();
    frmToinen* toinen = forms::newInstance<frmToinen>();
    EXPECT_NE(toinen, &oletus);
    EXPECT_EQ(forms::loadedForms().size(), 2);
    // The second instance does not replace the default one that get returns.
    EXPECT_EQ(&forms::get<frmToinen>(), &oletus);
    forms::Unload(toinen);
    EXPECT_EQ(forms::loadedForms(), QList<forms::Form*>{&oletus});
}

class frmKoko : public forms::Form {
public:
    // The size is set before the form loads, so the first Resize already reports 6000x3000.
    frmKoko() : Form(QStringLiteral("frmKoko")) { setClientSize(6000, 3000); }

private:
    void Form_Load() override { g_loki << QStringLiteral("Load"); }
    void Form_Resize() override { g_loki << QStringLiteral("Resize %1x%2").arg(scaleWidth()).arg(scaleHeight()); }
    void Form_Activate() override { g_loki << QStringLiteral("Activate"); }
    void Form_Deactivate() override { g_loki << QStringLiteral("Deactivate"); }
};

TEST_F(Elinkaari, LatausKokoJaAktivointiNaytettaessa)
{
    frmKoko& f = forms::get<frmKoko>();
    f.Show();
    EXPECT_EQ(g_loki, QStringList({"Load", "Resize 6000x3000", "Activate"}));
    EXPECT_EQ(forms::activeForm(), &f);
    g_loki.clear();
    f.setClientSize(7500, 3000);
    // Only Resize is logged: a size change on a visible form does not activate it again.
    EXPECT_EQ(g_loki, QStringList({"Resize 7500x3000"}));

    // Another form taking over deactivates this one; showing it again
    // activates it again.
    g_loki.clear();
    forms::get<frmToinen>().Show();
    f.Show();
    // frmToinen logs its Load but has no activation handlers, so the other two lines are both from
    // f. Its size did not change, so no Resize comes with the second show.
    EXPECT_EQ(g_loki, QStringList({"frmToinen Load", "Deactivate", "Activate"}));
}

} // namespace
