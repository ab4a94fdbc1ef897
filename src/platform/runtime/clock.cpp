/*
 * Answers day-number and tick queries from the system, or from one frozen pair of values behind a
 * mutex. setNow freezes the pair, advanceClock shifts both by the same span, and resetClock hands
 * readers back to the system.
 */
#include "platform/runtime/clock.h"

#include "platform/runtime/dates.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <atomic>
#include <mutex>

namespace vb {

namespace {

struct Clock {
    std::mutex lock;
    bool stopped = false;
    double now = 0;     // the stopped moment
    qint64 ticks = 0;   // tick count at the stopped moment
};

Clock& clock()
{
    static Clock c;
    return c;
}

qint64 systemTicks()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0, so a caller's "not started yet" value stays distinct.
    return started.elapsed() + 1000;
}

} // namespace

void setNow(double dayNumber)
{
    Clock& c = clock();
    std::lock_guard g(c.lock);
    // A repeated setNow on a stopped clock changes the day but keeps the ticks, so tick
    // differences do not jump.
    if (!c.stopped)
        c.ticks = systemTicks();
    c.stopped = true;
    c.now = dayNumber;
}

void advanceClock(double seconds)
{
    Clock& c = clock();
    std::lock_guard g(c.lock);
    if (!c.stopped)
        return;
    c.now += seconds / 86400.0;
    // Fractions of a millisecond are cut off: 1.5 seconds adds 1500 ticks, 0.0004 adds none.
    c.ticks += static_cast<qint64>(seconds * 1000.0);
}

void resetClock()
{
    Clock& c = clock();
    std::lock_guard g(c.lock);
    c.stopped = false;
}

bool clockIsSet()
{
    Clock& c = clock();
    std::lock_guard g(c.lock);
    return c.stopped;
}

double currentDayNumber()
{
    {
        Clock& c = clock();
        std::lock_guard g(c.lock);
        if (c.stopped)
            return c.now;
    }
    // The lock is already released here, so the conversion holds up no other caller.
    return fromQDateTime(QDateTime::currentDateTime());
}

qint64 currentTickCount()
{
    Clock& c = clock();
    std::lock_guard g(c.lock);
    return c.stopped ? c.ticks : systemTicks();
}

} // namespace vb
