#include "registers/modes/rajattulukko.h"

#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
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

} // namespace

RajattuLukko::RajattuLukko(std::unique_ptr<vb::LockFile> lukko) : m_lukko(std::move(lukko)) {}

RajattuLukko::~RajattuLukko() = default;

std::unique_ptr<RajattuLukko> fe_VaraaRajattu(const QString& kortisto, bool kerrotaan)
{
    // The lock file is taken as every lock of the program: what else stands
    // at its name is replaced by the program's own file, whatever it stands
    // for left as it was; what cannot be replaced is told in its box.
    auto lukko = std::make_unique<vb::LockFile>(lukkotiedosto(kortisto), vb::LockFile::Shared);
    if (!lukko->tryLock()) {
        if (kerrotaan && !vb::lockNameTakenText(*lukko).isEmpty()) {
            try {
                vb::raiseLockError(*lukko);
            } catch (...) {
                vb::Err().capture();
                se_RaportoiVirhe(0, QStringLiteral("Rajattu"), QStringLiteral("fe_VaraaRajattu"));
            }
        }
        return nullptr;
    }
    struct flock l = lukitus(F_RDLCK, ::getpid(), 1);
    if (::fcntl(lukko->handle(), F_OFD_SETLK, &l) != 0)
        return nullptr;
    return std::make_unique<RajattuLukko>(std::move(lukko));
}

bool fe_RajattuMuualla(const QString& kortisto)
{
    // Asked of the file whatever names it has: a snapshot of the folder may
    // have given the lock of a set on show another name.
    return vb::recordLockedBesides(lukkotiedosto(kortisto), ::getpid());
}

} // namespace kolvek
