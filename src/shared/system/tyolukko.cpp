#include "shared/system/tyolukko.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/waitnotice.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace kolvek {

std::unique_ptr<vb::LockFile> fe_VaraaTyotiedosto(const QString& tiedosto)
{
    // Linux deletes a file that is in use: the lock tells whether another
    // running copy uses it. The holder keeps an OS lock on the lock file,
    // which ends with its program; so a lock of any age stays while its
    // program runs, and one nobody holds is taken.
    // Beside the file as the runtime finds it: a folder spelled in another
    // letter case is the same folder, and the lock the same lock.
    const QString polku = vb::resolvePath(tiedosto) + QStringLiteral(".lock");
    auto lukko = std::make_unique<vb::LockFile>(polku);
    if (lukko->tryLock())
        return lukko;
    if (lukko->error() == vb::LockFile::LockFailedError)
        return nullptr;
    vb::raise(75);
}

std::unique_ptr<vb::LockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit, const QString& mita)
{
    const QDeadlineTimer loppu(millisekunnit);
    vb::WaitNotice odotus(mita.isEmpty() ? QStringLiteral("tiedoston ") + QFileInfo(tiedosto).fileName() : mita);
    for (;;) {
        if (auto lukko = fe_VaraaTyotiedosto(tiedosto))
            return lukko;
        odotus.tick();
        if (loppu.hasExpired())
            return nullptr;
        // Often: a batch run lets go of its number lock only for moments.
        QThread::msleep(10);
    }
}

} // namespace kolvek
