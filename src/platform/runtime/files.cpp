#include "platform/runtime/files.h"

#include "platform/runtime/copysource.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/inplacewrite.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/shortnames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <csignal>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vb {

namespace {

bool hasWildcards(const QString& s)
{
    return s.contains(u'*') || s.contains(u'?');
}

// A missing file or folder; on the removable medium when its folder is
// missing altogether, the old "Disk not ready".
[[noreturn]] void raiseMissing(const QString& path, int number)
{
    const QString medium = removableFolder();
    if (path.startsWith(medium) && !QFileInfo(medium).isDir())
        raise(71);
    raise(number);
}

// Splits a mapped path into its folder (with "/") and last part.
void split(const QString& mapped, QString& folder, QString& name)
{
    const qsizetype at = mapped.lastIndexOf(u'/');
    folder = mapped.left(at + 1);
    name = mapped.mid(at + 1);
}

// The existing entry of `folder` whose name equals `name` ignoring case.
// The folder is read straight through first: most lookups are of a file
// that is not there in any case (a settings file not yet written), and a
// sorted listing each time costs. Only when several names match does the
// sorted listing choose, as it always did.
QString findIgnoringCase(const QString& folder, const QString& name)
{
    const QByteArray where = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
    DIR* d = ::opendir(where.constData());
    if (!d)
        return QString();
    QString match;
    int matches = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            match = entry;
            ++matches;
        }
    }
    ::closedir(d);
    if (matches < 2)
        return match;
    QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}

// A name to read that is there but is no file (a folder, a named pipe, a
// device) is told as it is, with the old system's number for a folder;
// a missing one is 53.
void requireFileToRead(const QString& file)
{
    const QFileInfo fi(file);
    if (fi.isFile())
        return;
    if (fi.exists())
        raise(75, errorText(75) + QStringLiteral(": '") + file + QStringLiteral("' ei ole tiedosto."));
    raiseMissing(file, 53);
}

bool existsNoFollow(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

QString resolveMapped(const QString& mapped)
{
    if (mapped.isEmpty() || existsNoFollow(mapped))
        return mapped;
    const bool trailing = mapped.endsWith(u'/') && mapped.size() > 1;
    const QStringList parts = mapped.split(u'/', Qt::SkipEmptyParts);
    QString cur = QStringLiteral("/");
    qsizetype i = 0;
    for (; i < parts.size(); ++i) {
        const QString candidate = cur + parts[i];
        if (existsNoFollow(candidate)) {
            cur = candidate + u'/';
            continue;
        }
        const QString found = findIgnoringCase(cur, parts[i]);
        if (found.isEmpty())
            break;
        cur += found + u'/';
    }
    for (; i < parts.size(); ++i)
        cur += parts[i] + u'/';
    if (!trailing && cur.size() > 1)
        cur.chop(1);
    return cur;
}

// The path of a file to create or replace: its folder resolved, its name as
// spelled unless a file of that name in another case exists.
QString targetPath(const QString& path)
{
    return resolvePath(path);
}

void requireFolderOf(const QString& resolved)
{
    QString folder, name;
    split(resolved, folder, name);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        raiseMissing(folder, 76);
}

bool readOnlyFile(const QFileInfo& fi)
{
    return fi.exists() && !(fi.permissions() & QFile::WriteOwner);
}

// The file that a write goes to, once its folder exists and nothing there
// (a folder, a read-only file) forbids writing it.
QString writableFile(const QString& path)
{
    const QString to = targetPath(path);
    requireFolderOf(to);
    const QFileInfo fi(to);
    if (fi.isDir())
        raise(75);
    if (readOnlyFile(fi))
        raise(70);
    return to;
}

struct DirCursor {
    std::mutex lock;
    QStringList names;
    qsizetype next = -1;
};

DirCursor& dirCursor()
{
    static DirCursor c;
    return c;
}

} // namespace

QString resolvePath(const QString& path)
{
    return resolveMapped(mapPath(path));
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(resolvePath(path)).isDir();
}

bool pathExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(resolvePath(path));
}

qint64 FileLen(const QString& path)
{
    const QFileInfo fi(resolvePath(path));
    if (!fi.isFile())
        raiseMissing(fi.filePath(), 53);
    return fi.size();
}

double FileDateTime(const QString& path)
{
    const QFileInfo fi(resolvePath(path));
    if (!fi.exists())
        raiseMissing(fi.filePath(), 53);
    return fromQDateTime(fi.lastModified());
}

void raiseFileError(int osError, const QString& path)
{
    switch (osError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        raise(61, errorText(61) + QStringLiteral(": tiedostoa ") + path + QStringLiteral(" ei voitu kirjoittaa."));
    case EACCES:
    case EPERM:
    case EROFS: {
        // The file itself when it is there and may not be written, else
        // the folder a new file could not be made in. Asked with the
        // rights the process has now.
        const QByteArray name = QFile::encodeName(path);
        if (QFileInfo::exists(path) && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            raise(70, errorText(70) + QStringLiteral(": tiedostoon ") + path
                          + QStringLiteral(" ei ole kirjoitusoikeutta."));
        raise(70, errorText(70) + QStringLiteral(": kansioon ") + QFileInfo(path).absolutePath()
                      + QStringLiteral(" ei ole kirjoitusoikeutta."));
    }
    case EWOULDBLOCK:
        raise(70, errorText(70) + QStringLiteral(": tiedosto ") + path + QStringLiteral(" on käytössä."));
    default:
        raise(75, errorText(75) + QStringLiteral(": ") + path);
    }
}

void writeAllBytes(int fd, const char* data, qint64 size, const QString& path)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing has met the end of the room.
        if (n <= 0)
            raiseFileError(n == 0 ? ENOSPC : errno, path);
        data += n;
        size -= n;
    }
}

namespace {

std::function<std::unique_ptr<QIODevice>(const QString&)>& fileOpener()
{
    static std::function<std::unique_ptr<QIODevice>(const QString&)> opener;
    return opener;
}

} // namespace

void setFileOpener(std::function<std::unique_ptr<QIODevice>(const QString& file)> opener)
{
    fileOpener() = std::move(opener);
}

namespace {

constexpr qint64 InPlaceReadLimit = qint64(4) << 20;

} // namespace

std::unique_ptr<QIODevice> openForReading(const QString& path)
{
    const QString file = resolvePath(path);
    // A named pipe would wait for a writer for good.
    const QFileInfo info(file);
    if (!info.isFile())
        return nullptr;
    const auto open = [&]() -> std::unique_ptr<QIODevice> {
        if (fileOpener())
            return fileOpener()(file);
        auto f = std::make_unique<QFile>(file);
        if (!f->open(QIODevice::ReadOnly))
            return nullptr;
        return f;
    };
    // The file a link leads to: its one step read, the whole way resolved
    // only for a link to a link (a settings file is read many times a save).
    QString real = file;
    if (info.isSymLink()) {
        real = info.symLinkTarget();
        if (QFileInfo(real).isSymLink())
            real = info.canonicalFilePath();
    }
    const auto buffer = [](QByteArray bytes) -> std::unique_ptr<QIODevice> {
        auto b = std::make_unique<QBuffer>();
        b->setData(std::move(bytes));
        b->open(QIODevice::ReadOnly);
        return b;
    };
    // A file another user's program may be writing in place (inplacewrite.h)
    // is read whole while no writer copies into it, and a write stopped
    // part-way reads as its new text. A large one (no list nor settings) is
    // read as it goes.
    if (info.size() > InPlaceReadLimit) {
        if (std::optional<QByteArray> text = textOfStoppedWrite(real))
            return buffer(*std::move(text));
        return open();
    }
    bool opened = true;
    QByteArray bytes = readUnwritten(real, [&] {
        const std::unique_ptr<QIODevice> f = open();
        opened = f != nullptr;
        return f ? f->readAll() : QByteArray();
    });
    if (!opened)
        return nullptr;
    return buffer(std::move(bytes));
}

namespace {

std::function<void(const QString&)>& copySourceCheck()
{
    static std::function<void(const QString&)> check;
    return check;
}

} // namespace

void setCopySourceCheck(std::function<void(const QString& file)> check)
{
    copySourceCheck() = std::move(check);
}

namespace {

// A file made new at `path`, never opened through a link or over what came
// to the name: -1 (errno) when anything stands there.
int openNewFile(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

const QString WorkFileMark = QStringLiteral(".kolvek-");
const QString WorkFileEnd = QStringLiteral(".tmp");
constexpr qsizetype WorkFileLetters = 8;

// The target's name as its work files carry it: shortened where the work
// name would pass the file system's longest name, so a file the user may
// name is never one the program cannot write.
QString workFileStem(const QString& targetName)
{
    return fittingPath(targetName, 32, LongestName - WorkFileNameRoom);
}

QString ownWorkFileIn(const QString& folder, const QString& targetName)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (qsizetype i = 0; i < WorkFileLetters; ++i)
        random += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return folder + u'~' + workFileStem(targetName) + WorkFileMark + random + WorkFileEnd;
}

// A new work file of `target` under a name of the program's own; another
// name when one is taken (never twice in practice).
std::pair<QString, int> makeOwnWorkFile(const QString& target, mode_t mode)
{
    QString folder, name;
    split(target, folder, name);
    for (int tries = 1;; ++tries) {
        const QString path = ownWorkFileIn(folder, name);
        const int fd = openNewFile(path, mode);
        if (fd >= 0)
            return {path, fd};
        if (errno != EEXIST || tries == 10)
            raiseFileError(errno, target);
    }
}

// The bytes of `from` into a new file `temp`; its errors name `to`, the file
// the copy is for. It ends with the rights given, or (none given) as a new
// file of its folder: 0666 less the user's umask, as every program makes
// one, with the source's right to run. The new file is removed on any
// failure.
void copyToNewFile(const QString& from, const QString& temp, const QString& to,
                   std::optional<QFile::Permissions> rights)
{
    if (copySourceCheck())
        copySourceCheck()(from);
    const std::unique_ptr<QIODevice> source = openForReading(from);
    if (!source)
        raise(75);
    // The work file is made new, never opened through a link or over a
    // file that came to the name after the caller cleared it.
    struct stat sourceStat = {};
    const mode_t run = ::stat(QFile::encodeName(from).constData(), &sourceStat) == 0 ? sourceStat.st_mode & 0111 : 0;
    const int fd = openNewFile(temp, rights ? 0600 : 0666 | run);
    if (fd < 0)
        raiseFileError(errno, to);
    char buffer[1 << 16];
    try {
        for (;;) {
            const qint64 n = source->read(buffer, sizeof buffer);
            if (n < 0)
                raise(75, errorText(75) + QStringLiteral(": ") + from);
            if (n == 0)
                break;
            writeAllBytes(fd, buffer, n, to);
        }
    } catch (...) {
        ::close(fd);
        QFile::remove(temp);
        throw;
    }
    if (::close(fd) != 0) {
        const int why = errno;
        QFile::remove(temp);
        raiseFileError(why, to);
    }
    if (rights)
        QFile::setPermissions(temp, *rights);
}

} // namespace

void FileCopy(const QString& source, const QString& target)
{
    const QString from = resolvePath(source);
    requireFileToRead(from);
    const QString to = targetPath(target);
    requireFolderOf(to);
    const QFileInfo toInfo(to);
    if (toInfo.isDir())
        raise(75);
    if (toInfo.exists()) {
        // Copying a file onto itself would destroy it.
        if (toInfo.canonicalFilePath() == QFileInfo(from).canonicalFilePath())
            raise(70);
        if (readOnlyFile(toInfo))
            raise(70);
    }
    const QString temp = ownWorkFileName(to);
    // A file copied over keeps its rights; a new one is the folder's.
    copyToNewFile(from, temp, to, toInfo.exists() ? std::optional(toInfo.permissions()) : std::nullopt);
    if (toInfo.exists() && !QFile::remove(to)) {
        QFile::remove(temp);
        raise(70);
    }
    if (!QFile::rename(temp, to)) {
        QFile::remove(temp);
        raise(75);
    }
}

bool copyFile(const QString& source, const QString& target, bool failIfExists)
{
    if (failIfExists && QFileInfo::exists(targetPath(target)))
        return false;
    try {
        FileCopy(source, target);
        return true;
    } catch (const Error&) {
        return false;
    }
}

namespace {

// The copy of a move to another file system: written aside, then put under
// its name (a name taken meanwhile is left alone unless `replace`).
bool copyAcross(const QString& from, const QString& to, bool replace)
{
    const QString temp = ownWorkFileName(to);
    try {
        // Moved: the file keeps its rights.
        copyToNewFile(from, temp, to, QFile::permissions(from) | QFile::WriteOwner);
    } catch (const Error&) {
        return false;
    }
    const bool put = replace ? ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) == 0
                             : renameNoReplace(temp, to);
    if (!put)
        QFile::remove(temp);
    return put;
}

} // namespace

void Name(const QString& oldPath, const QString& newPath)
{
    const QString from = resolvePath(oldPath);
    const QFileInfo fromInfo(from);
    if (!fromInfo.exists())
        raiseMissing(from, 53);
    QString to = targetPath(newPath);
    const QFileInfo toInfo(to);
    if (toInfo.exists()) {
        if (toInfo.canonicalFilePath() != fromInfo.canonicalFilePath())
            raise(58);
        // Only the case changes: use the name as the program spells it.
        QString folder, name, f2, n2;
        split(to, folder, name);
        split(mapPath(newPath), f2, n2);
        to = folder + n2;
        if (to == from)
            return;
    }
    requireFolderOf(to);
    if (renameNoReplace(from, to))
        return;
    // Taken meanwhile by another program.
    if (errno == EEXIST)
        raise(58);
    // Across file systems: copy, then remove.
    if (fromInfo.isFile() && copyAcross(from, to, false)) {
        if (QFile::remove(from))
            return;
        QFile::remove(to);
    }
    raise(75);
}

QString ownWorkFileName(const QString& target)
{
    QString folder, name;
    split(targetPath(target), folder, name);
    for (;;) {
        const QString path = ownWorkFileIn(folder, name);
        // Nothing there, or a folder that cannot be looked into: its making
        // tells why.
        struct stat st = {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return path;
    }
}

bool isOwnWorkFileName(const QString& name, const QString& longName)
{
    const QString targetName = workFileStem(longName);
    const qsizetype start = 1 + targetName.size() + WorkFileMark.size();
    if (name.size() != start + WorkFileLetters + WorkFileEnd.size() || !name.startsWith(u'~')
        || QStringView(name).sliced(1, targetName.size()) != targetName
        || QStringView(name).sliced(1 + targetName.size(), WorkFileMark.size()) != WorkFileMark
        || !name.endsWith(WorkFileEnd))
        return false;
    for (qsizetype i = start; i < start + WorkFileLetters; ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

int removeLeftWorkFiles(const QString& target)
{
    QString folder, name;
    split(targetPath(target), folder, name);
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QString entry = QFile::decodeName(e->d_name);
        if (!entry.startsWith(u'~') || !isOwnWorkFileName(entry, name))
            continue;
        struct stat st = {};
        const QByteArray path = QFile::encodeName(folder + entry);
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool isPlainFile(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

namespace {

// The entry a descriptor stands for, opened anew by that name: never
// another file put at its name since.
QByteArray entryPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

struct RecordLockProbe {
    QByteArray entry;
    off_t besides;
};

// Whether another open file holds a record lock on `length` bytes from
// `start` (0: to the end); true when it cannot be told.
bool recordLockedAt(int fd, off_t start, off_t length)
{
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &l) != 0 || l.l_type != F_UNLCK;
}

// The child's part of recordLockedByAnyone: its own table of descriptors,
// so its open and close touch no lock of the program's. Only calls safe in
// a child sharing the program's memory.
int recordLockProbe(void* argument)
{
    const auto& probe = *static_cast<const RecordLockProbe*>(argument);
    const int fd = ::open(probe.entry.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ::_exit(2);
    const off_t own = probe.besides;
    ::_exit((own > 0 && recordLockedAt(fd, 0, own)) || recordLockedAt(fd, own + 1, 0) ? 1 : 0);
}

} // namespace

int runInChild(int (*part)(void*), void* argument)
{
    // On a stack of its own until it ends, the program waiting (as
    // posix_spawn does), every signal blocked meanwhile.
    alignas(16) char stack[16384];
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t child = ::clone(part, stack + sizeof stack, CLONE_VM | CLONE_VFORK | SIGCHLD, argument);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool recordLockedByAnyone(int fd, off_t besides)
{
    // The child's /proc/self is its own, its table a copy of the program's.
    RecordLockProbe probe{entryPath(fd), besides};
    return runInChild(recordLockProbe, &probe) != 0;
}

EntryLook::EntryLook(const QByteArray& name, bool followLinks)
{
    m_fd = ::open(name.constData(), O_PATH | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (m_fd < 0)
        m_error = errno;
    else if (::fstat(m_fd, &m_entry) != 0)
        m_error = errno;
}

EntryLook::~EntryLook()
{
    // A descriptor of no open file: closing it lets go of no lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

int EntryLook::open(int flags) const
{
    if (m_fd < 0) {
        errno = m_error;
        return -1;
    }
    int fd;
    do
        fd = ::open(entryPath(m_fd).constData(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openOwnFile(const QString& path, int flags)
{
    const EntryLook look(QFile::encodeName(path));
    if (look.fd() < 0 || look.error() != 0) {
        errno = look.error();
        return -1;
    }
    // The names are counted a moment after the look found the file: a
    // database's other name swapped out meanwhile shows as a file of one
    // name. The locks of its connections tell it; a file of the program's
    // own carries a record lock only while a living program holds it.
    const struct stat& there = look.entry();
    int why = 0;
    if (!S_ISREG(there.st_mode) || there.st_nlink != 1)
        why = there.st_nlink == 0 ? ENOENT : ELOOP;
    else if (recordLockedByAnyone(look.fd()))
        why = EWOULDBLOCK;
    else if (const int fd = look.open((flags & ~O_TRUNC) | O_NOCTTY); fd >= 0)
        return fd;
    else
        why = errno;
    errno = why;
    return -1;
}

bool isOtherUsersFile(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid();
}

QString otherUsersFileText(const QString& path, unsigned owner, bool reading)
{
    return QStringLiteral("Tiedosto '%1' on toisen käyttäjän (%2) tiedosto, eikä tällä käyttäjällä ole oikeutta %3. "
                          "Tiedoston omistaja tai ylläpitäjä voi antaa %4 kaikille kansion käyttäjille.")
        .arg(path, ownerName(uid_t(owner)),
             reading ? QStringLiteral("lukea sitä") : QStringLiteral("kirjoittaa siihen"),
             reading ? QStringLiteral("lukuoikeuden") : QStringLiteral("kirjoitusoikeuden"));
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Descriptor::close()
{
    return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno;
}

NewWorkFile::NewWorkFile(const QString& target, unsigned rights) : m_target(targetPath(target))
{
    requireFolderOf(m_target);
    std::tie(m_path, m_fd) = makeOwnWorkFile(m_target, mode_t(rights));
}

NewWorkFile::~NewWorkFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
}

void NewWorkFile::write(const QByteArray& bytes)
{
    if (m_fd < 0)
        raise(75);
    writeAllBytes(m_fd, bytes.constData(), bytes.size(), m_target);
}

void NewWorkFile::replaceTarget()
{
    if (m_fd < 0)
        raise(75);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        raiseFileError(errno, m_target);
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        raiseFileError(errno, m_target);
    m_path.clear();
}

void replaceWithNewFile(const QString& target, const QByteArray& bytes, unsigned rights)
{
    if (const QString file = targetPath(target); isOtherUsersFile(file)) {
        writeInPlace(file, bytes);
        return;
    }
    NewWorkFile work(target, rights);
    work.write(bytes);
    work.replaceTarget();
}

void appendToOwnFile(const QString& path, const QByteArray& bytes, bool orAnew)
{
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 10; ++tries) {
        fd = openOwnFile(path, O_WRONLY | O_APPEND | O_NONBLOCK);
        if (fd >= 0 || !orAnew || (errno != ENOENT && errno != ELOOP && errno != EWOULDBLOCK))
            break;
        if (errno != ENOENT) {
            replaceWithNewFile(path, bytes);
            return;
        }
        // Another program may make it at the same moment: then added to.
        fd = openNewFile(path, 0666);
        if (fd < 0 && errno != EEXIST)
            raiseFileError(errno, path);
    }
    if (fd < 0) {
        if (errno == ELOOP || errno == EWOULDBLOCK || errno == EEXIST)
            raise(75, errorText(75) + QStringLiteral(": '") + path + QStringLiteral("' ei ole ohjelman tekemä tiedosto."));
        raiseFileError(errno, path);
    }
    try {
        writeAllBytes(fd, bytes.constData(), bytes.size(), path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        raiseFileError(errno, path);
}

int makeOwnFileAnew(const QString& path, unsigned rights)
{
    const QByteArray name = QFile::encodeName(path);
    for (int tries = 0; tries < 10; ++tries) {
        const int fd = openNewFile(path, mode_t(rights));
        if (fd >= 0 || errno != EEXIST)
            return fd;
        // Its name only: what a link leads to, a file's other names and a
        // folder stay.
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

int openUsersFile(const QString& path, int flags, unsigned rights)
{
    QByteArray name = QFile::encodeName(path);
    for (int tries = 0; tries < 40; ++tries) {
        const EntryLook look(name, true);
        if (look.fd() < 0) {
            if (look.error() != ENOENT)
                return -1;
            // Nothing there, or a link to nothing: made new where the name,
            // or the last link, leads.
            struct stat st = {};
            if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
                name = QFile::encodeName(QFileInfo(QFile::decodeName(name)).symLinkTarget());
                continue;
            }
            int fd;
            do
                fd = ::open(name.constData(), (flags & ~O_TRUNC) | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                            mode_t(rights));
            while (fd < 0 && errno == EINTR);
            if (fd >= 0 || errno != EEXIST)
                return fd;
            continue;
        }
        if (look.error() != 0) {
            errno = look.error();
            return -1;
        }
        const struct stat& there = look.entry();
        if (S_ISDIR(there.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        const bool file = S_ISREG(there.st_mode);
        if (file && recordLockedByAnyone(look.fd())) {
            errno = EWOULDBLOCK;
            return -1;
        }
        const int fd = look.open((file ? flags : flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    errno = ELOOP;
    return -1;
}

bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: a hard link is refused on a taken name.
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP)
        return false;
    // Nor hard links (some network shares): the best there is.
    if (QFileInfo::exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(f.constData(), t.constData()) == 0;
}

bool moveFile(const QString& oldPath, const QString& newPath)
{
    const QString from = resolvePath(oldPath);
    const QFileInfo fromInfo(from);
    if (!fromInfo.isFile())
        return false;
    const QString to = targetPath(newPath);
    const QFileInfo toInfo(to);
    if (toInfo.exists()) {
        if (toInfo.canonicalFilePath() == fromInfo.canonicalFilePath())
            return true;
        if (toInfo.isDir() || !QFile::remove(to))
            return false;
    }
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno == EXDEV && copyAcross(from, to, true)) {
        if (QFile::remove(from))
            return true;
        QFile::remove(to);
    }
    return false;
}

namespace {

// The files a Kill pattern names.
QStringList killTargets(const QString& pathOrPattern)
{
    const QString mapped = mapPath(pathOrPattern);
    QString folder, name;
    split(mapped, folder, name);
    QStringList out;
    if (hasWildcards(name)) {
        const QString realFolder = resolveMapped(folder);
        for (const QString& n : listFiles(realFolder + name, vbNormal | vbHidden))
            out.append(realFolder + n);
    } else {
        const QString r = resolveMapped(mapped);
        if (QFileInfo(r).isFile())
            out.append(r);
    }
    return out;
}

} // namespace

namespace {
std::function<bool(const QString&)>& fileInUseCheck()
{
    static std::function<bool(const QString&)> check;
    return check;
}
} // namespace

void setFileInUseCheck(std::function<bool(const QString& path)> check)
{
    fileInUseCheck() = std::move(check);
}

void Kill(const QString& pathOrPattern)
{
    const QStringList targets = killTargets(pathOrPattern);
    if (targets.isEmpty())
        raiseMissing(mapPath(pathOrPattern), 53);
    for (const QString& t : targets) {
        if (fileInUseCheck() && fileInUseCheck()(t))
            raise(70);
        // A read-only file is not removed, as the old system refused to.
        if (readOnlyFile(QFileInfo(t)) || !QFile::remove(t))
            raise(75);
    }
}

int deleteFiles(const QString& pathOrPattern)
{
    int n = 0;
    for (const QString& t : killTargets(pathOrPattern))
        if (!readOnlyFile(QFileInfo(t)) && QFile::remove(t))
            ++n;
    return n;
}

void MkDir(const QString& path)
{
    const QString r = resolvePath(path);
    if (existsNoFollow(r))
        raise(75);
    requireFolderOf(r.endsWith(u'/') ? r.left(r.size() - 1) : r);
    if (!QDir().mkdir(r))
        raise(75);
}

void RmDir(const QString& path)
{
    const QString r = resolvePath(path);
    if (!QFileInfo(r).isDir())
        raiseMissing(r, 76);
    if (!QDir().rmdir(r))
        raise(75);
}

bool makeFolders(const QString& path)
{
    const QString r = resolvePath(path);
    return QDir().mkpath(r) && QFileInfo(r).isDir();
}

int GetAttr(const QString& path)
{
    const QString r = resolvePath(path);
    const QFileInfo fi(r);
    if (!fi.exists())
        raiseMissing(r, 53);
    int a = fi.isDir() ? vbDirectory : vbArchive;
    if (readOnlyFile(fi))
        a |= vbReadOnly;
    if (fi.fileName().startsWith(u'.'))
        a |= vbHidden;
    return a;
}

void SetAttr(const QString& path, int attributes)
{
    setReadOnly(path, attributes & vbReadOnly);
}

bool isReadOnly(const QString& path)
{
    return (GetAttr(path) & vbReadOnly) != 0;
}

void setReadOnly(const QString& path, bool readOnly)
{
    const QString r = resolvePath(path);
    if (!QFileInfo::exists(r))
        raiseMissing(r, 53);
    QFile::Permissions p = QFile::permissions(r);
    const QFile::Permissions writes = QFile::WriteOwner | QFile::WriteUser;
    p = readOnly ? (p & ~(writes | QFile::WriteGroup | QFile::WriteOther)) : (p | writes);
    if (!QFile::setPermissions(r, p))
        raise(75);
}

bool matchesFilePattern(const QString& name, const QString& pattern)
{
    // "*.*" and "*" match every name, with or without a dot.
    if (pattern == u"*.*" || pattern == u"*")
        return true;
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    // "name.*" also matches "name" without an extension.
    if (p + 2 == pattern.size() && pattern[p] == u'.' && pattern[p + 1] == u'*')
        p += 2;
    return p == pattern.size();
}

QStringList listFiles(const QString& pathPattern, int attributes)
{
    const QString mapped = mapPath(pathPattern);
    QString folder, pattern;
    split(mapped, folder, pattern);
    if (pattern.isEmpty())
        pattern = QStringLiteral("*");
    QStringList out;
    if (!hasWildcards(pattern)) {
        const QFileInfo fi(resolveMapped(mapped));
        if (fi.isFile() || (fi.isDir() && (attributes & vbDirectory)))
            out.append(fi.fileName());
        return out;
    }
    const QString realFolder = resolveMapped(folder);
    QDir dir(realFolder);
    if (!dir.exists())
        return out;
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot | QDir::System;
    if (attributes & vbDirectory)
        filters |= QDir::Dirs;
    if (attributes & vbHidden)
        filters |= QDir::Hidden;
    for (const QString& e : dir.entryList(filters, QDir::NoSort)) {
        if (!matchesFilePattern(e, pattern))
            continue;
        // Only files and folders, as the old system had: a named pipe, a
        // socket or a device is passed over (a pipe opened waits for a
        // writer for good). A link that names nothing stays listed.
        const QFileInfo fi(realFolder + e);
        if (fi.exists() && !fi.isFile() && !fi.isDir())
            continue;
        out.append(e);
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

QString Dir(const QString& pathPattern, int attributes)
{
    const QStringList names = listFiles(pathPattern, attributes);
    DirCursor& c = dirCursor();
    std::lock_guard g(c.lock);
    c.names = names;
    c.next = 0;
    if (c.names.isEmpty())
        return QString();
    return c.names[c.next++];
}

QString Dir()
{
    DirCursor& c = dirCursor();
    std::lock_guard g(c.lock);
    if (c.next < 0)
        raise(5);
    if (c.next >= c.names.size())
        return QString();
    return c.names[c.next++];
}

QByteArray readFileBytes(const QString& path)
{
    const QString file = resolvePath(path);
    requireFileToRead(file);
    const std::unique_ptr<QIODevice> f = openForReading(file);
    if (!f)
        raise(75);
    return f->readAll();
}

QByteArray readFileBytes(const QString& path, qint64 position, qint64 length)
{
    if (position < 1 || length < 0)
        raise(5);
    const QString file = resolvePath(path);
    requireFileToRead(file);
    const std::unique_ptr<QIODevice> f = openForReading(file);
    if (!f)
        raise(75);
    // Past the end reads nothing (a file read whole is a buffer, whose seek
    // there fails with a warning).
    if (position - 1 >= f->size() || !f->seek(position - 1))
        return QByteArray();
    return f->read(length);
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    // Through a link, the file it leads to is the one written: another
    // user's there is written in place too, never renamed over.
    const QString named = targetPath(path);
    const QFileInfo link(named);
    const QString file = link.isSymLink() && link.exists() ? link.canonicalFilePath() : named;
    if (isOtherUsersFile(file)) {
        writeInPlace(file, bytes);
        return;
    }
    const QString to = writableFile(file);
    // Written aside under a work name of the runtime's own, which fits
    // beside a name of any length, and renamed over, so a failure never
    // leaves half a file; the new file goes with `work` on a failure. A
    // file written over keeps its rights.
    const QFileInfo old(to);
    NewWorkFile work(to);
    work.write(bytes);
    if (old.exists() && !QFile::setPermissions(work.path(), old.permissions()))
        raiseFileError(errno, to);
    work.replaceTarget();
}

void appendFileBytes(const QString& path, const QByteArray& bytes)
{
    const QString to = writableFile(path);
    const int fd = openUsersFile(to, O_WRONLY | O_APPEND);
    if (fd < 0)
        raiseFileError(errno, to);
    try {
        writeAllBytes(fd, bytes.constData(), bytes.size(), to);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        raiseFileError(errno, to);
}

void copyBytesInto(QIODevice& source, QFileDevice& target)
{
    // Written past the target's buffer (emptied first), as Qt's write
    // that stops part-way keeps no error to tell a full disk by.
    if (!target.flush())
        raiseFileError(target.error() == QFileDevice::ResourceError ? ENOSPC : EIO, target.fileName());
    char puskuri[1 << 16];
    for (;;) {
        const qint64 luettu = source.read(puskuri, sizeof puskuri);
        if (luettu < 0)
            raise(70);
        if (luettu == 0)
            break;
        writeAllBytes(target.handle(), puskuri, luettu, target.fileName());
    }
}

bool canOpenForRead(const QString& path)
{
    const QString file = resolvePath(path);
    return QFileInfo(file).isFile() && openForReading(file) != nullptr;
}

QString folderPart(const QString& path)
{
    qsizetype at = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == u'/' || c == u'\\' || c == u':') {
            at = i;
            break;
        }
    }
    QString f = path.left(at + 1);
    f.replace(u'\\', u'/');
    return f;
}

QString namePart(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == u'/' || c == u'\\' || c == u':')
            return path.mid(i + 1);
    }
    return path;
}

} // namespace vb
