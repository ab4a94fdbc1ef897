/*
 * Keeps child forms as subwindows of one QMdiArea and lets them share a single menu bar. attach
 * wraps a form in a QMdiSubWindow and records it in m_subs, and detach undoes both. A change of
 * the active subwindow comes back through subWindowActivated, which activates the form and
 * refreshes the bar. unloadWithChildren closes the whole set, asking the forms before it unloads
 * the first.
 */
#include "platform/forms/mdi.h"

#include "platform/forms/colors.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/menu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace forms {

namespace {
// A later main window takes over this pointer; the destructor clears it only while it still names
// the one being destroyed.
MdiForm* g_mdi = nullptr;

std::function<MdiForm*()>& loaderSlot()
{
    static std::function<MdiForm*()> loader;
    return loader;
}
} // namespace

MdiForm::MdiForm(const QString& name) : Form(name)
{
    auto* layout = new QVBoxLayout(client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new QMdiArea(client());
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(toQColor(vbApplicationWorkspace));
    layout->addWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MdiForm::subWindowActivated);
    g_mdi = this;
}

MdiForm::~MdiForm()
{
    // Children still inside go with the area after this object is gone; the
    // area's activation signals then must not reach these menus.
    disconnect(m_area, nullptr, this, nullptr);
    if (g_mdi == this)
        g_mdi = nullptr;
}

MdiForm* MdiForm::instance()
{
    // A form that exists but is not loaded does not count here, so a loader that is set runs;
    // current() returns such a form all the same.
    if (g_mdi && g_mdi->isLoaded())
        return g_mdi;
    if (loaderSlot())
        return loaderSlot()();
    return nullptr;
}

MdiForm* MdiForm::current()
{
    return g_mdi;
}

void MdiForm::setLoader(std::function<MdiForm*()> loader)
{
    loaderSlot() = std::move(loader);
}

QList<Form*> MdiForm::children() const
{
    QList<Form*> out;
    for (QMdiSubWindow* s : m_subs) {
        if (auto* f = qobject_cast<Form*>(s->widget()))
            out << f;
    }
    return out;
}

Form* MdiForm::activeChild() const
{
    QMdiSubWindow* s = m_area->activeSubWindow();
    return s ? qobject_cast<Form*>(s->widget()) : nullptr;
}

// Undoes Qt's joining of the two captions by building the text around the main one from Qt's own
// translated pattern and cutting it off. With "Laskutus - [Laskut]" and the child "Laskut", front
// is empty and back is " - [Laskut]", so the first 19 - 11 = 8 characters remain: "Laskutus".
// Where the pattern or the ends do not match, the caption comes back whole.
QString MdiForm::ownCaption() const
{
    const QString shown = caption();
    // Qt joins the two while the child's buttons stand in the menu bar.
    QMdiSubWindow* s = m_area->activeSubWindow();
    if (!s || !s->maximizedButtonsWidget() || s->windowTitle().isEmpty())
        return shown;
    const QString child = s->windowTitle();
    if (shown == child)
        return QString(); // a main window without a caption shows the child's alone
    const QString joined = QMdiSubWindow::tr("%1 - [%2]");
    const qsizetype at = joined.indexOf(QLatin1String("%1"));
    if (at < 0)
        return shown;
    const QString front = joined.left(at);
    const QString back = joined.mid(at + 2).replace(QLatin1String("%2"), child);
    // The length is tested first, since front and back could otherwise match overlapping
    // characters and leave mid() a negative count.
    if (shown.size() < front.size() + back.size() || !shown.startsWith(front) || !shown.endsWith(back))
        return shown;
    return shown.mid(front.size(), shown.size() - front.size() - back.size());
}

QMdiSubWindow* MdiForm::attach(Form* child)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(child->m_subWindow.data());
    if (!sub) {
        // Read before the new subwindow joins the area, so the maximised state tested below is
        // that of the child active until now.
        QMdiSubWindow* active = m_area->activeSubWindow();
        sub = new QMdiSubWindow;
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(child);
        m_area->addSubWindow(sub);
        sub->setWindowTitle(child->caption());
        if (child->m_mdiGeometry.isValid())
            sub->setGeometry(child->m_mdiGeometry);
        child->m_subWindow = sub;
        m_subs.append(sub);
        if (active && active->isMaximized() && child->m_pendingState == vbNormal)
            child->m_pendingState = vbMaximized;
    }
    child->show();
    if (child->m_pendingState == vbMaximized)
        sub->showMaximized();
    else if (child->m_pendingState == vbMinimized)
        sub->showMinimized();
    else
        sub->show();
    m_area->setActiveSubWindow(sub);
    // Activating a subwindow that is already active gives no signal, so the menus are brought up
    // to date here as well.
    updateMenus();
    return sub;
}

void MdiForm::detach(Form* child)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(child->m_subWindow.data());
    child->m_subWindow = nullptr;
    if (!sub)
        return;
    m_subs.removeAll(sub);
    // The form is taken out first: a subwindow deletes the widget it holds, and the form must
    // outlive it.
    sub->setWidget(nullptr);
    m_area->removeSubWindow(sub);
    sub->deleteLater();
    updateMenus();
}

void MdiForm::subWindowActivated(QMdiSubWindow* sub)
{
    if (sub) {
        auto* f = qobject_cast<Form*>(sub->widget());
        if (f && f->isLoaded())
            guarded([f] { detail::activate(f); });
    }
    updateMenus();
}

void MdiForm::updateMenus()
{
    Form* child = activeChild();
    const QList<MenuItem*>& items = (child && child->hasMenus()) ? child->topMenus() : topMenus();
    QList<QAction*> actions;
    for (MenuItem* m : items)
        actions << m->action();
    // The same actions in the same order leave the bar untouched, which makes repeated calls
    // cheap.
    if (actions == m_shownMenus)
        return;
    menuBar()->clear();
    for (QAction* a : actions)
        menuBar()->addAction(a);
    m_shownMenus = actions;
}

void MdiForm::Arrange(int arrangement)
{
    if (arrangement == vbCascade) {
        m_area->cascadeSubWindows();
        return;
    }
    if (arrangement != vbTileHorizontal && arrangement != vbTileVertical)
        return;
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* s : m_area->subWindowList()) {
        if (s->isVisible() && !s->isMinimized())
            shown << s;
    }
    if (shown.isEmpty())
        return;
    const QRect r = m_area->viewport()->rect();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = shown.at(i);
        s->showNormal();
        // Horizontal tiling stacks full-width rows, and the last window takes what the division
        // leaves over: three windows in 500 pixels get h = 166, start at 0, 166 and 332, and the
        // last is 168 high.
        if (arrangement == vbTileHorizontal) {
            const int h = r.height() / n;
            s->setGeometry(0, i * h, r.width(), i == n - 1 ? r.height() - i * h : h);
        } else {
            const int w = r.width() / n;
            s->setGeometry(i * w, 0, i == n - 1 ? r.width() - i * w : w, r.height());
        }
    }
}

// The main form's query comes first, then each child's, so a refusal there leaves them all loaded.
// The children are then unloaded one by one and the main form last. A refusal at this stage also
// returns false, but children already finished stay unloaded.
bool MdiForm::unloadWithChildren(int mode)
{
    QList<Form*> kids;
    for (Form* f : loadedForms()) {
        if (f->isMdiChild())
            kids << f;
    }
    m_unloading = true;
    // End() in an unload handler discards every form at once under the test
    // seams, this one too: nothing of it is touched after that.
    const QPointer<MdiForm> self(this);
    // kids holds only the children not yet finished, so refuse does not touch a form that
    // finishUnload has dealt with.
    auto refuse = [&] {
        m_unloading = false;
        for (Form* k : kids)
            k->m_unloading = false;
        return false;
    };
    try {
        int cancel = 0;
        runQueryUnload(cancel, mode);
        if (cancel)
            return refuse();
        for (Form* k : kids) {
            cancel = 0;
            k->runQueryUnload(cancel, vbFormMDIForm);
            if (cancel)
                return refuse();
        }
        const QList<Form*> all = kids;
        for (Form* k : all) {
            k->m_unloading = true;
            cancel = 0;
            k->runUnload(cancel);
            if (!self)
                return true;
            if (cancel)
                return refuse();
            k->finishUnload();
            kids.removeOne(k);
        }
        cancel = 0;
        runUnload(cancel);
        if (!self)
            return true;
        if (cancel)
            return refuse();
    } catch (...) {
        refuse();
        throw;
    }
    finishUnload();
    return true;
}

} // namespace forms
