#include "shared/system/tyolukko.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QThread>

#include <chrono>

namespace kolvek {

namespace {
constexpr std::chrono::milliseconds VierasLukkoVanhenee{10000};
}

std::unique_ptr<QLockFile> fe_VaraaTyotiedosto(const QString& tiedosto)
{
    // Linux deletes a file that is in use: the lock tells whether another
    // running copy uses it. The holder keeps an OS lock on the lock file,
    // which ends with its program; so a lock of any age stays while its
    // program runs, and one nobody holds goes: at once when its program
    // was of this machine, after the age below when of another, since a
    // lock just being made holds no OS lock for a moment.
    // Beside the file as the runtime finds it: a folder spelled in another
    // letter case is the same folder, and the lock the same lock.
    auto lukko = std::make_unique<QLockFile>(vb::resolvePath(tiedosto) + QStringLiteral(".lock"));
    lukko->setStaleLockTime(VierasLukkoVanhenee);
    if (lukko->tryLock(0))
        return lukko;
    if (lukko->error() == QLockFile::LockFailedError)
        return nullptr;
    vb::raise(75);
}

std::unique_ptr<QLockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit)
{
    const QDeadlineTimer loppu(millisekunnit);
    for (;;) {
        if (auto lukko = fe_VaraaTyotiedosto(tiedosto))
            return lukko;
        if (loppu.hasExpired())
            return nullptr;
        // Often: a batch run lets go of its number lock only for moments.
        QThread::msleep(10);
    }
}

} // namespace kolvek
