#include "shared/system/tyolukko.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/waitnotice.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace kolvek {

namespace {
constexpr std::chrono::milliseconds VierasLukkoVanhenee{10000};
// A live program is between making its lock file and taking the file's OS
// lock only for two system calls; past this age an empty file is a cut one.
constexpr std::chrono::milliseconds KeskenTehtyVanhenee{2000};
} // namespace

bool fe_OtaLukko(QLockFile& lukko, const QString& polku)
{
    if (lukko.tryLock(0))
        return true;
    const QFileInfo tieto(polku);
    if (lukko.error() != QLockFile::LockFailedError || !tieto.exists() || tieto.size() != 0)
        return false;
    // QLockFile judges a file of no owner by its age alone, and removes it
    // only when it gets the file's OS lock, which a live maker holds from
    // just after the making on.
    const std::chrono::milliseconds vanhenee = lukko.staleLockTimeAsDuration();
    lukko.setStaleLockTime(std::min(vanhenee, KeskenTehtyVanhenee));
    const bool otettu = lukko.tryLock(0);
    lukko.setStaleLockTime(vanhenee);
    return otettu;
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
    const QString polku = vb::resolvePath(tiedosto) + QStringLiteral(".lock");
    auto lukko = std::make_unique<QLockFile>(polku);
    lukko->setStaleLockTime(VierasLukkoVanhenee);
    if (fe_OtaLukko(*lukko, polku))
        return lukko;
    if (lukko->error() == QLockFile::LockFailedError)
        return nullptr;
    vb::raise(75);
}

std::unique_ptr<QLockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit, const QString& mita)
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
