/*
 * Takes forms from load to deletion. Load enters a form in a shared list and runs Form_Load,
 * showing it makes it the active form, and Unload asks the form's two unload events before
 * finishUnload takes it off the list and has it deleted later. The list, the default instance of
 * each class and the active form are statics that these steps keep in agreement. A modal Show
 * waits in a nested event loop, which hiding or unloading the form ends. One filter on the
 * application offers keys to the default and cancel buttons and to the form before the focused
 * control gets them.
 */
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menu.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>

namespace forms {

namespace {

QList<Form*>& loaded()
{
    static QList<Form*> list;
    return list;
}

std::map<std::type_index, Form*>& defaults()
{
    static std::map<std::type_index, Form*> map;
    return map;
}

// The QPointer turns null when the form is deleted, so a form destroyed while active leaves no
// dangling pointer.
QPointer<Form>& activeSlot()
{
    static QPointer<Form> active;
    return active;
}

// Null is allowed, so callers can pass a form's default or cancel button unchecked. isVisibleTo
// also counts out a button whose container inside the window is hidden.
bool usable(CommandButton* b)
{
    return b && b->isEnabled() && b->isVisibleTo(b->window());
}

// The form leaves the loaded list and stops being its class's default
// instance.
void forgetForm(Form* form)
{
    loaded().removeAll(form);
    for (auto it = defaults().begin(); it != defaults().end();) {
        if (it->second == form)
            it = defaults().erase(it);
        else
            ++it;
    }
}

// Visits the loaded forms, the newest first, passing over any that an
// earlier visit took away; stops at the first visit that returns false.
bool eachLoadedNewestFirst(const std::function<bool(Form*)>& visit)
{
    // Works on a copy, because visits remove forms from the live list. With A, B and C loaded, a
    // visit to C that also unloads B goes on to A: B fails the contains test before its pointer is
    // used.
    const QList<Form*> forms = loaded();
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        Form* f = forms.at(i);
        if (!loaded().contains(f))
            continue;
        if (!visit(f))
            return false;
    }
    return true;
}

} // namespace

// Reaches the private parts of forms from the key filter and the MDI form.
struct FormAccess {
    static void becomeActive(Form* f)
    {
        if (!f || activeSlot() == f)
            return;
        QPointer<Form> old = activeSlot();
        // The slot changes before either event runs, so a handler that activates the same form
        // again returns at once instead of recursing.
        activeSlot() = f;
        if (old && old->m_loaded)
            old->Form_Deactivate();
        f->Form_Activate();
    }
    static void keyDown(Form* f, int& code, int shift) { f->Form_KeyDown(code, shift); }
    static void keyUp(Form* f, int& code, int shift) { f->Form_KeyUp(code, shift); }
    static void keyPress(Form* f, int& ascii) { f->Form_KeyPress(ascii); }
    static void discard(Form* f)
    {
        // No unload events run here. The modal loop is told to end while the form still exists;
        // runModal later finds its QPointer null and leaves the form alone.
        f->m_loaded = false;
        f->leaveModalLoop();
        loaded().removeAll(f);
        delete f;
    }
};

namespace detail {
void activate(Form* form)
{
    FormAccess::becomeActive(form);
}
} // namespace detail

namespace {

// Enter and Esc for the default and cancel buttons, and the form's own key
// events before its controls' when KeyPreview is on. Only keys typed in the
// form's own window count: a box or dialog over it answers its keys itself.
class FormKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // An application filter can see one key several times, as Qt offers an unhandled key to
        // each parent in turn. Only the widget that keyTarget names counts.
        if (!w || QApplication::activePopupWidget() || w != keyTarget())
            return false;
        Form* f = formOf(w);
        if (!f || !f->isLoaded())
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = keyCodeOf(ke);
        const int shift = shiftStateOf(ke->modifiers());
        if (type == QEvent::KeyPress) {
            if (code == vbKeyReturn && shift == 0) {
                // Enter on a focused button clicks that button, not the default one. The key is
                // used up even if the button cannot be clicked.
                if (auto* b = dynamic_cast<CommandButton*>(controlOf(w))) {
                    if (usable(b))
                        b->click();
                    return true;
                }
                if (usable(f->defaultButton())) {
                    f->defaultButton()->click();
                    return true;
                }
            }
            if (code == vbKeyEscape && usable(f->cancelButton())) {
                f->cancelButton()->click();
                return true;
            }
            if (f->keyPreview()) {
                if (code) {
                    guarded([&] { FormAccess::keyDown(f, code, shift); });
                    // A handler that sets the code to 0 swallows the key: Form_KeyPress is skipped
                    // and the control does not get it.
                    if (code == 0)
                        return true;
                }
                int ascii = keyAsciiOf(ke);
                if (ascii) {
                    guarded([&] { FormAccess::keyPress(f, ascii); });
                    if (ascii == 0)
                        return true;
                }
            }
        } else if (f->keyPreview() && code) {
            guarded([&] { FormAccess::keyUp(f, code, shift); });
            if (code == 0)
                return true;
        }
        return false;
    }
};

// Every window opens inside the usable area of its screen: one larger than
// the area is made smaller, one placed past an edge is moved in. A window
// the system places itself is only made to fit.
void keepInsideScreen(QMainWindow& w)
{
    QScreen* s = w.screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Until the window system adds borders, the frame size equals the window size, so equal sizes
    // mean the real frame is not known yet.
    const bool framed = w.isVisible() && w.frameGeometry().size() != w.size();
    // Before the window system has framed it: the frame Form assumes then.
    const QSize extra = framed ? w.frameGeometry().size() - w.size() : QSize(8, 27);
    // In an area of 1024 by 728 with the assumed frame of 8 by 27, the inside can be at most 1016
    // by 701. It is kept at least 1 by 1.
    const QSize inner = w.size().boundedTo(area.size() - extra).expandedTo(QSize(1, 1));
    if (inner != w.size())
        w.resize(inner);
    if (!w.isVisible() && !w.testAttribute(Qt::WA_Moved))
        return;
    const QRect outer = w.isVisible() ? w.frameGeometry() : QRect(w.pos(), inner + extra);
    // The inner min pulls the far edge in, the outer max then holds the near edge. In an area from
    // 0 to 1024, a window 400 wide at 900 moves to 624; one wider than the area starts at its left
    // edge.
    const int x = std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
    if (x != outer.left() || y != outer.top())
        w.move(w.pos() + QPoint(x - outer.left(), y - outer.top()));
}

// Every form's constructor calls this, but the filter is installed once, as soon as there is an
// application to own it.
void installKeyFilter()
{
    static FormKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        // Lifetime follows the loaded forms, not the visible windows.
        QApplication::setQuitOnLastWindowClosed(false);
        filter = new FormKeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

Form::Form(const QString& name) : m_name(name)
{
    setObjectName(name);
    // Closing must not delete the form, since finishUnload does that with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The program's windows were laid out for an 8-point sans serif.
    setFont(QFont(QStringLiteral("Arial"), 8));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_client->installEventFilter(this);
    installKeyFilter();
}

Form::~Form()
{
    m_destroying = true;
    // A control that outlives this body is left with no form rather than a pointer to a destroyed
    // one.
    for (Control* c : std::as_const(m_controls))
        c->m_form = nullptr;
    m_controls.clear();
    forgetForm(this);
    if (m_subWindow) {
        if (auto* mdi = MdiForm::current())
            mdi->detach(this);
    }
}

void Form::addControl(Control* c)
{
    m_controls.append(c);
    m_tabOrder.append(c);
}

QList<Control*> Form::tabOrder() const
{
    QList<Control*> order;
    for (Control* c : m_tabOrder) {
        if (c->widget())
            order.append(c);
    }
    return order;
}

// Controls missing from the order go to the end in creation order: with A, B and C, the order C, A
// becomes C, A, B. That keeps the ones tabOrder leaves out for having no widget.
void Form::setTabOrder(const QList<Control*>& order)
{
    m_tabOrder = order;
    for (Control* c : m_controls) {
        if (!m_tabOrder.contains(c))
            m_tabOrder.append(c);
    }
    QWidget* previous = nullptr;
    for (Control* c : order) {
        QWidget* w = c->focusTarget();
        if (!w || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        // Moves on only past widgets that take Tab, so the chain joins the neighbours of a skipped
        // control directly.
        previous = w;
    }
}

void Form::removeControl(Control* c)
{
    if (!m_destroying) {
        m_controls.removeAll(c);
        m_tabOrder.removeAll(c);
    }
    // Cleared even while the form is being destroyed, so that the key filter cannot be handed a
    // button that is gone.
    if (m_default == c)
        m_default = nullptr;
    if (m_cancel == c)
        m_cancel = nullptr;
}

// An ordinary form shows the item in its own menu bar and an MDI form refreshes its menus, while
// an MDI child only lists it. setMdiChild therefore has to come before the menus are made.
void Form::addTopMenu(MenuItem* item)
{
    m_topMenus.append(item);
    if (!m_mdiChild && !qobject_cast<MdiForm*>(this))
        menuBar()->addAction(item->action());
    else if (auto* mdi = qobject_cast<MdiForm*>(this))
        mdi->updateMenus();
}

void Form::removeTopMenu(MenuItem* item)
{
    m_topMenus.removeAll(item);
}

bool Form::hasMenus() const
{
    for (MenuItem* m : m_topMenus) {
        if (m->visible())
            return true;
    }
    return false;
}

void Form::hideMenu(const QString& name)
{
    for (Control* c : std::as_const(m_controls)) {
        if (c->kind() == ControlKind::Menu && c->name().compare(name, Qt::CaseInsensitive) == 0)
            c->setVisible(false);
    }
}

void Form::setDefaultButton(CommandButton* b)
{
    if (m_default && m_default != b)
        m_default->setDefault(false);
    // Stored last, so whatever setDefault(false) on the old button does to this field is
    // overwritten.
    m_default = b;
}

void Form::setCancelButton(CommandButton* b)
{
    if (m_cancel && m_cancel != b)
        m_cancel->setCancel(false);
    m_cancel = b;
}

void Form::setMdiChild(bool on)
{
    m_mdiChild = on;
    // A QMainWindow starts as a window of its own; these flags make it a plain widget that can sit
    // inside another.
    if (on)
        setWindowFlags(Qt::Widget);
}

Control* Form::control(const QString& key) const
{
    for (Control* c : m_controls) {
        if (c->key() == key)
            return c;
    }
    return nullptr;
}

Control* Form::activeControl() const
{
    QWidget* fw = QApplication::focusWidget();
    // When the focus is in another window, the form's own focusWidget still tells which of its
    // widgets would get it back.
    if (!fw || formOf(fw) != this)
        fw = focusWidget();
    if (!fw || formOf(fw) != this)
        return nullptr;
    return controlOf(fw);
}

QString Form::caption() const
{
    return windowTitle();
}

void Form::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(caption);
}

bool Form::visible() const
{
    if (m_subWindow)
        return !m_subWindow->isHidden();
    if (m_mdiChild)
        return false;
    return isVisible();
}

QWidget* Form::outer() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<Form*>(this);
}

QSize Form::frameExtra() const
{
    if (isVisible() && frameGeometry().size() != size())
        return frameGeometry().size() - size();
    // Before the window system has framed the window: the frame the
    // program's sizes were measured with.
    return {8, 27};
}

// The one source for left, top, width and height, in pixels with the frame. A shown MDI child
// answers with its sub window, one not yet attached with its stored rectangle, and
// setOuterGeometry writes to the same three places.
QRect Form::outerGeometry() const
{
    if (m_subWindow)
        return m_subWindow->geometry();
    if (m_mdiChild)
        return m_mdiGeometry.isValid() ? m_mdiGeometry : QRect(QPoint(0, 0), size() + QSize(8, 27));
    const QSize extra = frameExtra();
    const QPoint p = isVisible() ? frameGeometry().topLeft() : pos();
    return QRect(p, size() + extra);
}

void Form::setOuterGeometry(const QRect& r)
{
    if (m_subWindow) {
        m_subWindow->setGeometry(r);
        return;
    }
    if (m_mdiChild) {
        m_mdiGeometry = r;
        return;
    }
    const QSize extra = frameExtra();
    // Named in full because Form::move takes twips and hides the pixel version. For the size, an
    // outer 408 by 327 with a frame of 8 by 27 gives an inner 400 by 300.
    QMainWindow::move(r.topLeft());
    resize(qMax(0, r.width() - extra.width()), qMax(0, r.height() - extra.height()));
}

int Form::left() const
{
    return twips(outerGeometry().x());
}

int Form::top() const
{
    return twips(outerGeometry().y());
}

int Form::width() const
{
    return twips(outerGeometry().width());
}

int Form::height() const
{
    return twips(outerGeometry().height());
}

void Form::setLeft(int t)
{
    move(t, top());
}

void Form::setTop(int t)
{
    move(left(), t);
}

void Form::setWidth(int t)
{
    move(left(), top(), t, height());
}

void Form::setHeight(int t)
{
    move(left(), top(), width(), t);
}

// A negative size means keep it. setLeft and setTop rely on that default, so the size stays in
// pixels without a trip through twips.
void Form::move(int l, int t, int w, int h)
{
    QRect r = outerGeometry();
    r.moveTo(pixels(l), pixels(t));
    if (w >= 0)
        r.setWidth(pixels(w));
    if (h >= 0)
        r.setHeight(pixels(h));
    setOuterGeometry(r);
}

int Form::scaleWidth() const
{
    // A layout waiting to run has not resized the client area yet; activating it first makes the
    // answer match the window's latest size.
    if (layout())
        layout()->activate();
    return twips(m_client->width());
}

int Form::scaleHeight() const
{
    if (layout())
        layout()->activate();
    return twips(m_client->height());
}

void Form::setClientSize(int w, int h)
{
    int menu = 0;
    // The menu bar takes its height from the window, so it is added on top: a client height of 300
    // pixels under a 20 pixel bar needs 320.
    if (!m_mdiChild && !m_topMenus.isEmpty() && menuBar()->isVisibleTo(this))
        menu = menuBar()->sizeHint().height();
    resize(pixels(w), pixels(h) + menu);
    if (m_mdiChild) {
        QRect r = outerGeometry();
        r.setSize(size() + QSize(8, 27));
        m_mdiGeometry = r;
    }
}

int Form::windowState() const
{
    const QWidget* o = outer();
    if (m_mdiChild && !m_subWindow)
        return m_pendingState;
    // Tested before maximized, because Qt can report both for a maximized window that was
    // minimized.
    if (o->isMinimized())
        return vbMinimized;
    if (o->isMaximized())
        return vbMaximized;
    return o->isVisible() ? vbNormal : m_pendingState;
}

void Form::setWindowState(int state)
{
    // Kept even when nothing is on screen: windowState returns it until then, and showWindow opens
    // an ordinary form with it.
    m_pendingState = state;
    QWidget* o = outer();
    if (m_mdiChild && !m_subWindow)
        return;
    if (!o->isVisible())
        return;
    if (state == vbMaximized)
        o->showMaximized();
    else if (state == vbMinimized)
        o->showMinimized();
    else
        o->showNormal();
}

void Load(Form& form)
{
    if (form.m_loaded)
        return;
    // Marked and listed before the event, so a Form_Load that shows its own form or looks through
    // the loaded ones finds it there and does not load it twice.
    form.m_loaded = true;
    loaded().append(&form);
    form.Form_Load();
}

void Form::showWindow()
{
    const bool wasVisible = visible();
    if (m_mdiChild) {
        MdiForm* mdi = MdiForm::instance();
        if (!mdi)
            vb::raise(366);
        if (!mdi->visible())
            mdi->Show();
        mdi->attach(this);
    } else {
        if (m_pendingState == vbMaximized) {
            showMaximized();
        } else if (m_pendingState == vbMinimized) {
            showMinimized();
        } else {
            // A form laid out for a larger screen, or placed for one, opens
            // inside this one; once framed, the real frame is checked too.
            if (!wasVisible)
                keepInsideScreen(*this);
            show();
            if (!wasVisible)
                keepInsideScreen(*this);
        }
        // The offscreen platform used by tests has no stacking to change.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            raise();
        activateWindow();
    }
    // Does not wait for the window system. If WindowActivate comes as well, becomeActive finds the
    // form already in the slot and does nothing.
    FormAccess::becomeActive(this);
    // Only for a form that was not visible before, and only if Form_Activate has not hidden or
    // unloaded it again.
    if (!wasVisible && m_loaded && visible())
        Form_Paint();
}

void Form::Show(int modal)
{
    if (!m_loaded)
        Load(*this);
    // Form_Load may have unloaded the form, and then there is nothing to show.
    if (!m_loaded)
        return;
    if (modal == vbModal) {
        if ((visible() && !m_modalLoop) || m_mdiChild)
            vb::raise(400);
        runModal();
    } else {
        showWindow();
    }
}

void Form::runModal()
{
    beforeWaitingForUser();
    // The form can be deleted while the loop runs, so after each step that runs handlers it is
    // reached through this pointer first.
    QPointer<Form> self(this);
    std::function<void(Form&)> driver;
    if (seams::active()) {
        seams::detail::recordModal(m_name);
        driver = seams::detail::modalDriver(m_name);
        // With the seams active a modal form needs a driver to stand in for the user. Without one
        // the call fails before the window opens, so nothing is left waiting.
        if (!driver) {
            seams::detail::fail(QStringLiteral("Odottamaton modaalinen lomake %1 (\"%2\")").arg(m_name, caption()));
            return;
        }
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    try {
        showWindow();
    } catch (...) {
        // The loop lives on this stack frame, so the form must drop its pointer before the error
        // goes on.
        if (self)
            self->m_modalLoop = nullptr;
        throw;
    }
    // The form's own events may have hidden or unloaded it during showWindow. An exit asked of a
    // loop that has not started is lost, so entering exec now would wait with nothing to end it.
    if (!self || !m_loaded || !visible()) {
        if (self)
            m_modalLoop = nullptr;
        return;
    }
    if (driver) {
        const QString name = m_name;
        // Queued, so the driver runs inside exec below, where hiding the form can end the loop.
        // Tying it to the loop drops the call if the loop is gone first.
        QTimer::singleShot(0, &loop, [self, driver, name] {
            if (!self)
                return;
            guarded([&] { driver(*self); });
            // A form the driver left open would keep the loop running, so it is reported and
            // hidden, which lets Show return.
            if (self && self->m_loaded && self->visible()) {
                seams::detail::fail(QStringLiteral("Lomake %1 jäi näkyviin ohjaimen jälkeen").arg(name));
                self->Hide();
            }
        });
    }
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        self->m_modalLoop = nullptr;
        // Qt applies a change of modality only to a hidden window, so a form that is still showing
        // keeps it.
        if (!self->isVisible())
            self->setWindowModality(Qt::NonModal);
    }
}

void Form::leaveModalLoop()
{
    if (m_modalLoop)
        m_modalLoop->exit();
}

void Form::Hide()
{
    if (!m_loaded)
        Load(*this);
    if (m_subWindow)
        m_subWindow->hide();
    else
        hide();
    // Hiding a sub window, or a form that is already hidden, need not bring this form a hide
    // event, so the loop is ended here as well.
    leaveModalLoop();
    if (activeSlot() == this)
        activeSlot() = nullptr;
}

bool Unload(Form* form, int mode)
{
    // A form that is already on its way out counts as done, so an unload handler that unloads its
    // own form does not start over.
    if (!form || !form->m_loaded || form->m_unloading)
        return true;
    if (auto* mdi = qobject_cast<MdiForm*>(form))
        return mdi->unloadWithChildren(mode);
    form->m_unloading = true;
    try {
        int cancel = 0;
        form->Form_QueryUnload(cancel, mode);
        // Both events share one flag. If Form_QueryUnload sets it to 1, Form_Unload is not run and
        // the form stays loaded; if Form_Unload sets it, the result is the same.
        if (!cancel)
            form->Form_Unload(cancel);
        if (cancel) {
            form->m_unloading = false;
            return false;
        }
    } catch (...) {
        // After an error the form is still loaded, and clearing the mark lets a later Unload try
        // again.
        form->m_unloading = false;
        throw;
    }
    form->finishUnload();
    return true;
}

void Form::finishUnload()
{
    // Forgotten before anything closes, so a get for this class from here on makes a new form
    // instead of returning the dying one.
    m_loaded = false;
    forgetForm(this);
    if (activeSlot() == this)
        activeSlot() = nullptr;
    leaveModalLoop();
    if (m_subWindow) {
        if (auto* mdi = MdiForm::current())
            mdi->detach(this);
    }
    m_closingFromCode = true;
    hide();
    // Deleted later because Unload is often called from a handler of this very form, which still
    // has to return through it.
    deleteLater();
    // The program ends when its last form is unloaded (a hidden but loaded
    // form keeps it going). Looked at later: a handler that unloads every
    // form often shows the next one at once.
    if (loaded().isEmpty() && !seams::active()) {
        QTimer::singleShot(0, qApp, [] {
            if (loaded().isEmpty())
                QCoreApplication::quit();
        });
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    // A form that is not loaded, or is already being taken down, closes without questions. For
    // others the close box only asks, and a refusal leaves the window open.
    if (m_closingFromCode || m_destroying || !m_loaded || m_unloading) {
        event->accept();
        return;
    }
    // Our own unload hides the window when it goes through.
    event->ignore();
    guarded([this] { Unload(this, vbFormControlMenu); });
}

void Form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // On the first show Qt resizes before the window counts as visible.
    if (m_loaded && !m_unloading && !isHidden())
        guarded([this] { Form_Resize(); });
}

void Form::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Spontaneous hides come from the window system, as when the window is minimized, and must not
    // end a modal Show.
    if (!event->spontaneous())
        leaveModalLoop();
}

bool Form::event(QEvent* event)
{
    // isWindow leaves out a form embedded as an MDI child, which does not take part as a window of
    // its own.
    if (event->type() == QEvent::WindowActivate && isWindow() && isVisible() && m_loaded && !m_unloading)
        guarded([this] { FormAccess::becomeActive(this); });
    return QMainWindow::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    return QMainWindow::eventFilter(watched, event);
}

QList<Form*> loadedForms()
{
    return loaded();
}

bool unloadAll()
{
    return eachLoadedNewestFirst([](Form* f) { return Unload(f); });
}

Form* findForm(const QString& name)
{
    for (Form* f : loaded()) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

Form* activeForm()
{
    Form* f = activeSlot();
    // Checked at each call, since a form can stop being visible without the slot being cleared.
    if (f && f->isLoaded() && f->visible())
        return f;
    return nullptr;
}

namespace detail {

Form* defaultInstance(std::type_index type)
{
    auto it = defaults().find(type);
    return it == defaults().end() ? nullptr : it->second;
}

void setDefaultInstance(std::type_index type, Form* form)
{
    // get stores the form here before loading it, so a Form_Load that calls get for its own class
    // receives this same instance.
    defaults()[type] = form;
}

void discardAllForms()
{
    eachLoadedNewestFirst([](Form* f) {
        FormAccess::discard(f);
        return true;
    });
    defaults().clear();
    activeSlot() = nullptr;
    // Carries out the deletions that earlier unloads put off with deleteLater, which would
    // otherwise wait for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace detail

} // namespace forms
