#pragma once
// A database file with a connection's shared lock of this process on it,
// as the database layer takes it, for the runtime's tests that have no
// database layer: whatever closes a descriptor of the file in this process
// lets go of the lock, and lukossa() tells it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testtuki {

class PidettyKanta {
public:
    explicit PidettyKanta(const QString& polku)
    {
        m_kahva = ::open(QFile::encodeName(polku).constData(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(m_kahva, 0);
        struct flock jaettu = alue(F_RDLCK);
        EXPECT_EQ(::fcntl(m_kahva, F_SETLK, &jaettu), 0);
    }
    ~PidettyKanta()
    {
        if (m_kahva >= 0)
            ::close(m_kahva);
    }
    PidettyKanta(const PidettyKanta&) = delete;
    PidettyKanta& operator=(const PidettyKanta&) = delete;

    // Whether another process still meets this one's lock on the file: a
    // lock once let go by a descriptor closed never comes back.
    bool lukossa() const
    {
        // The file itself, by whatever name it has now.
        const QByteArray tama = "/proc/" + QByteArray::number(::getpid()) + "/fd/" + QByteArray::number(m_kahva);
        const pid_t lapsi = ::fork();
        if (lapsi < 0)
            return false;
        if (lapsi == 0) {
            const int k = ::open(tama.constData(), O_RDWR | O_CLOEXEC);
            struct flock kirjoitus = alue(F_WRLCK);
            _exit(k >= 0 && ::fcntl(k, F_GETLK, &kirjoitus) == 0 && kirjoitus.l_type != F_UNLCK ? 0 : 1);
        }
        int tila = 0;
        return ::waitpid(lapsi, &tila, 0) == lapsi && WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
    }

    // Lets go, as a connection closing does.
    void vapauta()
    {
        ::close(m_kahva);
        m_kahva = -1;
    }

private:
    static struct flock alue(short tyyppi)
    {
        struct flock l = {};
        l.l_type = tyyppi;
        l.l_whence = SEEK_SET;
        l.l_start = 0x40000002;
        l.l_len = 510;
        return l;
    }

    int m_kahva = -1;
};

} // namespace testtuki
