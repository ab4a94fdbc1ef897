#include "registers/modes/rajattulukko.h"

#include "shared/system/tyolukko.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvek {

namespace {

// Each program locks the byte of its own process number, so that it can
// look past its own lock for the others'. The locks belong to the open file
// (not to the process): closing another handle of the file keeps them.
// Beside the card file the path stands for: a folder or name spelled in
// another letter case, or a link to the file, is the same card file, and
// the lock the same lock.
QString lukkotiedosto(const QString& kortisto)
{
    return fe_LukkojenPohja(kortisto) + QStringLiteral(".rajattu.lock");
}

struct flock lukitus(short tyyppi, off_t alku, off_t pituus)
{
    struct flock l {};
    l.l_type = tyyppi;
    l.l_whence = SEEK_SET;
    l.l_start = alku;
    l.l_len = pituus;
    return l;
}

// The lock file, the program's own: never opened through a link at its
// name (nothing made where a dangling one points), never waiting for a
// pipe's other end, and only a regular file of one name. One made here is
// readable and writable by every user whatever the umask; a read lock needs
// reading only, so another user's older file serves as it is. -1 when the
// name stands for something else or nothing can be made.
int avaaLukkotiedosto(const QByteArray& polku, bool tehden)
{
    constexpr int Liput = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // A file of other names is not even opened: closing it would let go of
    // the locks the program's database connections hold on it.
    struct stat nimetty {};
    if (::lstat(polku.constData(), &nimetty) == 0 && (!S_ISREG(nimetty.st_mode) || nimetty.st_nlink != 1))
        return -1;
    int kahva = -1;
    if (tehden) {
        kahva = ::open(polku.constData(), O_RDWR | O_CREAT | O_EXCL | Liput, 0666);
        if (kahva >= 0)
            ::fchmod(kahva, 0666);
        else if (errno == EEXIST)
            kahva = ::open(polku.constData(), O_RDWR | Liput);
        if (kahva < 0 && errno == EACCES)
            kahva = ::open(polku.constData(), O_RDONLY | Liput);
    } else {
        kahva = ::open(polku.constData(), O_RDONLY | Liput);
    }
    if (kahva < 0)
        return -1;
    struct stat tila {};
    if (::fstat(kahva, &tila) != 0 || !S_ISREG(tila.st_mode) || tila.st_nlink != 1) {
        ::close(kahva);
        return -1;
    }
    return kahva;
}

bool muuLukitsee(int kahva, off_t alku, off_t pituus)
{
    struct flock l = lukitus(F_WRLCK, alku, pituus);
    return ::fcntl(kahva, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

} // namespace

RajattuLukko::RajattuLukko(int kahva) : m_kahva(kahva) {}

RajattuLukko::~RajattuLukko()
{
    ::close(m_kahva);
}

std::unique_ptr<RajattuLukko> fe_VaraaRajattu(const QString& kortisto)
{
    const int kahva = avaaLukkotiedosto(QFile::encodeName(lukkotiedosto(kortisto)), true);
    if (kahva < 0)
        return nullptr;
    struct flock l = lukitus(F_RDLCK, ::getpid(), 1);
    if (::fcntl(kahva, F_OFD_SETLK, &l) != 0) {
        ::close(kahva);
        return nullptr;
    }
    return std::make_unique<RajattuLukko>(kahva);
}

bool fe_RajattuMuualla(const QString& kortisto)
{
    const int kahva = avaaLukkotiedosto(QFile::encodeName(lukkotiedosto(kortisto)), false);
    if (kahva < 0)
        return false;
    const off_t oma = ::getpid();
    const bool muu = muuLukitsee(kahva, 0, oma) || muuLukitsee(kahva, oma + 1, 0);
    ::close(kahva);
    return muu;
}

} // namespace kolvek
