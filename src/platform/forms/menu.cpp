/*
 * Ties each menu item to a QAction and, once it has children or a window list, to a QMenu. Items
 * register with their parent item or, at the top level, with their form. A click arrives from the
 * action for a plain item and from the opening menu for one with a submenu; that opening also
 * refills the window list. Changes to top-level items are passed on to the main window, which
 * keeps the shared bar.
 */
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"

#include "platform/forms/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace forms {

MenuItem::MenuItem(Form* form, const QString& name, int index) : QObject(form), Control(form, name, index)
{
    createAction();
    if (form)
        form->addTopMenu(this);
}

MenuItem::MenuItem(MenuItem* parent, const QString& name, int index)
    : QObject(parent), Control(parent->form(), name, index), m_parent(parent)
{
    createAction();
    parent->m_items.append(this);
    parent->ensureMenu()->addAction(m_action);
}

// The item's action, named as the item; a click on an item without a
// submenu is its Click.
void MenuItem::createAction()
{
    setObjectName(key());
    m_action = new QAction(this);
    m_action->setObjectName(key());
    connect(m_action, &QAction::triggered, this, [this] {
        if (!m_menu)
            guarded([this] { Click(); });
    });
}

// The child items are QObject children, deleted only after this body, when m_items is already
// gone; clearing m_parent keeps their destructors from reaching into it. The menu has no owner, so
// it is deleted here and takes the window list's entries with it.
MenuItem::~MenuItem()
{
    for (MenuItem* child : std::as_const(m_items))
        child->m_parent = nullptr;
    if (m_parent)
        m_parent->m_items.removeAll(this);
    else if (form())
        form()->removeTopMenu(this);
    delete m_menu;
}

QMenu* MenuItem::ensureMenu()
{
    if (!m_menu) {
        m_menu = new QMenu;
        m_menu->setObjectName(key());
        m_menu->setTitle(m_action->text());
        m_action->setMenu(m_menu);
        // Click runs before the window list is filled, so captions its handler changes already
        // show in the list.
        connect(m_menu, &QMenu::aboutToShow, this, [this] {
            guarded([this] { Click(); });
            if (m_windowList)
                fillWindowList();
        });
    }
    return m_menu;
}

void MenuItem::setCaption(const QString& caption)
{
    m_caption = caption;
    if (caption == QLatin1String("-")) {
        m_action->setSeparator(true);
        m_action->setText({});
    } else {
        m_action->setSeparator(false);
        m_action->setText(caption);
        if (m_menu)
            m_menu->setTitle(caption);
    }
}

bool MenuItem::checked() const
{
    return m_action->isChecked();
}

void MenuItem::setChecked(bool on)
{
    // An action must be checkable before it can be checked. Unchecking an item that was never
    // checked leaves it a plain one.
    m_action->setCheckable(on || m_action->isCheckable());
    m_action->setChecked(on);
}

bool MenuItem::visible() const
{
    return m_action->isVisible();
}

void MenuItem::setVisible(bool on)
{
    m_action->setVisible(on);
    if (!m_parent && form()) {
        if (auto* mdi = MdiForm::current())
            mdi->updateMenus();
    }
}

bool MenuItem::enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::setEnabled(bool on)
{
    m_action->setEnabled(on);
}

void MenuItem::setWindowList(bool on)
{
    m_windowList = on;
    if (on)
        ensureMenu();
}

void MenuItem::choose()
{
    if (m_menu || m_action->isEnabled())
        Click();
}

void MenuItem::fillWindowList()
{
    // Only the entries added at the last opening are removed; items the program put in the menu
    // stay.
    for (QAction* a : std::as_const(m_windowActions)) {
        m_menu->removeAction(a);
        delete a;
    }
    m_windowActions.clear();
    MdiForm* mdi = MdiForm::current();
    if (!mdi)
        return;
    QList<Form*> shown;
    for (Form* f : mdi->children()) {
        if (f->visible())
            shown << f;
    }
    if (shown.isEmpty())
        return;
    if (!m_menu->actions().isEmpty())
        m_windowActions << m_menu->addSeparator();
    Form* active = mdi->activeChild();
    int n = 0;
    for (Form* f : shown) {
        QAction* a = m_menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(f->caption()));
        a->setCheckable(true);
        a->setChecked(f == active);
        // The form may be gone or without a subwindow by the time the entry is chosen, so both are
        // tested then.
        QPointer<Form> target(f);
        connect(a, &QAction::triggered, this, [target, mdi] {
            if (target && target->subWindow())
                mdi->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(target->subWindow()));
        });
        m_windowActions << a;
    }
}

// The constructor puts the copy last in its container, and placeAfter moves it from there. The
// submenu and the Click handlers are not carried over.
Control* MenuItem::cloneElement(int index) const
{
    MenuItem* c = m_parent ? new MenuItem(m_parent, name(), index) : new MenuItem(form(), name(), index);
    c->setCaption(m_caption);
    c->m_action->setCheckable(m_action->isCheckable());
    c->m_action->setChecked(m_action->isChecked());
    c->m_action->setEnabled(m_action->isEnabled());
    c->m_action->setVisible(m_action->isVisible());
    c->setTag(tag());
    c->setHelpContextId(helpContextId());
    return c;
}

// Moves the item directly behind the given one. It is taken out first, so the index counts the
// remaining entries: to move D behind A in A, B, C, D, the list becomes A, B, C, and 0 + 1 = 1
// names B, before which D goes in. Behind the last entry there is no such action, and the null
// makes insertAction append.
void MenuItem::placeAfter(Control* element)
{
    auto* last = dynamic_cast<MenuItem*>(element);
    if (!last || last == this)
        return;
    if (m_parent && m_parent->m_menu) {
        QMenu* m = m_parent->m_menu;
        m->removeAction(m_action);
        const QList<QAction*> acts = m->actions();
        m->insertAction(acts.value(acts.indexOf(last->m_action) + 1, nullptr), m_action);
        m_parent->m_items.removeAll(this);
        m_parent->m_items.insert(m_parent->m_items.indexOf(last) + 1, this);
        return;
    }
    Form* f = form();
    if (!f)
        return;
    f->m_topMenus.removeAll(this);
    f->m_topMenus.insert(f->m_topMenus.indexOf(last) + 1, this);
    // The main window's bar is rebuilt from the list of top items, so for it and its children
    // reordering that list is enough. The bar of a form standing alone holds the actions itself
    // and is reordered directly.
    if (auto* mdi = qobject_cast<MdiForm*>(f)) {
        mdi->updateMenus();
    } else if (!f->isMdiChild()) {
        QMenuBar* bar = f->menuBar();
        bar->removeAction(m_action);
        const QList<QAction*> acts = bar->actions();
        bar->insertAction(acts.value(acts.indexOf(last->m_action) + 1, nullptr), m_action);
    } else if (auto* mainForm = MdiForm::current()) {
        mainForm->updateMenus();
    }
}

MenuItem* newMenuItem(Form* form, const QString& name, const QString& caption)
{
    auto* item = new MenuItem(form, name);
    item->setCaption(caption);
    return item;
}

MenuItem* newMenuItem(MenuItem* parent, const QString& name, const QString& caption)
{
    auto* item = new MenuItem(parent, name);
    item->setCaption(caption);
    return item;
}

} // namespace forms
