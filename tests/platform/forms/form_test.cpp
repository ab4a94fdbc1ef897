// Form lifetime: loading on first use, modal shows that return after the
// form hides, unloading with QueryUnload and Unload, the loaded-forms list.
//
// Enter and Esc belong to the window they are typed in: a message box, an
// input box or a file dialog over a form answers them itself, and a form's
// default and cancel buttons act only on keys typed in that form (a modal
// form over another, or a child inside the MDI main window). The boxes here
// are real ones with the seams off, answered by keys sent once they show.

#include "lomaketesti.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "support/kansiot.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

QStringList g_loki;

class frmKysely : public forms::Form {
public:
    forms::TextBox* txtNimi;
    forms::CheckBox* chkMuista;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    int Peruttu = 0;
    int kieltoTila = 0; // 1: QueryUnload refuses, 2: Unload refuses

    frmKysely() : Form(QStringLiteral("frmKysely"))
    {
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
        txtNimi->setText(QStringLiteral("oletus"));
    }
    void Form_Activate() override { g_loki << QStringLiteral("Activate"); }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        g_loki << QStringLiteral("QueryUnload %1").arg(mode);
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
            forms::Unload(this);
        };
    }
};

class LomakkeenElinkaari : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        g_loki.clear();
    }
};

TEST_F(LomakkeenElinkaari, FirstUseLoadsOnceAndAgainAfterUnload)
{
    frmKysely& f = forms::get<frmKysely>();
    EXPECT_EQ(g_loki, QStringList({"luotu", "Load"}));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(&forms::get<frmKysely>(), &f);
    EXPECT_EQ(f.txtNimi->text(), "oletus");

    forms::get<frmToinen>();
    EXPECT_EQ(forms::loadedForms(), (QList<forms::Form*>{&f, &forms::get<frmToinen>()}));
    EXPECT_EQ(forms::findForm("FRMTOINEN"), &forms::get<frmToinen>());

    g_loki.clear();
    EXPECT_TRUE(forms::Unload(f));
    EXPECT_EQ(g_loki, QStringList({"QueryUnload 1", "Unload"}));
    EXPECT_EQ(forms::loadedForms().size(), 1);

    g_loki.clear();
    frmKysely& uusi = forms::get<frmKysely>();
    EXPECT_EQ(g_loki, QStringList({"luotu", "Load"}));
    EXPECT_TRUE(uusi.isLoaded());
}

TEST_F(LomakkeenElinkaari, QueryUnloadOrUnloadCanRefuseToUnload)
{
    for (int tila : {1, 2}) {
        SCOPED_TRACE(tila);
        frmKysely& f = forms::get<frmKysely>();
        f.kieltoTila = tila;
        f.Show();
        g_loki.clear();
        // The close box asks with mode 0 and stays open when refused.
        f.close();
        EXPECT_EQ(g_loki.first(), "QueryUnload 0");
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.visible());
        EXPECT_FALSE(forms::Unload(f));
        EXPECT_TRUE(f.isLoaded());
        f.kieltoTila = 0;
        EXPECT_TRUE(forms::Unload(f));
        EXPECT_FALSE(f.visible());
    }
}

TEST_F(LomakkeenElinkaari, UnloadAllUnloadsFromTheLastToTheFirstAndStopsAtARefusal)
{
    forms::get<frmToinen>();
    forms::get<frmKysely>();
    g_loki.clear();
    EXPECT_TRUE(forms::unloadAll());
    EXPECT_EQ(g_loki, QStringList({"QueryUnload 1", "Unload", "frmToinen Unload"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());

    // A form that refuses stops the walk; those before it stay loaded.
    forms::get<frmToinen>();
    forms::get<frmKysely>().kieltoTila = 1;
    EXPECT_FALSE(forms::unloadAll());
    EXPECT_EQ(forms::loadedForms().size(), 2);
}

TEST_F(LomakkeenElinkaari, ModalShowReturnsAfterHideWithControlsReadable)
{
    bool silmukassa = false;
    forms::seams::setModalDriver("frmKysely", [&](forms::Form& lomake) {
        auto& f = static_cast<frmKysely&>(lomake);
        silmukassa = f.isModal() && f.visible();
        f.txtNimi->setText(QStringLiteral("Äänekosken Kone Oy"));
        f.chkMuista->setValue(1);
        f.cmdOK->press();
    });
    frmKysely& f = forms::get<frmKysely>();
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
    EXPECT_EQ(g_loki, QStringList({"Activate"}));
    EXPECT_EQ(f.Peruttu, -1);
    EXPECT_EQ(f.txtNimi->text(), "Äänekosken Kone Oy");
}

TEST_F(LomakkeenElinkaari, ModalLoopWithoutSeamsWaitsUntilTheFormHides)
{
    forms::seams::enable(false);
    frmKysely& f = forms::get<frmKysely>();
    bool naytetty = false;
    QTimer::singleShot(0, &f, [&] {
        naytetty = f.visible() && f.isModal();
        f.txtNimi->setText(QStringLiteral("kirjoitettu"));
        f.cmdOK->press();
    });
    f.Show(forms::vbModal);
    forms::seams::enable(true);
    EXPECT_TRUE(naytetty);
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.txtNimi->text(), "kirjoitettu");
    EXPECT_EQ(f.Peruttu, 0);
}

TEST_F(LomakkeenElinkaari, AModalFormMayUnloadItself)
{
    forms::seams::setModalDriver("frmKirjoitin", [](forms::Form& lomake) {
        static_cast<frmKirjoitin&>(lomake).cmdOK->press();
    });
    QPointer<frmKirjoitin> f = &forms::get<frmKirjoitin>();
    f->Show(forms::vbModal);
    EXPECT_EQ(g_loki, QStringList({"kirjoitettu"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(LomakkeenElinkaari, AnUnexpectedModalFormOrADriverLeavingItOpenIsAFailure)
{
    QStringList* virheet = keraaVirheet();
    frmKysely& f = forms::get<frmKysely>();
    f.setCaption(QStringLiteral("Kysely"));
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

TEST_F(LomakkeenElinkaari, AVisibleFormCannotBeShownModally)
{
    frmKysely& f = forms::get<frmKysely>();
    f.Show();
    EXPECT_TRUE(f.visible());
    try {
        f.Show(forms::vbModal);
        FAIL() << "ei virhettä";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 400);
    }
}

TEST_F(LomakkeenElinkaari, ASecondInstanceIsAFormOfItsOwn)
{
    frmToinen& oletus = forms::get<frmToinen>();
    frmToinen* toinen = forms::newInstance<frmToinen>();
    EXPECT_NE(toinen, &oletus);
    EXPECT_EQ(forms::loadedForms().size(), 2);
    EXPECT_EQ(&forms::get<frmToinen>(), &oletus);
    forms::Unload(toinen);
    EXPECT_EQ(forms::loadedForms(), QList<forms::Form*>{&oletus});
}

class frmKoko : public forms::Form {
public:
    frmKoko() : Form(QStringLiteral("frmKoko")) { setClientSize(6000, 3000); }

private:
    void Form_Load() override { g_loki << QStringLiteral("Load"); }
    void Form_Resize() override { g_loki << QStringLiteral("Resize %1x%2").arg(scaleWidth()).arg(scaleHeight()); }
    void Form_Activate() override { g_loki << QStringLiteral("Activate"); }
    void Form_Deactivate() override { g_loki << QStringLiteral("Deactivate"); }
};

TEST_F(LomakkeenElinkaari, ShowingLoadsResizesAndActivatesInOrder)
{
    frmKoko& f = forms::get<frmKoko>();
    f.Show();
    EXPECT_EQ(g_loki, QStringList({"Load", "Resize 6000x3000", "Activate"}));
    EXPECT_EQ(forms::activeForm(), &f);
    g_loki.clear();
    f.setClientSize(7500, 3000);
    EXPECT_EQ(g_loki, QStringList({"Resize 7500x3000"}));

    // Another form taking over deactivates this one; showing it again
    // activates it again.
    g_loki.clear();
    forms::get<frmToinen>().Show();
    f.Show();
    EXPECT_EQ(g_loki, QStringList({"frmToinen Load", "Deactivate", "Activate"}));
}

// A form laid out for a larger screen, or placed past the edges of this
// one, opens inside the screen's usable area, frame and all.
TEST_F(LomakkeenElinkaari, EveryFormOpensInsideTheScreen)
{
    const QRect alue = QGuiApplication::primaryScreen()->availableGeometry();
    struct Tapaus {
        const char* nimi;
        int leveys, korkeus; // twips
        bool siirretaan;
        int vasen, yla;
    };
    const Tapaus tapaukset[] = {
        {"suurempi kuin ruutu", forms::twips(alue.width() * 2), forms::twips(alue.height() * 3 / 2), false, 0, 0},
        {"oikean alakulman yli", 6000, 3000, true, forms::twips(alue.right() - 100), forms::twips(alue.bottom() - 50)},
        {"vasemman yläkulman yli", 6000, 3000, true, -3000, -1500},
    };
    const QString kuvat = testtuki::kuvaKansio(QStringLiteral("lomakkeet"));
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmToinen* f = forms::newInstance<frmToinen>();
        f->setCaption(QString::fromUtf8(t.nimi));
        f->setClientSize(t.leveys, t.korkeus);
        if (t.siirretaan)
            f->move(t.vasen, t.yla);
        f->Show();
        QApplication::processEvents();
        EXPECT_TRUE(alue.contains(f->frameGeometry()))
            << f->frameGeometry().x() << "," << f->frameGeometry().y() << " " << f->frameGeometry().width() << "x"
            << f->frameGeometry().height();
        if (t.siirretaan) {
            EXPECT_EQ(f->scaleWidth(), t.leveys);
        }
        if (!kuvat.isEmpty())
            f->grab().save(kuvat + QString::fromUtf8(t.nimi) + QStringLiteral(".png"));
        forms::Unload(f);
    }
}

// A form like the converter: Enter converts (and may open a box), Esc leaves.
class frmMuunnin : public forms::Form {
public:
    forms::TextBox* txtTili;
    forms::CommandButton* cmdMuunna;
    forms::CommandButton* cmdPoistu;
    forms::CommonDialog* CommonDialog1;
    QStringList loki;
    std::function<void()> muunna;

    explicit frmMuunnin(const QString& nimi = QStringLiteral("frmMuunnin"), bool lapsi = false) : Form(nimi)
    {
        setMdiChild(lapsi);
        txtTili = new forms::TextBox(this, "txtTili");
        cmdMuunna = new forms::CommandButton(this, "cmdMuunna");
        cmdMuunna->setDefault(true);
        cmdPoistu = new forms::CommandButton(this, "cmdPoistu");
        cmdPoistu->setCancel(true);
        CommonDialog1 = new forms::CommonDialog(this, "CommonDialog1");
        // Keys the form sees first would show up here too.
        setKeyPreview(true);
        cmdMuunna->Click += [this] {
            loki << name() + " cmdMuunna_Click";
            if (muunna)
                muunna();
        };
        cmdPoistu->Click += [this] { loki << name() + " cmdPoistu_Click"; };
    }

private:
    void Form_KeyPress(int& ascii) override { loki << QStringLiteral("%1 KeyPress %2").arg(name()).arg(ascii); }
};

class frmLapsi : public frmMuunnin {
public:
    frmLapsi() : frmMuunnin(QStringLiteral("frmLapsi"), true) {}
};

// A question shown modally over the converter; either button hides it.
class frmVahvistus : public frmMuunnin {
public:
    frmVahvistus() : frmMuunnin(QStringLiteral("frmVahvistus"))
    {
        cmdMuunna->Click += [this] { Hide(); };
        cmdPoistu->Click += [this] { Hide(); };
    }
};

// The main window sees its own keys first: a box parented to it must not.
class frmPaa : public forms::MdiForm {
public:
    QStringList loki;
    frmPaa() : MdiForm(QStringLiteral("frmPaa")) { setKeyPreview(true); }

private:
    void Form_KeyPress(int& ascii) override { loki << QStringLiteral("frmPaa KeyPress %1").arg(ascii); }
};

// Answers each modal window that shows with a key typed into it. A window
// still open after its key (the key went elsewhere) is closed, and so is
// any window past the third or after a minute, so a fault cannot hang
// the test.
class Nappailija {
public:
    explicit Nappailija(QString nappaimet) : m_nappaimet(std::move(nappaimet))
    {
        QTimer::singleShot(0, &m_konteksti, [this] { tahti(); });
    }

    QStringList ikkunat;  // the windows seen, in order (class or form name)
    QStringList auki;     // those that stayed open after their key
    QStringList kohteet;  // the focus, when it was outside the window typed in

private:
    void tahti()
    {
        // The next beat first: the key may open a box whose loop runs this.
        QTimer::singleShot(10, &m_konteksti, [this] { tahti(); });
        if (!m_aika.isValid())
            m_aika.start();
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (m_nahdyt.contains(w) || ikkunat.size() >= 3 || m_aika.elapsed() > 60000) {
            if (m_nahdyt.contains(w))
                auki << nimi(w);
            sulje(w);
            return;
        }
        // A person types once the box has come up and taken the focus.
        if (QApplication::activeWindow() != w && m_aika.elapsed() < 30000)
            return;
        m_nahdyt << w;
        ikkunat << nimi(w);
        QWidget* kohde = forms::keyTarget();
        if (!kohde || kohde->window() != w)
            kohteet << (kohde ? kohde->objectName() : QStringLiteral("ei mitään"));
        forms::SendKeys(m_nappaimet, true);
    }

    static QString nimi(QWidget* w)
    {
        if (auto* f = qobject_cast<forms::Form*>(w))
            return f->name();
        return QString::fromLatin1(w->metaObject()->className());
    }

    static void sulje(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else if (auto* f = qobject_cast<forms::Form*>(w))
            f->Hide();
        else
            w->close();
    }

    QString m_nappaimet;
    QList<QPointer<QWidget>> m_nahdyt;
    QElapsedTimer m_aika;
    QObject m_konteksti; // last: the beats stop before the rest goes
};

class LomakkeenNappaimet : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        forms::seams::enable(false);
    }
    void TearDown() override
    {
        // Unloading with the seams off would end the program's loop.
        forms::seams::enable(true);
        LomakeTesti::TearDown();
    }

    static void odotaAktiivinen(QWidget* ikkuna)
    {
        QElapsedTimer aika;
        aika.start();
        while (QApplication::activeWindow() != ikkuna && aika.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(QApplication::activeWindow(), ikkuna);
    }

    // Shows the form, puts the focus in txtTili and presses Enter there.
    static void painaEnter(frmMuunnin& f)
    {
        f.Show();
        // Offscreen has no window manager to give the focus back after a box.
        f.window()->activateWindow();
        odotaAktiivinen(f.window());
        f.txtTili->setFocus();
        f.loki.clear();
        forms::SendKeys("~", true);
    }
};

struct Laatikko {
    const char* nimi;
    const char* nappain;
    const char* ikkuna;   // the window class that shows
    QString odotus;       // what the box answered
    std::function<QString(frmMuunnin&)> nayta;
};

TEST_F(LomakkeenNappaimet, EnterAndEscInABoxOverAFormAnswerOnlyTheBox)
{
    const auto viesti = [](int napit) {
        return [napit](frmMuunnin&) {
            return QString::number(forms::MsgBox("Tiliä \"abc\" ei tunneta.", napit | forms::vbCritical, "TUNTEMATON TILI"));
        };
    };
    const auto syote = [](frmMuunnin&) { return "[" + forms::InputBox("Tilinumero:", "Tili", "FI21") + "]"; };
    const QString polku = yritysKansio() + "lasku.txt";
    const auto tallennus = [polku](frmMuunnin& f) {
        f.CommonDialog1->CancelError = true;
        f.CommonDialog1->FileName = polku;
        try {
            f.CommonDialog1->ShowSave();
        } catch (const vb::Error& e) {
            return QString::number(e.number());
        }
        return f.CommonDialog1->FileName;
    };
    const std::vector<Laatikko> tapaukset = {
        {"viesti OK", "~", "QMessageBox", QString::number(forms::vbOK), viesti(forms::vbOKOnly)},
        {"viesti OK Esc", "{ESC}", "QMessageBox", QString::number(forms::vbOK), viesti(forms::vbOKOnly)},
        {"viesti Peruuta oletuksena", "~", "QMessageBox", QString::number(forms::vbCancel),
         viesti(forms::vbOKCancel | forms::vbDefaultButton2)},
        {"viesti OK/Peruuta Esc", "{ESC}", "QMessageBox", QString::number(forms::vbCancel), viesti(forms::vbOKCancel)},
        // The input box opens with its text selected: typing replaces it.
        {"syöte", "x~", "QInputDialog", "[x]", syote},
        {"syöte Esc", "{ESC}", "QInputDialog", "[]", syote},
        {"tallennus", "~", "QFileDialog", polku, tallennus},
        {"tallennus Esc", "{ESC}", "QFileDialog", "32755", tallennus},
    };
    for (const Laatikko& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        frmMuunnin& f = forms::get<frmMuunnin>();
        QStringList vastaukset;
        f.muunna = [&] { vastaukset << t.nayta(f); };
        Nappailija n(QString::fromLatin1(t.nappain));
        painaEnter(f);
        EXPECT_EQ(n.ikkunat, QStringList({t.ikkuna}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(n.kohteet, QStringList());
        EXPECT_EQ(vastaukset, QStringList({t.odotus}));
        EXPECT_EQ(f.loki, QStringList({"frmMuunnin cmdMuunna_Click"}));
        EXPECT_TRUE(f.isLoaded());
        forms::seams::enable(true);
        forms::Unload(f);
        forms::seams::enable(false);
    }
}

TEST_F(LomakkeenNappaimet, AModalFormOverAnotherTakesItsOwnEnterAndEsc)
{
    for (const char* nappain : {"~", "{ESC}"}) {
        SCOPED_TRACE(nappain);
        frmMuunnin& alla = forms::get<frmMuunnin>();
        alla.muunna = [&] {
            frmVahvistus& v = forms::get<frmVahvistus>();
            v.Show(forms::vbModal);
            alla.loki << v.loki;
            forms::seams::enable(true);
            forms::Unload(v);
            forms::seams::enable(false);
        };
        Nappailija n(QString::fromLatin1(nappain));
        painaEnter(alla);
        const QString nappi = QString::fromLatin1(nappain) == "~" ? "cmdMuunna_Click" : "cmdPoistu_Click";
        EXPECT_EQ(n.ikkunat, QStringList({"frmVahvistus"}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(alla.loki, QStringList({"frmMuunnin cmdMuunna_Click", "frmVahvistus " + nappi}));
        forms::seams::enable(true);
        forms::Unload(alla);
        forms::seams::enable(false);
    }
}

TEST_F(LomakkeenNappaimet, AChildInTheMainWindowTakesEnterAndEscAndItsBoxesAnswerThemselves)
{
    frmPaa& paa = forms::get<frmPaa>();
    paa.Show();
    frmLapsi& f = forms::get<frmLapsi>();
    painaEnter(f);
    forms::SendKeys("{ESC}", true);
    EXPECT_EQ(f.loki, QStringList({"frmLapsi cmdMuunna_Click", "frmLapsi cmdPoistu_Click"}));

    // The box comes up over the main window, the active one.
    QStringList vastaukset;
    f.muunna = [&] { vastaukset << "[" + forms::InputBox("Tilinumero:", "Tili", "FI21") + "]"; };
    for (const char* nappain : {"x~", "x{ESC}"}) {
        SCOPED_TRACE(nappain);
        Nappailija n(QString::fromLatin1(nappain));
        painaEnter(f);
        EXPECT_EQ(n.ikkunat, QStringList({"QInputDialog"}));
        EXPECT_EQ(n.auki, QStringList());
        EXPECT_EQ(f.loki, QStringList({"frmLapsi cmdMuunna_Click"}));
    }
    EXPECT_EQ(vastaukset, QStringList({"[x]", "[]"}));
    EXPECT_EQ(paa.loki, QStringList());
}

} // namespace
