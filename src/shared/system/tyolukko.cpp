#include "shared/system/tyolukko.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/waitnotice.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace kolvek {

namespace {

// One try on the lock file of that name.
std::unique_ptr<vb::LockFile> varaa(const QString& lukkotiedosto)
{
    // Linux deletes a file that is in use: the lock tells whether another
    // running copy uses it. The holder keeps an OS lock on the lock file,
    // which ends with its program; so a lock of any age stays while its
    // program runs, and one nobody holds is taken.
    auto lukko = std::make_unique<vb::LockFile>(lukkotiedosto);
    if (lukko->tryLock())
        return lukko;
    if (lukko->error() == vb::LockFile::LockFailedError)
        return nullptr;
    vb::raiseLockError(*lukko);
}

// The lock beside the name the program uses. Its folder as every program
// on the folder names it (the disk's spelling, links followed: a folder
// reached through a linked parent or typed in other letters is one
// folder), the name itself never followed: a link at a work file's fixed
// name leads no lock into the folder it points to, where a user's file of
// the lock's name would be taken over.
QString lukkotiedosto(const QString& tiedosto)
{
    const QString loydetty = vb::resolvePath(tiedosto);
    const qsizetype kauttaviiva = loydetty.lastIndexOf(u'/');
    const QString kansio = loydetty.left(kauttaviiva + 1);
    const QString kanoninen = kansio.isEmpty() ? QString() : QFileInfo(kansio).canonicalFilePath();
    return (kanoninen.isEmpty() ? kansio : vb::withSlash(kanoninen)) + loydetty.mid(kauttaviiva + 1)
           + QStringLiteral(".lock");
}

} // namespace

QString fe_LukkojenPohja(const QString& tiedosto)
{
    // resolvePath finds the letters of the parts that exist but keeps a
    // link as a name of its own: another program reaching the file by its
    // own name would make a lock of another name beside it.
    const QString loydetty = vb::resolvePath(tiedosto);
    const QString kanoninen = QFileInfo(loydetty).canonicalFilePath();
    return kanoninen.isEmpty() ? loydetty : kanoninen;
}

std::unique_ptr<vb::LockFile> fe_VaraaTyotiedosto(const QString& tiedosto)
{
    return varaa(lukkotiedosto(tiedosto));
}

std::unique_ptr<vb::LockFile> fe_OdotaTyotiedostoa(const QString& tiedosto, int millisekunnit, const QString& mita)
{
    const QDeadlineTimer loppu(millisekunnit);
    vb::WaitNotice odotus(mita.isEmpty() ? QStringLiteral("tiedoston ") + QFileInfo(tiedosto).fileName() : mita);
    // Named once: every try is on the same lock file.
    const QString nimi = lukkotiedosto(tiedosto);
    for (;;) {
        if (auto lukko = varaa(nimi))
            return lukko;
        odotus.tick();
        if (loppu.hasExpired())
            return nullptr;
        // Often: a batch run lets go of its number lock only for moments.
        QThread::msleep(10);
    }
}

} // namespace kolvek
