#include "platform/forms/waitnotice.h"

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/runtime/waitnotice.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace forms {

namespace {

// The window whose title tells of the wait: the main window, as for the
// long runs' counters; the active window before there is one (the company
// list).
Form* captionWindow()
{
    if (MdiForm* mdi = MdiForm::current(); mdi && mdi->isLoaded())
        return mdi;
    return activeForm();
}

// The title the program gave the window, without what a maximised child
// adds to the main window's.
QString ownCaption(Form* window)
{
    if (auto* mdi = qobject_cast<MdiForm*>(window))
        return mdi->ownCaption();
    return window->caption();
}

bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

class WaitNoticeWindows : public QObject, public vb::WaitNoticeHandler {
public:
    void show(const vb::WaitNotice* wait, const QString& caption) override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        Shown s;
        s.wait = wait;
        s.window = captionWindow();
        if (s.window) {
            s.before = ownCaption(s.window);
            s.window->setCaption(caption);
        }
        s.caption = caption;
        m_shown.push_back(s);
    }

    void keepAlive() override
    {
        m_keptAlive = true;
        // The window system's input stays in its queue (ExcludeUserInputEvents);
        // input posted by the program itself (SendKeys) is held here.
        QCoreApplication::instance()->installEventFilter(this);
        struct Remove {
            QObject* filter;
            ~Remove() { QCoreApplication::instance()->removeEventFilter(filter); }
        } remove{this};
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::ExcludeUserInputEvents);
    }

    void hide(const vb::WaitNotice* wait) override
    {
        const auto it = std::find_if(m_shown.begin(), m_shown.end(), [wait](const Shown& s) { return s.wait == wait; });
        if (it == m_shown.end())
            return;
        const Shown s = *it;
        const auto later = std::find_if(it + 1, m_shown.end(), [&s](const Shown& o) { return o.window == s.window; });
        if (later != m_shown.end()) {
            // A wait inside this one goes on: its caption stays, and once it
            // ends what was before this one comes back in place of this one's.
            if (later->before == s.caption)
                later->before = s.before;
        } else if (s.window && ownCaption(s.window) == s.caption) {
            // Put back unless the program has set a title of its own since;
            // a child window opened, closed or activated meanwhile keeps its
            // part of the main window's title.
            s.window->setCaption(s.before);
        }
        m_shown.erase(it);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
        if (!m_shown.empty())
            return;
        for (Held& h : std::exchange(m_held, {})) {
            if (h.receiver)
                QCoreApplication::postEvent(h.receiver, h.event.release());
        }
        // A list that could not read its rows while its database was
        // waited for is painted again now.
        if (std::exchange(m_keptAlive, false)) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible())
                    w->update();
            }
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!isUserInput(e->type()))
            return false;
        m_held.push_back(Held{o, std::unique_ptr<QEvent>(e->clone())});
        return true;
    }

private:
    struct Shown {
        const vb::WaitNotice* wait = nullptr;
        QPointer<Form> window;
        QString before;
        QString caption;
    };
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Shown> m_shown;
    std::vector<Held> m_held;
    bool m_keptAlive = false;
};

std::unique_ptr<WaitNoticeWindows>& installed()
{
    static std::unique_ptr<WaitNoticeWindows> handler;
    return handler;
}

} // namespace

void installWaitNotice()
{
    if (!installed())
        installed() = std::make_unique<WaitNoticeWindows>();
    vb::setWaitNoticeHandler(installed().get());
}

void removeWaitNotice()
{
    vb::setWaitNoticeHandler(nullptr);
}

} // namespace forms
