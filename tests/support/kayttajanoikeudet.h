#pragma once
// Folder and file rights as a user meets them. Root passes every permission
// check of the file system, so a folder made read-only for a test would
// still be written. While a KayttajanOikeudet lives, the test's thread has
// no such power (the capabilities that override permissions are taken out
// of its effective set, and put back when it ends): a read-only folder or
// file refuses it as it refuses the user. For any other user nothing
// changes. Only the thread that made it is affected. Other powers may be
// taken out with them (CAP_FOWNER: another user's file in a sticky folder).
// Another user's program is a child running as "nobody" (toisenaKayttajana).

#include "platform/runtime/lockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <initializer_list>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testtuki {

class KayttajanOikeudet {
public:
    explicit KayttajanOikeudet(std::initializer_list<int> lisaksi = {})
    {
        if (::geteuid() != 0)
            return;
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &otsake, m_ennen) != 0) {
            ADD_FAILURE() << "capget failed";
            return;
        }
        __user_cap_data_struct ilman[2] = {m_ennen[0], m_ennen[1]};
        for (const int kyky : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            ilman[kyky / 32].effective &= ~(1u << (kyky % 32));
        for (const int kyky : lisaksi)
            ilman[kyky / 32].effective &= ~(1u << (kyky % 32));
        m_otettu = ::syscall(SYS_capset, &otsake, ilman) == 0;
        if (!m_otettu)
            ADD_FAILURE() << "capset failed";
    }
    ~KayttajanOikeudet()
    {
        if (!m_otettu)
            return;
        __user_cap_header_struct otsake{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &otsake, m_ennen);
    }
    KayttajanOikeudet(const KayttajanOikeudet&) = delete;
    KayttajanOikeudet& operator=(const KayttajanOikeudet&) = delete;

private:
    __user_cap_data_struct m_ennen[2] = {};
    bool m_otettu = false;
};

// Another user of the machine, played by root's tests.
inline constexpr uid_t Nobody = 65534;

// Another user's file at a name the program makes again, as an office
// meets it: 0666 in a sticky folder and in one every user may write, and
// rw-r--r-- (made under the umask 022), which this user may not write.
struct ToisenTiedosto {
    const char* nimi;
    mode_t kansio;
    mode_t tiedosto;
};
inline constexpr ToisenTiedosto ToisenTiedostot[] = {
    {"0666 in a sticky folder", 01777, 0666},
    {"0666 in a folder every user may write", 0777, 0666},
    {"0644 in a folder every user may write", 0777, 0644},
};

// The words of a write refused on another user's file this user may not
// write, after `alku` ("Tiedosto '<file>" or "Tietokanta '<file>"): whose
// it is and who can give the right.
inline QString toisenKayttajanSanat(const QString& alku)
{
    return alku + QStringLiteral("' on toisen käyttäjän (") + vb::ownerName(Nobody) +
           QStringLiteral(") tiedosto, eikä tällä käyttäjällä ole oikeutta kirjoittaa siihen. Tiedoston omistaja "
                          "tai ylläpitäjä voi antaa kirjoitusoikeuden kaikille kansion käyttäjille.");
}

// A folder every user of the machine may write in, as an office's shared
// company folder: itself 0777, and each folder above it searchable by
// everyone up to the first sticky one (the temporary folders' root).
inline void kaikkienKansio(const QString& kansio)
{
    for (QString k = QDir::cleanPath(kansio); k != QStringLiteral("/"); k = QFileInfo(k).path()) {
        struct stat s = {};
        ASSERT_EQ(::stat(QFile::encodeName(k).constData(), &s), 0) << k.toStdString();
        if (s.st_mode & S_ISVTX)
            break;
        ASSERT_EQ(::chmod(QFile::encodeName(k).constData(), (s.st_mode & 07777) | S_IXOTH), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(QDir::cleanPath(kansio)).constData(), 0777), 0);
}

// Runs `tyo` as another user: in a child process of this program (a fork:
// the program's state as it stands) running as "nobody" with the umask
// given. True when it answered true. The caller closes its databases first:
// the child must not use a connection of this process. The child ends
// without running this process's destructors and reports nothing to the
// test; its answer is all.
inline bool toisenaKayttajana(mode_t maski, const std::function<bool()>& tyo)
{
    const pid_t lapsi = ::fork();
    if (lapsi < 0)
        return false;
    if (lapsi == 0) {
        int tulos = 3;
        if (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0) {
            ::umask(maski);
            try {
                tulos = tyo() ? 0 : 1;
            } catch (...) {
                tulos = 2;
            }
        }
        ::_exit(tulos);
    }
    int tila = 0;
    while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(tila) && WEXITSTATUS(tila) == 0)
        << "the other user's program ended " << (WIFEXITED(tila) ? WEXITSTATUS(tila) : -WTERMSIG(tila));
    return WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
}

} // namespace testtuki
