#pragma once
// A program of a test telling that it waits: while the object lives, each
// wait of any kind this program shows (a lock, a work file, a database's
// busy wait) runs the function given, or makes the file named, so that the
// other program, paused at a moment of its own, knows it may go on.

#include "platform/runtime/waitnotice.h"

#include <QFile>
#include <QString>
#include <functional>
#include <utility>

namespace testtuki {

class OdotusMerkki : public vb::WaitNoticeHandler {
public:
    explicit OdotusMerkki(std::function<void()> nahty)
        : m_nahty(std::move(nahty)), m_edellinen(vb::waitNoticeHandler())
    {
        vb::setWaitNoticeHandler(this);
        vb::setWaitNoticeDelay(0);
    }
    explicit OdotusMerkki(const QString& merkki)
        : OdotusMerkki([merkki] { QFile(merkki).open(QIODevice::WriteOnly); })
    {
    }
    ~OdotusMerkki() override
    {
        vb::setWaitNoticeHandler(m_edellinen);
        vb::resetWaitNoticeDelay();
    }
    OdotusMerkki(const OdotusMerkki&) = delete;
    OdotusMerkki& operator=(const OdotusMerkki&) = delete;

    void show(const vb::WaitNotice*, const QString&) override { m_nahty(); }
    void keepAlive() override {}
    void hide(const vb::WaitNotice*) override {}

private:
    std::function<void()> m_nahty;
    vb::WaitNoticeHandler* m_edellinen;
};

} // namespace testtuki
