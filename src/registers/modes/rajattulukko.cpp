#include "registers/modes/rajattulukko.h"

#include "shared/system/tyolukko.h"

#include <QFile>

#include <fcntl.h>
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
    const QByteArray polku = QFile::encodeName(lukkotiedosto(kortisto));
    const int kahva = ::open(polku.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
    const QByteArray polku = QFile::encodeName(lukkotiedosto(kortisto));
    const int kahva = ::open(polku.constData(), O_RDONLY | O_CLOEXEC);
    if (kahva < 0)
        return false;
    const off_t oma = ::getpid();
    const bool muu = muuLukitsee(kahva, 0, oma) || muuLukitsee(kahva, oma + 1, 0);
    ::close(kahva);
    return muu;
}

} // namespace kolvek
