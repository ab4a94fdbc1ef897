// The MDI main window: child windows inside it, the active child's menus in
// place of the main window's, arranging, unloading children with the main
// window; menu items, separators, arrays and hiding by name.

#include "lomaketesti.h"

#include "platform/forms/application.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Exercises a main window with child forms inside it and checks the menu bar, the layout and the
// order of unloading. Handlers of the main window and of the children append to one shared list,
// so the order of entries across windows can be compared. That list outlives the forms, and the
// fixture therefore empties it before each test. Two helpers turn the live Qt menus into string
// lists. The `kielto` fields make a window refuse to close, and `lopettaa` makes the main window
// end the program from within its own unload.
QStringList g_loki;

QStringList palkki(forms::Form& f)
{
    QStringList out;
    for (QAction* a : f.menuBar()->actions()) {
        // A hidden entry stays among the widget's actions, so without this check a hidden menu
        // would be listed as if it were on the bar.
        if (a->isVisible())
            out << a->text();
    }
    return out;
}

// Unlike the bar's helper this lists hidden entries too. A separator comes out as "-", whatever
// text its action holds. The item must have a drop-down menu, since the pointer is not checked.
QStringList valikko(forms::MenuItem* m)
{
    QStringList out;
    for (QAction* a : m->action()->menu()->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class frmMDI : public forms::MdiForm {
public:
    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuAvaa;
    forms::MenuItem* mnuViiva;
    forms::ControlArray<forms::MenuItem> mnuOmaTuloste{"mnuOmaTuloste"};
    forms::MenuItem* mnuLopeta;
    forms::MenuItem* mnuIkkuna;
    forms::MenuItem* mnuAllekkain;
    // Copied into `cancel` when the form is asked to unload: 0 lets it go, 1 refuses.
    int kielto = 0;
    bool lopettaa = false;

    frmMDI() : MdiForm(QStringLiteral("frmMDI"))
    {
        mnuTiedosto = new forms::MenuItem(this, "mnuTiedosto");
        mnuTiedosto->setCaption("&Tiedosto");
        mnuAvaa = new forms::MenuItem(mnuTiedosto, "mnuAvaa");
        mnuAvaa->setCaption("&Avaa...");
        mnuViiva = new forms::MenuItem(mnuTiedosto, "mnuViiva");
        mnuViiva->setCaption("-");
        // Element 1 is made before mnuLopeta, which fixes the array's place in the menu: elements
        // loaded later are expected after it and still above "&Lopeta".
        mnuOmaTuloste.create(1, mnuTiedosto)->setCaption("Omatuloste 1");
        mnuLopeta = new forms::MenuItem(mnuTiedosto, "mnuLopeta");
        mnuLopeta->setCaption("&Lopeta");
        mnuIkkuna = new forms::MenuItem(this, "mnuIkkuna");
        mnuIkkuna->setCaption("&Ikkuna");
        mnuIkkuna->setWindowList(true);
        mnuAllekkain = new forms::MenuItem(mnuIkkuna, "mnuAllekkain");
        mnuAllekkain->setCaption("&Allekkain");
        mnuLopeta->Click += [] { g_loki << "mnuLopeta_Click"; };
    }

private:
    // The logged mode tells why the form is asked: the tests expect 1 for the window passed to
    // Unload and 4 for children asked because their main window is going.
    void Form_QueryUnload(int& cancel, int mode) override
    {
        g_loki << QStringLiteral("frmMDI QueryUnload %1").arg(mode);
        cancel = kielto;
    }
    void Form_Unload(int&) override
    {
        g_loki << "frmMDI Unload";
        // The program's main window ends the program when it goes.
        if (lopettaa)
            forms::End();
    }
};

class frmLista : public forms::Form {
public:
    forms::MenuItem* mnuMuokkaa = nullptr;
    int kielto = 0;
    frmLista(const QString& nimi, bool valikot) : Form(nimi)
    {
        setMdiChild(true);
        setCaption(nimi);
        // Without menus `mnuMuokkaa` stays null, so a test may touch it only on a form built with
        // `valikot` true.
        if (valikot) {
            mnuMuokkaa = new forms::MenuItem(this, "mnuMuokkaa");
            mnuMuokkaa->setCaption("&Muokkaa");
            (new forms::MenuItem(mnuMuokkaa, "mnuKopioi"))->setCaption("&Kopioi");
        }
    }

private:
    void Form_Activate() override { g_loki << name() + " Activate"; }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        g_loki << QStringLiteral("%1 QueryUnload %2").arg(name()).arg(mode);
        cancel = kielto;
    }
    void Form_Unload(int&) override { g_loki << name() + " Unload"; }
};

// forms::get takes a type and no arguments, so each kind of child is a class of its own with a
// default constructor that fixes the name and the menus.
class frmRekisteri : public frmLista {
public:
    frmRekisteri() : frmLista("frmRekisteri", true) {}
};

class frmSelaus : public frmLista {
public:
    frmSelaus() : frmLista("frmSelaus", false) {}
};

class Mdi : public testtuki::LomakeTesti {
protected:
    void SetUp() override
    {
        LomakeTesti::SetUp();
        g_loki.clear();
    }
};

TEST_F(Mdi, TheActiveChildsMenusReplaceTheMainWindows)
{
    frmMDI& m = forms::get<frmMDI>();
    m.Show();
    EXPECT_EQ(palkki(m), QStringList({"&Tiedosto", "&Ikkuna"}));

    frmRekisteri& r = forms::get<frmRekisteri>();
    r.Show();
    EXPECT_EQ(m.activeChild(), &r);
    EXPECT_EQ(palkki(m), QStringList({"&Muokkaa"}));
    // The child's entries are shown on the main window's bar, so its own bar must not appear as
    // well.
    EXPECT_FALSE(r.menuBar()->isVisible());

    // A child without menus leaves the main window's up.
    frmSelaus& s = forms::get<frmSelaus>();
    s.Show();
    EXPECT_EQ(m.activeChild(), &s);
    EXPECT_EQ(palkki(m), QStringList({"&Tiedosto", "&Ikkuna"}));

    // Activating through the area stands for the user switching windows. The cast must succeed,
    // because a null pointer would tell QMdiArea to leave no window active.
    m.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(r.subWindow()));
    EXPECT_EQ(palkki(m), QStringList({"&Muokkaa"}));
    EXPECT_EQ(g_loki.last(), "frmRekisteri Activate");

    // A child that hides its last menu gives the bar back.
    r.mnuMuokkaa->setVisible(false);
    EXPECT_EQ(palkki(m), QStringList({"&Tiedosto", "&Ikkuna"}));
    // Shown again first, so that the next check rests on the unload and not on the menu still
    // being hidden.
    r.mnuMuokkaa->setVisible(true);
    forms::Unload(r);
    EXPECT_EQ(palkki(m), QStringList({"&Tiedosto", "&Ikkuna"}));
    EXPECT_EQ(m.children(), QList<forms::Form*>{&s});
}

TEST_F(Mdi, ANewChildIsMaximisedLikeTheActiveOneAndArrangeTilesTheChildren)
{
    frmMDI& m = forms::get<frmMDI>();
    // Sizes are in units of 15 to a pixel, so this asks for a client area of 800 by 600 pixels.
    m.setClientSize(12000, 9000);
    m.Show();
    frmSelaus& s = forms::get<frmSelaus>();
    s.setWindowState(forms::vbMaximized);
    s.Show();
    EXPECT_EQ(s.windowState(), forms::vbMaximized);
    frmRekisteri& r = forms::get<frmRekisteri>();
    r.Show();
    EXPECT_EQ(r.windowState(), forms::vbMaximized);

    // Tiled one above the other, each the full width.
    m.Arrange(forms::vbTileHorizontal);
    // Measured from the viewport and not taken as 600, because what the children share is the
    // area's own space. Two children get half the height each, the first shown on top.
    const QRect alue = m.area()->viewport()->rect();
    EXPECT_EQ(s.windowState(), forms::vbNormal);
    EXPECT_EQ(s.subWindow()->geometry(), QRect(0, 0, alue.width(), alue.height() / 2));
    EXPECT_EQ(r.subWindow()->geometry().top(), alue.height() / 2);

    // 6000 / 15 = 400 and 3000 / 15 = 200 pixels; both divide evenly, so the width reads back as
    // exactly 6000.
    r.move(0, 0, 6000, 3000);
    EXPECT_EQ(r.subWindow()->geometry(), QRect(0, 0, 400, 200));
    EXPECT_EQ(r.width(), 6000);
}

TEST_F(Mdi, UnloadingTheMainWindowAsksTheChildrenAndUnloadsThemFirst)
{
    frmMDI& m = forms::get<frmMDI>();
    m.Show();
    forms::get<frmRekisteri>().Show();
    forms::get<frmSelaus>().Show();
    g_loki.clear();

    // One child refusing stops everything.
    forms::get<frmSelaus>().kielto = 1;
    EXPECT_FALSE(forms::Unload(m));
    // All the questions come before the first unload. The refusal by the last child asked
    // therefore leaves no "Unload" entry, and all three forms stay loaded.
    EXPECT_EQ(g_loki, QStringList({"frmMDI QueryUnload 1", "frmRekisteri QueryUnload 4", "frmSelaus QueryUnload 4"}));
    EXPECT_EQ(forms::loadedForms().size(), 3);

    g_loki.clear();
    forms::get<frmSelaus>().kielto = 0;
    EXPECT_TRUE(forms::Unload(m));
    EXPECT_EQ(g_loki, QStringList({"frmMDI QueryUnload 1", "frmRekisteri QueryUnload 4", "frmSelaus QueryUnload 4",
                                   "frmRekisteri Unload", "frmSelaus Unload", "frmMDI Unload"}));
    EXPECT_TRUE(forms::loadedForms().isEmpty());
}

// A child loaded before the main window (the open-invoices window loads the
// frame when it shows) is still inside it when the forms are discarded all
// at once, newest first: the area lets its children go while the main
// window is being destroyed, and nothing reaches the dying window's menus.
TEST_F(Mdi, DiscardingTheMainWindowWithItsChildrenStillInsideIsSafe)
{
    // Round 0 leaves frmSelaus active, shown last and without menus, so the bar holds the main
    // window's own. Round 1 activates frmRekisteri, so the main window goes while a child's menus
    // are on its bar.
    for (int aktiivinen = 0; aktiivinen < 2; ++aktiivinen) {
        SCOPED_TRACE(aktiivinen);
        frmRekisteri& r = forms::get<frmRekisteri>();
        frmSelaus& s = forms::get<frmSelaus>();
        frmMDI& m = forms::get<frmMDI>();
        m.Show();
        r.Show();
        s.Show();
        if (aktiivinen == 1)
            m.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(r.subWindow()));
        // The order matters: with the main window loaded last, discarding newest first destroys it
        // while both children still exist. The references dangle after the discard, and the next
        // round fetches new forms.
        ASSERT_EQ(forms::loadedForms(), (QList<forms::Form*>{&r, &s, &m}));
        forms::detail::discardAllForms();
        EXPECT_TRUE(forms::loadedForms().isEmpty());
        EXPECT_EQ(forms::MdiForm::current(), nullptr);
    }
}

// Under the seams End() discards every form at once, the main window too,
// in the middle of its own unload.
TEST_F(Mdi, AMainWindowWhoseUnloadEndsTheProgramGoesWithItsChildren)
{
    frmMDI& m = forms::get<frmMDI>();
    m.lopettaa = true;
    m.Show();
    forms::get<frmRekisteri>().Show();
    forms::get<frmSelaus>().Show();
    // `m` no longer refers to a living form after this call, so the checks below use only global
    // state.
    EXPECT_TRUE(forms::Unload(m));
    EXPECT_TRUE(forms::seams::endRequested());
    EXPECT_TRUE(forms::loadedForms().isEmpty());
    EXPECT_EQ(forms::MdiForm::current(), nullptr);
    EXPECT_EQ(g_loki.last(), "frmMDI Unload");
}

TEST_F(Mdi, MenusHoldArraysSeparatorsAndTheWindowListAndHideByName)
{
    frmMDI& m = forms::get<frmMDI>();
    m.Show();
    for (int i = 2; i <= 3; ++i)
        m.mnuOmaTuloste.load(i)->setCaption(QStringLiteral("Omatuloste %1").arg(i));
    EXPECT_EQ(valikko(m.mnuTiedosto),
              QStringList({"&Avaa...", "-", "Omatuloste 1", "Omatuloste 2", "Omatuloste 3", "&Lopeta"}));
    EXPECT_TRUE(m.mnuOmaTuloste(3)->visible());

    m.hideMenu("mnuOmaTuloste");
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(m.mnuOmaTuloste(i)->visible());

    // The first choice logs one click. After disabling, the same call must add nothing, so the
    // size stays 1.
    m.mnuLopeta->choose();
    EXPECT_EQ(g_loki, QStringList({"mnuLopeta_Click"}));
    m.mnuLopeta->setEnabled(false);
    m.mnuLopeta->choose();
    EXPECT_EQ(g_loki.size(), 1);
    m.mnuAllekkain->setChecked(true);
    EXPECT_TRUE(m.mnuAllekkain->checked());

    forms::get<frmSelaus>().Show();
    forms::get<frmRekisteri>().Show();
    // The menu is never opened here, so the signal that Qt sends before showing it is emitted by
    // hand to bring the window list up to date. The children are numbered in the order they were
    // shown.
    emit m.mnuIkkuna->action()->menu()->aboutToShow();
    EXPECT_EQ(valikko(m.mnuIkkuna), QStringList({"&Allekkain", "-", "&1 frmSelaus", "&2 frmRekisteri"}));
}

} // namespace
