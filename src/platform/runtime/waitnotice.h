#pragma once
// What the user sees while the program waits for another program to let go
// of a shared file (a lock of the company folder): for a moment nothing,
// then the hourglass and a caption that names what is waited for, with the
// windows kept painted, until the wait ends whichever way. A long work of
// the program's own (the upgrade of a billing database) is told so too.
//
// The layers that wait know no windows: they tick a WaitNotice between
// their tries, and the handler that shows it is installed at start-up by
// the forms layer. Without a handler (or off the UI thread) a wait shows
// nothing.
//
//     vb::WaitNotice odotus(QStringLiteral("laskunumerot"));
//     while (!otettu()) {
//         odotus.tick();
//         ...sleep a little...
//     }

#include <QElapsedTimer>
#include <QString>

namespace vb {

class WaitNotice;

class WaitNoticeHandler {
public:
    virtual ~WaitNoticeHandler() = default;
    // The hourglass and the caption of `wait`, once it has lasted a moment.
    virtual void show(const WaitNotice* wait, const QString& caption) = 0;
    // Lets the window system paint and run its timers; the user's keys and
    // clicks wait until the last wait's hide().
    virtual void keepAlive() = 0;
    // `wait` is over: the pointer, and the caption unless the program has
    // set one of its own since, as before its show(). A wait inside another
    // may outlast it.
    virtual void hide(const WaitNotice* wait) = 0;
};

// The handler of every wait from now on; nullptr for none. A notice shown
// already is put back by the handler that showed it.
void setWaitNoticeHandler(WaitNoticeHandler* handler);
WaitNoticeHandler* waitNoticeHandler();

// How long a wait goes unseen, in milliseconds (a few hundred by default).
// Answers the value before; tests set 0 to see a notice at the first tick.
int setWaitNoticeDelay(int milliseconds);
void resetWaitNoticeDelay();

class WaitNotice {
public:
    // `what` is what is waited for, as the object of "vapauttaa":
    // "laskunumerot", "tiedoston laskut.zeb".
    explicit WaitNotice(const QString& what);
    // A long work of the program's own, told the same way: `caption` is
    // the whole title ("Päivitetään laskutustietokantaa 2026.zeb…"). The
    // work ticks between its steps.
    struct Work {
        QString caption;
    };
    explicit WaitNotice(Work work);
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    // Between two tries. Once the wait has lasted past the delay, shows the
    // notice and keeps the windows painted (a few times a second, however
    // often it is called). A wait that starts while another wait keeps the
    // windows painted shows nothing of its own.
    void tick();
    // The wait is over before the notice's scope ends: puts the pointer
    // and caption back now.
    void end();
    bool shown() const { return m_shown; }

    // "Odotetaan, että toinen työasema vapauttaa <what>…"
    static QString caption(const QString& what);

private:
    QString m_caption;
    QElapsedTimer m_clock;
    WaitNoticeHandler* m_handler = nullptr;   // the one that showed it
    qint64 m_lastKeptAlive = -1;
    bool m_shown = false;
};

} // namespace vb
