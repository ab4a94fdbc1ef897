#pragma once
// Another process swapping what stands at a name over and over until it is
// ended: a new hard link to a file (a database the test holds) and a new
// small file of its own in turn, each put there by a rename, so that the
// name stands for the file, for one of its own, or for nothing, as a look
// happens to meet it.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testtuki {

class Vaihtaja {
public:
    // The swaps of `tiedosto` at `nimi`, by names of its own beside it.
    Vaihtaja(const QString& tiedosto, const QString& nimi)
    {
        const QByteArray kohde = QFile::encodeName(nimi);
        const QByteArray tiedostonNimi = QFile::encodeName(tiedosto);
        const QByteArray kova = kohde + ".kova";
        const QByteArray oma = kohde + ".oma";
        m_lapsi = ::fork();
        EXPECT_GE(m_lapsi, 0);
        if (m_lapsi != 0)
            return;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            if (::link(tiedostonNimi.constData(), kova.constData()) == 0)
                ::rename(kova.constData(), kohde.constData());
            const int k = ::open(oma.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (k >= 0)
                ::close(k);
            ::rename(oma.constData(), kohde.constData());
        }
    }
    ~Vaihtaja()
    {
        if (m_lapsi <= 0)
            return;
        ::kill(m_lapsi, SIGKILL);
        int tila = 0;
        ::waitpid(m_lapsi, &tila, 0);
    }
    Vaihtaja(const Vaihtaja&) = delete;
    Vaihtaja& operator=(const Vaihtaja&) = delete;

private:
    pid_t m_lapsi = -1;
};

} // namespace testtuki
