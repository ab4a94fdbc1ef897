#pragma once
// Files and folders with the old statements' errors: 53 file not found,
// 58 already exists, 70 permission denied, 75 path/file access error,
// 76 path not found. Every path goes through mapPath and, when its exact
// spelling is missing, is resolved case-insensitively (resolvePath).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include <sys/stat.h>

class QFileDevice;
class QIODevice;

namespace vb {

enum FileAttribute {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbVolume = 8,
    vbDirectory = 16,
    vbArchive = 32,
};

// mapPath, then each part that is missing as spelled is looked up ignoring
// case; parts that do not exist at all keep their spelling (new files get
// the name as the program spells it).
QString resolvePath(const QString& path);

bool fileExists(const QString& path);   // a file (not a folder)
bool folderExists(const QString& path);
bool pathExists(const QString& path);   // either

qint64 FileLen(const QString& path);    // 53 when missing
double FileDateTime(const QString& path); // day number; 53 when missing

// FileCopy: replaces an existing target (70 when it is read-only), which
// keeps its rights; a new target is a new file of its folder, 0666 less the
// umask (the source's right to run kept). A failed write of the copy as
// raiseFileError tells it, naming the target.
void FileCopy(const QString& source, const QString& target);
// The CopyFile call: false on failure, and when the target exists and
// failIfExists is set.
bool copyFile(const QString& source, const QString& target, bool failIfExists);
// Name ... As: 58 when the target exists, 53 when the source is missing.
void Name(const QString& oldPath, const QString& newPath);
// Rename or move, replacing an existing target; false on failure.
bool moveFile(const QString& oldPath, const QString& newPath);
// Puts a finished work file under its real name in one step, only while
// that name is free: false when it is taken (errno EEXIST) or on failure.
// QFile::rename is no use for this: when the name is taken after its own
// check it copies over the file another program has just put there.
bool renameNoReplace(const QString& from, const QString& to);
// Work files of the program's own. A work file beside a user's files is
// never made at a fixed name, where anything may stand (a link to a file
// elsewhere, another name of one, a pipe): it is "~<name>.kolvek-<eight
// letters and digits>.tmp" beside the file it is for, made new
// (O_CREAT|O_EXCL|O_NOFOLLOW), 0666 less the umask. What stands at any
// other name, an old fixed work-file name too, is left as it was.
//
// A free name of the program's own for a work file of `target` (a path; the
// file need not exist), in its folder: for a file another layer makes by
// name (a database), which nobody can have put anything at beforehand.
QString ownWorkFileName(const QString& target);
// Is `name` (no folder) one that ownWorkFileName gives for `targetName`?
bool isOwnWorkFileName(const QString& name, const QString& targetName);
// Removes the work files of `target` that a program stopped before its end
// left (regular files, each name checked), nothing else: called under the
// lock that keeps other programs from making them. The number removed.
int removeLeftWorkFiles(const QString& target);
// A regular file of one name, reached by no link: what the program may
// take at a fixed name as its own file (lstat, never following).
bool isPlainFile(const QString& path);
// A descriptor closed however the scope that holds it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    // Closed now: the close's errno (a write that failed), 0 when it went well.
    int close();

private:
    int m_fd;
};

// What stands at a name, looked at through a descriptor that opens nothing
// (O_PATH; with O_NOFOLLOW unless links are to be followed), with its
// fstat: the caller sees what it is first, and opens that very entry
// (/proc/self/fd/N), so nothing swapped in at the name meanwhile is opened.
// Closing the look lets go of no lock.
class EntryLook {
public:
    explicit EntryLook(const QByteArray& name, bool followLinks = false);
    ~EntryLook();
    EntryLook(const EntryLook&) = delete;
    EntryLook& operator=(const EntryLook&) = delete;
    // -1 when nothing could be looked at (error() is the look's errno:
    // ENOENT when nothing stands there).
    int fd() const { return m_fd; }
    // The errno of the look or of its fstat; 0 when the entry was seen.
    int error() const { return m_error; }
    const struct stat& entry() const { return m_entry; }
    // The entry opened anew with open(2)'s `flags` (nothing made or
    // truncated by the making flags, O_CLOEXEC added): -1 with errno.
    int open(int flags) const;

private:
    int m_fd = -1;
    int m_error = 0;
    struct stat m_entry = {};
};
// The program's own file at `path` opened with `flags` (open(2)'s access
// flags; nothing is made): only a regular file of one name, reached by no
// link, that no process holds a record lock on. The name is looked at
// (EntryLook, no link followed), a child of the program asks after the
// record locks of what it found, and the file is opened through that very
// entry, so nothing swapped in at the name meanwhile is opened. So a name
// that is another name of a
// database in use (whose names may come and go between looks), or its only
// name moved there, is never opened: closing any descriptor of it lets go
// of the locks the process's connections hold on it. -1 with errno ENOENT
// when nothing stands there, ELOOP for anything else than a regular file
// of one name, EWOULDBLOCK when a record lock is on it (or that cannot be
// told), else the open's.
int openOwnFile(const QString& path, int flags);
// Whether any process, this one too, holds a record lock (fcntl, of a
// process or of an open file) on the file the descriptor stands for (an
// O_PATH one will do), on any byte but `besides` (a shared lock's holder's
// own; -1: every byte), asked by a child of the program (runInChild). True
// when it cannot be told.
bool recordLockedByAnyone(int fd, off_t besides = -1);
// Runs `part` in a child of the program that shares its memory but has a
// table of descriptors of its own, so that nothing the child opens or
// closes touches a lock the program holds, and waits for it: its exit
// status (`part` ends with _exit), -1 when it could not be run or did not
// exit. Only calls safe in a child sharing the program's memory belong in
// `part`; no signal handler of the program runs there.
int runInChild(int (*part)(void*), void* argument);

// A work file made new under ownWorkFileName(target); removed with the
// object unless put in place. Failures raise as raiseFileError, naming the
// target.
class NewWorkFile {
public:
    // `rights` less the umask (0666: a file as every program makes one).
    explicit NewWorkFile(const QString& target, unsigned rights = 0666);
    ~NewWorkFile();
    NewWorkFile(const NewWorkFile&) = delete;
    NewWorkFile& operator=(const NewWorkFile&) = delete;
    const QString& path() const { return m_path; }
    void write(const QByteArray& bytes);
    // Closed and renamed over the target: whatever stood at its name (the
    // old file, a link, another name of a file, a pipe) is replaced, never
    // written through.
    void replaceTarget();

private:
    QString m_target;
    QString m_path;
    int m_fd = -1;
};
// The bytes in a NewWorkFile renamed over `target`; another user's file is
// written in place (inplacewrite.h).
void replaceWithNewFile(const QString& target, const QByteArray& bytes, unsigned rights = 0666);
// Appends to a file the program made (replaceWithNewFile): only while its
// name stands for a file of the program's own (openOwnFile); a link, a pipe,
// another name of a file (a database's, whose locks would go with the
// descriptor) standing at its name meanwhile is refused (75), never written
// through. `orAnew`: a file the program keeps at its name for good (a log),
// made new when nothing stands there, and made anew with these bytes alone
// when anything else does, whatever stood there left as it was.
void appendToOwnFile(const QString& path, const QByteArray& bytes, bool orAnew = false);
// The program's own file at a fixed name, made new for writing as it goes
// (a port's file, a copy onto a medium with room for one copy only):
// whatever stood at the name (an earlier file, a link, another name of a
// file, a pipe) is removed first, never followed nor opened, and the file
// made with O_CREAT|O_EXCL|O_NOFOLLOW, `rights` less the umask. A file
// written whole goes through replaceWithNewFile instead. -1 with errno.
int makeOwnFileAnew(const QString& path, unsigned rights = 0666);
// A file the user named (a device or file set for a port, a path typed)
// opened for writing with open(2)'s `flags` (O_WRONLY, O_TRUNC, O_APPEND),
// made new when nothing stands there (`rights` less the umask). A link is
// followed as the user's choice: the file it leads to is looked at first
// (EntryLook) and opened through that very entry, never one on which a
// process holds a record lock (a database in use here or at another
// workstation: closing a descriptor of it would let go of the program's
// locks on it), EWOULDBLOCK; a pipe or a device is opened without waiting
// (ENXIO: a pipe nobody reads) and then written as usual. -1 with errno.
int openUsersFile(const QString& path, int flags, unsigned rights = 0666);

// Kill: one file or a pattern ("folder/*.tmp"); 53 when nothing matches,
// 75 when a file cannot be removed.
void Kill(const QString& pathOrPattern);
// Files another layer holds open (the database layer's open databases):
// Kill refuses them with 70 as the old system's file locks did.
void setFileInUseCheck(std::function<bool(const QString& path)> check);
// Removes what exists, never raises; the number of files removed.
int deleteFiles(const QString& pathOrPattern);

void MkDir(const QString& path);        // 75 when it exists, 76 when the parent is missing
void RmDir(const QString& path);        // 75 when not empty, 76 when missing
bool makeFolders(const QString& path);  // with parents; true when it exists after

int GetAttr(const QString& path);       // 53 when missing
void SetAttr(const QString& path, int attributes); // read-only is what maps
bool isReadOnly(const QString& path);
void setReadOnly(const QString& path, bool readOnly);

// Pattern matching of file names: * and ?, case-insensitive, "*.*" matches
// names without a dot too.
bool matchesFilePattern(const QString& name, const QString& pattern);

// Names (not paths) in a folder matching the pattern's last part, sorted
// case-insensitively. Attributes: vbDirectory adds folders (without "." and
// ".."); hidden names (leading ".") only with vbHidden. No pipe or device.
QStringList listFiles(const QString& pathPattern, int attributes = vbNormal);

// The old Dir with its single cursor: Dir(pattern) starts, Dir() continues,
// "" at the end. Dir() without a start raises 5.
QString Dir(const QString& pathPattern, int attributes = vbNormal);
QString Dir();

// Every file the program reads is opened here, never with a descriptor of
// the caller's own: closing any descriptor of a file lets go of every lock
// the program holds on it, and a database file may be held by another
// connection of the program (another workstation then writes into its
// transaction). The database layer sets, at its start, an opener that
// keeps such a descriptor open until the locks are gone; without one (no
// database layer, so no locks) it is a plain file. nullptr when the file
// cannot be opened or is no file (a folder, a pipe).
std::unique_ptr<QIODevice> openForReading(const QString& path);
void setFileOpener(std::function<std::unique_ptr<QIODevice>(const QString& file)> opener);

// Whole file contents; 53 when missing, 75 when there but no file.
QByteArray readFileBytes(const QString& path);
// `length` bytes from the 1-based position (the old Get), fewer at the end.
QByteArray readFileBytes(const QString& path, qint64 position, qint64 length);
// A file the user chose (Notepad's file, a template): written aside and
// renamed over it, a link followed to the file it leads to, another name of
// a file replaced, never opened; another user's file is written in place
// (inplacewrite.h). Raises 75/76/70 on failure. A file of the program's own
// at a fixed name goes through replaceWithNewFile.
void writeFileBytes(const QString& path, const QByteArray& bytes);
// Appends to a file the user chose, as openUsersFile opens it (70 for a
// file in use, 75 for a pipe nobody reads).
void appendFileBytes(const QString& path, const QByteArray& bytes);
// The rest of an open source (from openForReading) onto an open target, in
// blocks: 70 when the source cannot be read, a write's error as
// raiseFileError tells it. The bytes go to the target's descriptor: the
// caller commits or closes the target and writes nothing more through it.
void copyBytesInto(QIODevice& source, QFileDevice& target);
// The error of a write, flush, close or making of the file `path` that the
// OS refused with `osError` (errno), in words naming the file or its
// folder: 61 when the disk is full (a file past the size it may grow to
// too), 70 when there is no right to write the file or in its folder, 75
// otherwise; 70 too for a file a process holds a record lock on
// (EWOULDBLOCK: a database in use).
[[noreturn]] void raiseFileError(int osError, const QString& path);
// Every byte onto the open descriptor of the file `path`, or the error of
// raiseFileError: a write that stops part-way on a full disk is 61.
void writeAllBytes(int fd, const char* data, qint64 size, const QString& path);
// Can the file be opened for reading now (the old shared-read test)?
bool canOpenForRead(const QString& path);

// The folder part with its "/" and the name part of a path ("\" and ":" also
// split, as stored old paths do).
QString folderPart(const QString& path);
QString namePart(const QString& path);

} // namespace vb
