#pragma once
// A named pipe where a file is looked for, for the roads that must refuse
// it at once: opened for reading, a pipe waits for a writer for good. Should
// a road open it all the same, a watch lets it go after a while (it opens
// the pipe for writing and closes it, so the open returns and a read meets
// the end) and counts it: the test fails on the count rather than hangs.
// Made for writers (`kirjoittajille`), the pipe waits for a reader instead:
// past its time the watch opens it for reading and reads it to the end,
// counting each time it meets a writer there or bytes written.
//
//     testtuki::Putki putki(kansio + QStringLiteral("putki.zeb"));
//     ...run the road on putki.polku()...
//     EXPECT_EQ(putki.paastetyt(), 0);

#include <QFile>
#include <QString>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testtuki {

class Putki {
public:
    enum Odottaja { Lukijoille, Kirjoittajille };

    explicit Putki(QString polku, std::chrono::milliseconds vahti = std::chrono::seconds(5),
                   Odottaja odottaja = Lukijoille)
        : m_polku(std::move(polku)), m_nimi(QFile::encodeName(m_polku))
    {
        m_tehty = ::mkfifo(m_nimi.constData(), 0600) == 0;
        m_vahti = std::thread([this, vahti, odottaja] {
            if (odottaja == Lukijoille)
                vahdi(vahti);
            else
                vahdiKirjoittajia(vahti);
        });
    }
    ~Putki()
    {
        {
            std::lock_guard l(m_lukko);
            m_loppu = true;
        }
        m_ehto.notify_all();
        m_vahti.join();
        ::unlink(m_nimi.constData());
    }
    Putki(const Putki&) = delete;
    Putki& operator=(const Putki&) = delete;

    const QString& polku() const { return m_polku; }
    bool tehty() const { return m_tehty; }
    // How many readers the watch had to let go.
    int paastetyt() const { return m_paastetyt; }

private:
    void vahdi(std::chrono::milliseconds aika)
    {
        std::unique_lock l(m_lukko);
        if (m_ehto.wait_for(l, aika, [this] { return m_loppu; }))
            return;
        // Past its time every reader is let go, until the end. A writer's
        // open without a reader fails at once.
        while (!m_ehto.wait_for(l, std::chrono::milliseconds(20), [this] { return m_loppu; })) {
            const int fd = ::open(m_nimi.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                ++m_paastetyt;
            }
        }
    }

    void vahdiKirjoittajia(std::chrono::milliseconds aika)
    {
        std::unique_lock l(m_lukko);
        if (m_ehto.wait_for(l, aika, [this] { return m_loppu; }))
            return;
        // Held open to the end: a writer let go never writes into a pipe
        // nobody reads (which would end the test program).
        const int fd = ::open(m_nimi.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        while (!m_ehto.wait_for(l, std::chrono::milliseconds(20), [this] { return m_loppu; })) {
            char puskuri[4096];
            const ssize_t n = ::read(fd, puskuri, sizeof puskuri);
            if (n > 0 || (n < 0 && errno == EAGAIN))
                ++m_paastetyt;
        }
        ::close(fd);
    }

    QString m_polku;
    QByteArray m_nimi;
    bool m_tehty = false;
    std::atomic<int> m_paastetyt{0};
    std::mutex m_lukko;
    std::condition_variable m_ehto;
    bool m_loppu = false;
    std::thread m_vahti;
};

} // namespace testtuki
