#include "registers/modes/rajattulukko.h"

#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "shared/system/tyolukko.h"

#include <unistd.h>

namespace kolvek {

namespace {

// Each program marks the byte of its own process number, so that it can
// look past its own lock for the others', in the file and in its folder,
// where a removal of the file's name leaves the mark. The locks belong to
// the open file (not to the process): closing another handle of the file
// keeps them. Beside the card file the path stands for: a folder or name
// spelled in another letter case, or a link to the file, is the same card
// file, and the lock the same lock.
QString lukkotiedosto(const QString& kortisto)
{
    return fe_LukkojenPohja(kortisto) + QStringLiteral(".rajattu.lock");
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
    if (!lukko->markShared(::getpid()))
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
