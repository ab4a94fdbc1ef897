/*
 * Turns old drive-letter paths into paths of the local file system and keeps the folders they
 * start from. mapPath sends a letter through driveFolder and a relative path through CurDir, then
 * tidies the result. Folders set at run time live in one mutex-guarded state and win over
 * environment variables, which win over defaults under the home folder. Folders are kept with a
 * final "/", so a name can be appended directly.
 */
#include "platform/runtime/folders.h"

#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

struct FolderState {
    std::mutex lock;
    QString removable;
    // Keyed by the upper-case letter, on storing and on lookup alike.
    QHash<QChar, QString> drives;
    // Empty until a folder is set; CurDir then answers with the process's working folder.
    QString current;
    QString privateTemp; // chosen once when the shared name is not ours
};

FolderState& state()
{
    static FolderState s;
    return s;
}

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

QString homeFolder()
{
    return withSlash(QDir::homePath());
}

// The folder the drive folders stand beside.
QString drivesParent()
{
    // cleanPath works on the text alone, so the folder need not exist: ".../kolvek/c/.." gives
    // ".../kolvek/".
    return withSlash(QDir::cleanPath(workstationFolder() + QStringLiteral("..")));
}

QString userNameForTemp()
{
    QString u = env("USER");
    if (u.isEmpty())
        u = env("LOGNAME");
    if (u.isEmpty())
        u = QString::number(getuid());
    return u;
}

bool isPrivateFolder(const QString& path)
{
    struct stat st;
    const QByteArray p = QFile::encodeName(path);
    if (lstat(p.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

} // namespace

// Empty stays empty: a slash added to it would name the root folder.
QString withSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    if (folder.endsWith(u'\\'))
        return folder.left(folder.size() - 1) + u'/';
    return folder + u'/';
}

QString programFolder()
{
    const QString own = env("KOLVEK_KANSIO");
    if (!own.isEmpty())
        return withSlash(own);
    const QString data = env("XDG_DATA_HOME");
    if (!data.isEmpty())
        return withSlash(data) + QStringLiteral("kolvek/");
    return homeFolder() + QStringLiteral(".local/share/kolvek/");
}

// The default places of the other drives follow this one: with KOLVEK_ASEMA_C=/srv/w/c, drive D is
// /srv/w/d/. A folder given to setDriveFolder for C does not move them.
QString workstationFolder()
{
    const QString own = env("KOLVEK_ASEMA_C");
    if (!own.isEmpty())
        return withSlash(own);
    return homeFolder() + QStringLiteral(".local/state/kolvek/c/");
}

QString removableFolder()
{
    {
        FolderState& s = state();
        std::lock_guard g(s.lock);
        if (!s.removable.isEmpty())
            return s.removable;
    }
    return drivesParent() + QStringLiteral("a/");
}

void setRemovableFolder(const QString& folder)
{
    FolderState& s = state();
    std::lock_guard g(s.lock);
    s.removable = withSlash(folder);
}

QString temporaryFolder()
{
    QString base = env("TMPDIR");
    if (base.isEmpty())
        base = QStringLiteral("/tmp");
    QString folder = withSlash(base) + QStringLiteral("kolvek-") + userNameForTemp() + u'/';
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        // mkpath makes the folder with the umask's rights, so they are narrowed to the owner here.
        chmod(QFile::encodeName(folder).constData(), 0700);
    }
    if (isPrivateFolder(folder))
        return folder;
    // Someone else holds the name (or it is a link): use a folder of our own.
    FolderState& s = state();
    std::lock_guard g(s.lock);
    // Checked again on each call that gets here, so a folder deleted meanwhile is replaced by a
    // new one.
    if (s.privateTemp.isEmpty() || !isPrivateFolder(s.privateTemp)) {
        QByteArray tmpl = QFile::encodeName(withSlash(base) + QStringLiteral("kolvek-XXXXXX"));
        // mkdtemp writes the chosen name over the X's in tmpl, which is why tmpl is read
        // afterwards.
        if (mkdtemp(tmpl.data()))
            s.privateTemp = withSlash(QFile::decodeName(tmpl));
        else
            raise(75);
    }
    return s.privateTemp;
}

QString driveFolder(QChar letter)
{
    const QChar l = letter.toUpper();
    {
        // The block ends the lock before removableFolder is called below: that takes the same
        // mutex, which is not recursive, and would deadlock.
        FolderState& s = state();
        std::lock_guard g(s.lock);
        const auto it = s.drives.constFind(l);
        if (it != s.drives.constEnd())
            return *it;
    }
    if (l == u'C')
        return workstationFolder();
    if (l == u'A' || l == u'B')
        return removableFolder();
    return drivesParent() + l.toLower() + u'/';
}

void setDriveFolder(QChar letter, const QString& folder)
{
    FolderState& s = state();
    std::lock_guard g(s.lock);
    s.drives.insert(letter.toUpper(), withSlash(folder));
}

QString CurDir()
{
    {
        FolderState& s = state();
        std::lock_guard g(s.lock);
        if (!s.current.isEmpty())
            return s.current;
    }
    return withSlash(QDir::currentPath());
}

// The process's own working folder is not changed, so a relative path follows this folder only
// when it goes through mapPath.
void setCurrentFolder(const QString& folder)
{
    FolderState& s = state();
    std::lock_guard g(s.lock);
    s.current = withSlash(folder);
}

void ChDir(const QString& path)
{
    // The folder may be spelled in another case than it exists.
    QString mapped = withSlash(mapPath(path));
    if (!QFileInfo(mapped).isDir()) {
        mapped = withSlash(resolvePath(mapped));
        if (!QFileInfo(mapped).isDir())
            raise(76);
    }
    setCurrentFolder(mapped);
}

// Only the first character counts. There is one current folder, not one for each drive, so this
// goes to the drive's top folder, without checking that it exists.
void ChDrive(const QString& drive)
{
    if (drive.isEmpty())
        return;
    const QChar l = drive[0];
    if (!l.isLetter())
        raise(68);
    setCurrentFolder(driveFolder(l));
}

void resetFolders()
{
    FolderState& s = state();
    std::lock_guard g(s.lock);
    // privateTemp is kept, so temporaryFolder can go on using the folder it made.
    s.removable.clear();
    s.drives.clear();
    s.current.clear();
}

QString mapPath(const QString& oldPath)
{
    if (oldPath.isEmpty())
        return oldPath;
    QString p = oldPath;
    p.replace(u'\\', u'/');
    bool trailing = p.endsWith(u'/');
    QString full;
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter() && p[0].unicode() < 128) {
        QString rest = p.mid(2);
        // Without its leading slashes "C:\x" and "C:x" mean the same, both counted from the
        // drive's top folder.
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
        full = driveFolder(p[0]) + rest;
        trailing = trailing || rest.isEmpty();
    } else if (p.startsWith(u'/')) {
        full = p;
    } else {
        full = CurDir() + p;
    }
    full = QDir::cleanPath(full);
    // cleanPath drops a final slash; it is put back when the caller wrote one or named a bare
    // drive such as "C:".
    if ((trailing || full.isEmpty()) && !full.endsWith(u'/'))
        full += u'/';
    return full;
}

} // namespace vb
