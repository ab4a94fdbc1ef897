#include "platform/runtime/waitnotice.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace vb {

namespace {

// A wait shorter than this is no wait to the user: a lock another program
// takes for one save is let go of in a moment.
constexpr int DefaultDelay = 400;
// Painting a few times a second is enough; the loops tick every
// millisecond or ten.
constexpr qint64 KeepAliveInterval = 30;

WaitNoticeHandler* g_handler = nullptr;
int g_delay = DefaultDelay;
// A wait met while another keeps the windows painted (a repaint that reads
// a database another program holds) shows nothing and paints nothing: the
// outer one does both.
int g_keepingAlive = 0;

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void setWaitNoticeHandler(WaitNoticeHandler* handler)
{
    g_handler = handler;
}

WaitNoticeHandler* waitNoticeHandler()
{
    return g_handler;
}

int setWaitNoticeDelay(int milliseconds)
{
    return std::exchange(g_delay, milliseconds);
}

void resetWaitNoticeDelay()
{
    g_delay = DefaultDelay;
}

WaitNotice::WaitNotice(const QString& what) : WaitNotice(Work{caption(what)}) {}

WaitNotice::WaitNotice(Work work) : m_caption(std::move(work.caption))
{
    m_clock.start();
}

WaitNotice::~WaitNotice()
{
    end();
}

void WaitNotice::tick()
{
    if (g_keepingAlive > 0 || !(m_shown || (g_handler && onUiThread())))
        return;
    const qint64 now = m_clock.elapsed();
    if (!m_shown) {
        if (now < g_delay)
            return;
        m_handler = g_handler;
        m_handler->show(this, m_caption);
        m_shown = true;
    } else if (now - m_lastKeptAlive < KeepAliveInterval) {
        return;
    }
    m_lastKeptAlive = now;
    struct Keeping {
        Keeping() { ++g_keepingAlive; }
        ~Keeping() { --g_keepingAlive; }
    } keeping;
    m_handler->keepAlive();
}

void WaitNotice::end()
{
    if (!m_shown)
        return;
    m_shown = false;
    std::exchange(m_handler, nullptr)->hide(this);
}

QString WaitNotice::caption(const QString& what)
{
    return QStringLiteral("Odotetaan, että toinen työasema vapauttaa ") + what + QStringLiteral("…");
}

} // namespace vb
