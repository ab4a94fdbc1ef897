#include "platform/jet/sql/connection.h"

#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/filereader.h"
#include "platform/jet/sql/functions.h"
#include "platform/jet/sql/lockwatch.h"
#include "platform/jet/sql/parser.h"
#include "platform/jet/sql/schema.h"
#include "platform/jet/sql/translator.h"
#include "platform/runtime/copysource.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/lockfile.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "platform/runtime/waitnotice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace jet::sql {

namespace {

int g_busyTimeout = 3000;
const int kMaxNesting = 5;
const int kCacheSize = 512;
const char* const kSettingsTable = "MSysAsetukset";

QString fromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

FileId fileId(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// The file a path names, as the runtime resolves paths; 3044 when its
// folder is missing.
QString resolveFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        raiseJet(3044, {path});
    const QString resolved = vb::resolvePath(path);
    return QFileInfo(resolved).absoluteFilePath();
}

// A database is a file: a name there that is none (a folder, a named pipe,
// whose open would wait for a writer for good) is refused at once.
void requireFile(const QString& file, const QString& asGiven)
{
    const QFileInfo fi(file);
    if (fi.isFile())
        return;
    if (fi.exists())
        raiseJet(3055, {asGiven});
    if (!fi.absoluteDir().exists())
        raiseJet(3044, {QFileInfo(asGiven).absolutePath()});
    raiseJet(3024, {asGiven});
}

// Every file the program reads goes through SQLite's file layer, which
// keeps the locks of a file the program holds (filereader.h). Set before
// main, in the unit every connection is opened by: no program holds a lock
// of this layer without it.
const bool g_filesReadThroughSqlite = [] {
    vb::setFileOpener([](const QString& file) { return openThroughSqlite(file); });
    vb::setCopySourceCheck([](const QString& file) { rollBackLeftWrite(file); });
    return true;
}();

// SQLite takes a file too short to hold its header (an empty one, say) for
// an empty database; such a file is no database here. A database always
// has at least one page of 512 bytes or more. The header is read through
// SQLite's own file layer, as every file is: another connection of the
// program may hold the file.
void requireDatabaseFile(const QString& file, const QString& asGiven)
{
    const std::unique_ptr<QIODevice> f = openThroughSqlite(file);
    if (!f)
        return;   // SQLite says why
    static const QByteArray header("SQLite format 3", 16);
    const bool isDatabase = f->size() >= 512 && f->read(header.size()) == header;
    if (!isDatabase)
        raiseJet(3051, {asGiven});
}

// Runs one statement without results; raises the mapped error.
void exec(sqlite3* db, const QString& sql, const QString& context = {})
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, context);
}

// CHECK constraints left out of the statements prepared while it lives.
// SQLite prepares its statements again after the switch, both ways.
class WithoutChecks {
public:
    explicit WithoutChecks(sqlite3* db) : m_db(db) { exec(m_db, QStringLiteral("PRAGMA ignore_check_constraints = ON")); }
    ~WithoutChecks() { sqlite3_exec(m_db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr); }
    WithoutChecks(const WithoutChecks&) = delete;
    WithoutChecks& operator=(const WithoutChecks&) = delete;

private:
    sqlite3* m_db;
};

} // namespace

namespace {
sqlite3* openHandle(const QString& file, int flags, const QString& asGiven);

// Thrown from a table look-up amid a translation when the file's tables had
// to be read again: the statement is translated anew on them.
struct ListRead {};
}

struct Connection::Impl : Catalog, LockWaiter {
    // Every connection alive in the program, for holdOn. Never destroyed:
    // a connection held by a static object closes after statics are gone.
    static std::mutex& livingLock()
    {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<Impl*>& living()
    {
        static auto* v = new std::vector<Impl*>;
        return *v;
    }

    Impl()
    {
        const std::lock_guard<std::mutex> lock(livingLock());
        living().push_back(this);
    }

    sqlite3* db = nullptr;
    QString path;
    FileId fileOpened;   // kept, should another file take its name later
    QString locale;
    bool readOnly = false;
    // Asked for writing, but the file could not be written when it was
    // opened (SQLite opened it read-only): see regainWrite.
    bool deniedWrite = false;
    // Told when the handle is replaced, before the old one closes: the
    // owner's statements prepared on it go.
    std::function<void()> onNewHandle;
    bool closed = false;
    // The program's levels of nested transactions, each ended by its own
    // commit or rollback, whatever the engine did meanwhile.
    int depth = 0;
    // The failure on which the engine ended the open transaction by itself
    // (a full disk, an I/O error: SQLite rolls the whole transaction back),
    // noted by raiseSqlite; 0 while none did.
    int endedNumber = 0;
    QString endedText;

    struct DbSchema {
        int version = -1;
        bool loaded = false;
        QHash<QString, TableSchema> tables;   // by lower-case name
        QStringList order;
    };
    QHash<QString, DbSchema> schemas;
    quint64 generation = 1;
    // Each statement translated (and criteria compiled) counts one; the
    // main file's tables were last read for the one numbered mainReadFor.
    // A statement translated on the list without reading it (mayCheckLater)
    // reads it before it calls a table missing: see table().
    quint64 statementSerial = 0;
    quint64 mainReadFor = 0;
    bool mayRestart = false;

    struct Attachment {
        QString alias;
        QString file;
        FileId id;
        quint64 lastUse = 0;
    };
    QList<Attachment> attachments;
    quint64 useCounter = 0;
    quint64 statementStart = 0;

    struct CacheEntry {
        Translation translation;
        quint64 generation = 0;
    };
    QHash<QString, CacheEntry> cache;
    QHash<QString, sqlite3_stmt*> statements;
    sqlite3_stmt* versionStmt = nullptr;

    int busyTimeout = 3000;
    QElapsedTimer busyClock;
    // Shown once the wait has lasted a moment; ends when the lock is taken
    // (told by the files' VFS) or the wait is given up.
    std::optional<vb::WaitNotice> notice;
    bool keepingAlive = false;

    // Waits for another connection's lock in short steps until the timeout.
    // SQLite's own handler sleeps ever longer, up to 100 ms at a time, and a
    // program that saves over and over has taken the file again whenever it
    // looks: a reader could wait out the whole timeout without once finding
    // the file free, and an open failed as if it were held exclusively.
    static int busyWait(void* p, int count)
    {
        Impl& d = *static_cast<Impl*>(p);
        if (count == 0)
            d.busyClock.start();
        // Met by a use of this connection while its own wait paints: that
        // use waits for nothing inside the statement.
        if (d.keepingAlive)
            return 0;
        if (d.busyClock.elapsed() >= d.busyTimeout) {
            d.endWait();
            return 0;
        }
        if (!d.notice)
            d.notice.emplace(QStringLiteral("tiedoston ") + QFileInfo(d.path).fileName());
        try {
            const LockWatchPause painting;
            d.keepingAlive = true;
            d.notice->tick();
            d.keepingAlive = false;
        } catch (...) {
            // Nothing may pass through SQLite's frames: the wait is given up.
            d.keepingAlive = false;
            d.endWait();
            return 0;
        }
        // Spread, so that two waiting programs do not keep step.
        const int step = count < 20 ? 100 : 1000;
        std::this_thread::sleep_for(std::chrono::microseconds(step / 2 + QRandomGenerator::global()->bounded(step)));
        setLockWaiter(&d);
        return 1;
    }

    void lockTaken() override { notice.reset(); }

    void endWait()
    {
        if (lockWaiter() == this)
            setLockWaiter(nullptr);
        notice.reset();
    }

    void waitForLocks()
    {
        busyTimeout = g_busyTimeout;
        sqlite3_busy_handler(db, &Impl::busyWait, this);
    }

    ~Impl() override
    {
        shut();
        const std::lock_guard<std::mutex> lock(livingLock());
        std::erase(living(), this);
    }

    void shut()
    {
        dropHandle();
        closed = true;
    }

    // The handle goes, with the statements prepared on it.
    void dropHandle()
    {
        endWait();
        for (sqlite3_stmt* st : std::as_const(statements))
            sqlite3_finalize(st);
        statements.clear();
        if (versionStmt) {
            sqlite3_finalize(versionStmt);
            versionStmt = nullptr;
        }
        if (db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    void ensureOpen() const
    {
        if (closed || !db)
            raiseJet(3420);
    }

    // Open and not read-only, for a change of data or definitions.
    void ensureWritable()
    {
        ensureOpen();
        if (readOnly)
            raiseJet(3027);
        refuseEnded();
        regainWrite();
    }

    // Levels are open whose transaction the engine has ended by itself:
    // nothing of it is in the file any more, and the levels can only be
    // rolled back.
    bool ended() const { return depth > 0 && db && sqlite3_get_autocommit(db); }

    vb::Error endedError() const
    {
        if (endedNumber != 0)
            return vb::Error(endedNumber, endedText);
        return vb::Error(3043, jetErrorText(3043));
    }

    // A write while the levels' transaction is gone would be committed on
    // its own, outside what its holders will roll back.
    void refuseEnded() const
    {
        if (ended())
            throw endedError();
    }

    void noteEnded(int number, const QString& text)
    {
        if (depth > 0 && endedNumber == 0) {
            endedNumber = number;
            endedText = text;
        }
    }

    // After a rollback or a new handle: the tables read may be other now.
    void forgetRead()
    {
        schemas.clear();
        mainChecked = false;
        ++generation;
    }

    // Before a write outside any transaction: a file that could not be
    // written when it was opened (a folder without the user's rights) and
    // can be now is opened again for writing, so that the write goes in
    // without the database being opened again from the menu. Only when
    // nothing holds the handle: no transaction, no statement amid its
    // rows. Otherwise the write is refused in words that say what to do;
    // while the rights are still missing it fails as before (3027).
    void regainWrite()
    {
        if (!deniedWrite || closed || !db || depth > 0 || !sqlite3_get_autocommit(db))
            return;
        const QByteArray file = QFile::encodeName(path);
        if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
            return;
        // Another file put in its place since is not this connection's file.
        if (!(fileId(path) == fileOpened))
            return;
        sqlite3* fresh = openHandle(path, SQLITE_OPEN_READWRITE, path);
        if (sqlite3_db_readonly(fresh, "main") != 0) {
            sqlite3_close_v2(fresh);
            return;
        }
        for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
            if (sqlite3_stmt_busy(st)) {
                sqlite3_close_v2(fresh);
                throw vb::Error(3027, QStringLiteral("Tietokantaan %1 ei voinut kirjoittaa, kun se avattiin, joten "
                                                     "ohjelma avasi sen vain luettavaksi. Kirjoitusoikeus on nyt "
                                                     "palannut, mutta tietokannasta luetaan parhaillaan. Tee sama "
                                                     "uudelleen, kun käynnissä oleva työ on päättynyt, tai avaa "
                                                     "tietokanta uudelleen.")
                                          .arg(QFileInfo(path).fileName()));
            }
        }
        // The statements prepared on the old handle go with it; a
        // statement someone else still keeps (a Find's criteria, a read
        // that has ended) closes it once finalized.
        if (onNewHandle)
            onNewHandle();
        dropHandle();
        db = fresh;
        deniedWrite = false;
        waitForLocks();
        // What the old handle had attached and read is read again.
        attachments.clear();
        forgetRead();
    }

    sqlite3_stmt* cached(const QString& sql)
    {
        auto it = statements.constFind(sql);
        if (it != statements.constEnd())
            return it.value();
        sqlite3_stmt* st = nullptr;
        const QByteArray b = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(db, b.constData(), int(b.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc);
        if (statements.size() > 64) {
            for (sqlite3_stmt* old : std::as_const(statements))
                sqlite3_finalize(old);
            statements.clear();
        }
        statements.insert(sql, st);
        return st;
    }

    void dropStatements()
    {
        for (sqlite3_stmt* st : std::as_const(statements))
            sqlite3_finalize(st);
        statements.clear();
    }

    int schemaVersion(const QString& alias)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray b = QStringLiteral("PRAGMA %1.schema_version").arg(sqliteName(alias)).toUtf8();
        int rc = sqlite3_prepare_v2(db, b.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, path);
        rc = sqlite3_step(st);
        const int v = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW)
            raiseSqlite(db, rc, path);
        return v;
    }

    // Forgets what it knew of a database's tables when they changed.
    void checkSchema(const QString& alias)
    {
        int v;
        if (alias == QLatin1String("main")) {
            if (!versionStmt) {
                const int rc = sqlite3_prepare_v3(db, "PRAGMA main.schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                                                  &versionStmt, nullptr);
                if (rc != SQLITE_OK)
                    raiseSqlite(db, rc, path);
            }
            const int rc = sqlite3_step(versionStmt);
            v = rc == SQLITE_ROW ? sqlite3_column_int(versionStmt, 0) : -1;
            sqlite3_reset(versionStmt);
            if (rc != SQLITE_ROW)
                raiseSqlite(db, rc, path);
        } else {
            v = schemaVersion(alias);
        }
        DbSchema& s = schemas[alias];
        if (s.version != v) {
            s.version = v;
            s.loaded = false;
            s.tables.clear();
            s.order.clear();
            ++generation;
        }
        if (alias == QLatin1String("main")) {
            checkedDataVersion = dataVersion();
            mainChecked = true;
            mainReadFor = statementSerial;
        }
    }

    // Moves whenever the main file changes: on this connection's own
    // commits, and on another connection's (another process's) as soon as
    // this one next begins to read. It takes no lock.
    quint32 dataVersion() const
    {
        unsigned v = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
        return quint32(v);
    }
    // The main schema version was read when the data version was this.
    quint32 checkedDataVersion = 0;
    bool mainChecked = false;

    // Whether a query may run on what is known of the tables and have it
    // confirmed after its first step (Connection::schemaUnchanged): nothing
    // changed the file since the schema was last read, as far as this
    // connection has seen. Inside a transaction, own changes to the tables
    // are not in the data version yet, so the schema is read every time
    // (which costs no lock there).
    bool mayCheckLater() const
    {
        return mainChecked && sqlite3_get_autocommit(db) && dataVersion() == checkedDataVersion;
    }

    void load(const QString& alias)
    {
        DbSchema& s = schemas[alias];
        if (s.loaded)
            return;
        s.tables.clear();
        s.order.clear();
        sqlite3_stmt* st = nullptr;
        const QByteArray q = QStringLiteral("SELECT name, type, sql, tbl_name FROM %1.sqlite_master "
                                            "WHERE type IN ('table','view','index') AND name NOT LIKE 'sqlite\\_%' "
                                            "ESCAPE '\\' ORDER BY rowid")
                                 .arg(sqliteName(alias))
                                 .toUtf8();
        int rc = sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, path);
        QList<TableSchema> found;
        QList<bool> counters;
        QStringList definitions;
        // The columns whose DateKey an index holds, by lower-case table name.
        QHash<QString, QStringList> dateKeys;
        const QString dateKeyCall = QStringLiteral("jet_%1(\"").arg(QLatin1String(dateKeyName));
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const QString sql = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            if (qstrcmp(type, "index") == 0) {
                const qsizetype at = sql.indexOf(dateKeyCall);
                const qsizetype end = at < 0 ? -1 : sql.indexOf(QLatin1String("\")"), at);
                if (end > at) {
                    QString column = sql.mid(at + dateKeyCall.size(), end - at - dateKeyCall.size());
                    dateKeys[fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).toLower()].append(
                        column.replace(QLatin1String("\"\""), QLatin1String("\"")).toLower());
                }
                continue;
            }
            TableSchema t;
            t.name = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            t.db = alias;
            t.view = qstrcmp(type, "view") == 0;
            found.append(t);
            // AUTOINCREMENT marks the counter column.
            counters.append(sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive));
            definitions.append(sql);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            raiseSqlite(db, rc, path);
        sqlite3_stmt* ci = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1, ?2)", -1, &ci,
                                nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, path);
        for (int k = 0; k < found.size(); ++k) {
            TableSchema& t = found[k];
            const QByteArray name = t.name.toUtf8();
            const QByteArray schema = alias.toUtf8();
            sqlite3_bind_text(ci, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ci, 2, schema.constData(), int(schema.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(ci) == SQLITE_ROW) {
                const QString col = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ci, 0)));
                const QString decl = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(ci, 1)));
                const bool notNull = sqlite3_column_int(ci, 2) != 0;
                const bool pk = sqlite3_column_int(ci, 3) != 0;
                t.columns.append(columnFromDeclared(col, decl, notNull, counters[k] && pk));
                // A column renamed since keeps a rule under its old name:
                // that one is not taken as its own.
                const QString check = columnCheck(t.columns.last());
                t.checked.append(!t.view && !check.isEmpty() && definitions[k].contains(check));
                t.dateKeyed.append(dateKeys.value(t.name.toLower()).contains(col.toLower()));
            }
            sqlite3_reset(ci);
            sqlite3_clear_bindings(ci);
            s.order.append(t.name);
            s.tables.insert(t.name.toLower(), t);
        }
        sqlite3_finalize(ci);
        s.loaded = true;
    }

    const TableSchema* known(const QString& alias, const QString& name)
    {
        load(alias);
        const DbSchema& s = schemas[alias];
        auto it = s.tables.constFind(name.toLower());
        return it == s.tables.constEnd() ? nullptr : &it.value();
    }

    const TableSchema* table(const QString& alias, const QString& name) override
    {
        const TableSchema* t = known(alias, name);
        if (t || alias != QLatin1String("main") || mainReadFor == statementSerial)
            return t;
        // The list was taken as current because the data version had not
        // moved, but it moves only when this connection next reads: a table
        // another program has made since is missing from it. A hit needs no
        // read; a miss reads the file's tables before it is believed.
        const quint64 before = generation;
        checkSchema(QStringLiteral("main"));
        if (generation == before)
            return nullptr;
        // What this statement looked up so far went with the old list.
        if (mayRestart)
            throw ListRead{};
        return known(alias, name);
    }

    // Translates a statement on the list as it stands, without reading the
    // file's tables first: by make(), again from the start when a table
    // missing from the list had them read meanwhile.
    template <typename F>
    auto onCurrentList(F&& make)
    {
        ++statementSerial;
        struct Restores {
            bool& flag;
            bool was;
            ~Restores() { flag = was; }
        } restores{mayRestart, mayRestart};
        mayRestart = true;
        try {
            return make();
        } catch (const ListRead&) {
            mayRestart = false;
            return make();
        }
    }

    // A table of the database itself as it stands now; 3078 when missing.
    const TableSchema* mainTable(const QString& name)
    {
        checkSchema(QStringLiteral("main"));
        const TableSchema* t = table(QStringLiteral("main"), name);
        if (!t)
            raiseJet(3078, {name});
        return t;
    }

    QString attach(const QString& given) override
    {
        // IN '' names the database itself.
        if (given.trimmed().isEmpty())
            return QStringLiteral("main");
        const QString file = resolveFile(given);
        if (file == path)
            return QStringLiteral("main");
        // A file attached already is not the database itself: a statement
        // run once per row of a loop finds it without resolving links.
        const FileId id = fileId(file);
        for (int i = 0; i < attachments.size(); ++i) {
            Attachment& a = attachments[i];
            if (a.file != file)
                continue;
            if (a.id == id && !(id == FileId{})) {
                a.lastUse = ++useCounter;
                checkSchema(a.alias);
                return a.alias;
            }
            // The file was replaced since (or is gone): read it anew.
            detach(i);
            break;
        }
        if (QFileInfo(file).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
            return QStringLiteral("main");
        requireFile(file, given);
        requireDatabaseFile(file, given);
        const int limit = sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1);
        while (attachments.size() >= limit) {
            int victim = -1;
            for (int i = 0; i < attachments.size(); ++i) {
                if (attachments[i].lastUse > statementStart)
                    continue;
                if (victim < 0 || attachments[i].lastUse < attachments[victim].lastUse)
                    victim = i;
            }
            if (victim < 0 || !detach(victim))
                raiseJet(3035);
        }
        QString alias;
        for (int n = 1;; ++n) {
            alias = QStringLiteral("a%1").arg(n);
            bool used = false;
            for (const Attachment& a : std::as_const(attachments))
                used = used || a.alias == alias;
            if (!used)
                break;
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("ATTACH ?1 AS %1").arg(sqliteName(alias)).toUtf8();
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, given);
        const QByteArray f = file.toUtf8();
        sqlite3_bind_text(st, 1, f.constData(), int(f.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            const int primary = sqlite3_extended_errcode(db) & 0xff;
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                raiseJet(3356);
            if (primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN)
                raiseJet(3051, {given});
            raiseSqlite(db, rc, given);
        }
        Attachment a;
        a.alias = alias;
        a.file = file;
        a.id = id;
        a.lastUse = ++useCounter;
        attachments.append(a);
        try {
            checkSchema(alias);
        } catch (const vb::Error& e) {
            detach(int(attachments.size()) - 1);
            // Held by another user: their lock; anything else: not ours.
            if (e.number() == 3212 || e.number() == 3211)
                raiseJet(3356);
            raiseJet(e.number() == 3049 ? 3049 : 3051, {given});
        }
        ++generation;
        return alias;
    }

    // The attached files no statement is amid reading go (a forward-only
    // set over one holds it: it stays), outside a transaction only: SQLite
    // cannot detach inside one. Checked before the detach, which finalizes
    // the kept statements.
    void letGoIdle()
    {
        if (closed || !db || depth > 0 || attachments.isEmpty() || !sqlite3_get_autocommit(db))
            return;
        for (int i = int(attachments.size()) - 1; i >= 0; --i) {
            if (sqlite3_txn_state(db, attachments[i].alias.toUtf8().constData()) == SQLITE_TXN_NONE)
                detach(i);
        }
    }

    bool detach(int i)
    {
        const QString alias = attachments[i].alias;
        dropStatements();
        const QByteArray sql = QStringLiteral("DETACH %1").arg(sqliteName(alias)).toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        attachments.removeAt(i);
        schemas.remove(alias);
        ++generation;
        return true;
    }

    // A translation from the cache while the tables it was made against
    // stand. With checkedLater, a caller that confirms the schema after its
    // first step may be spared reading it now.
    Translation translation(const QString& key, const std::function<Translation()>& make,
                            bool* checkedLater = nullptr)
    {
        statementStart = useCounter;
        const bool later = checkedLater && mayCheckLater();
        if (checkedLater)
            *checkedLater = later;
        if (!later)
            checkSchema(QStringLiteral("main"));
        auto it = cache.find(key);
        if (it != cache.end()) {
            const quint64 before = it->generation;
            for (const QString& f : it->translation.files)
                attach(f);
            if (generation == before) {
                // attach() may have bumped nothing; the entry is good.
                return it->translation;
            }
            cache.erase(it);
        }
        Translation t = later ? onCurrentList(make) : make();
        if (cache.size() >= kCacheSize)
            cache.clear();
        CacheEntry e;
        e.translation = t;
        e.generation = generation;
        cache.insert(key, e);
        return t;
    }

    void bindAll(sqlite3_stmt* st, const QList<vb::Variant>& params)
    {
        const int n = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= n && i <= params.size(); ++i)
            bindValue(st, i, params[i - 1]);
    }

    void checkSql(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray b = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, b.constData(), int(b.size()), &st, nullptr);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc);
    }
};

FileHold holdOn(const QString& path)
{
    FileHold h;
    const FileId id = fileId(vb::resolvePath(path));
    if (id == FileId{})
        return h;
    const auto count = [&](sqlite3* db, const char* schema) {
        ++h.handles;
        const int state = sqlite3_txn_state(db, schema);
        if (state == SQLITE_TXN_READ)
            ++h.reading;
        else if (state == SQLITE_TXN_WRITE)
            ++h.writing;
    };
    const std::lock_guard<std::mutex> lock(Connection::Impl::livingLock());
    for (const Connection::Impl* c : Connection::Impl::living()) {
        if (!c->db)
            continue;
        if (c->fileOpened == id)
            count(c->db, "main");
        for (const Connection::Impl::Attachment& a : c->attachments) {
            if (a.id == id)
                count(c->db, a.alias.toUtf8().constData());
        }
    }
    return h;
}

// --- opening -------------------------------------------------------------------

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() = default;

void Connection::setBusyTimeout(int milliseconds) { g_busyTimeout = milliseconds; }

namespace {

// A file of the handle that SQLite opened read-only, asked for writing,
// because it is another user's and this one may not write it; "" for none.
// Asked with the rights the process has now.
QString otherUsersFile(sqlite3* db, uid_t& owner)
{
    for (int i = 0; db && sqlite3_db_name(db, i); ++i) {
        const char* schema = sqlite3_db_name(db, i);
        const char* file = sqlite3_db_filename(db, schema);
        if (!file || !*file || !writeDeniedAtOpen(db, schema))
            continue;
        struct stat st {};
        if (::stat(file, &st) != 0 || st.st_uid == ::geteuid())
            continue;
        if (::faccessat(AT_FDCWD, file, W_OK, AT_EACCESS) == 0)
            continue;
        owner = st.st_uid;
        return QFile::decodeName(file);
    }
    return {};
}

sqlite3* openHandle(const QString& file, int flags, const QString& asGiven)
{
    sqlite3* db = nullptr;
    // One thread at a time uses a handle: its calls need not take a lock.
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, lockWatchVfs());
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        if (rc == SQLITE_CANTOPEN)
            raiseJet(3051, {asGiven});
        raiseSqlite(nullptr, rc, asGiven);
    }
    sqlite3_extended_result_codes(db, 1);
    registerFunctions(db);
    // A ".tmp" file is a work database of this session, made anew when
    // needed: it does not wait for the disk on every write (a row grid writes
    // one row at a time), and up to 64 MiB of its pages stay in memory, so
    // that a report's pass over a year's rows does not write and read them
    // back again (its sorts also work in larger runs).
    if (QFileInfo(file).suffix().compare(QLatin1String("tmp"), Qt::CaseInsensitive) == 0)
        sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return db;
}

// Reads the schema once: a file that is not a database of ours gives 3051, a
// file held by another user 3356.
void probe(sqlite3* db, const QString& asGiven)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc == SQLITE_OK)
        return;
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB)
        raiseJet(3051, {asGiven});
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        raiseJet(3356);
    if (primary == SQLITE_CORRUPT)
        raiseJet(3049, {asGiven});
    raiseSqlite(db, rc, asGiven);
}

QString readLocale(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    QString locale;
    const QByteArray sql = QStringLiteral("SELECT Arvo FROM main.%1 WHERE Avain = 'Kieliasetus'")
                               .arg(sqliteName(QLatin1String(kSettingsTable)))
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        locale = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return locale;
}

} // namespace

std::shared_ptr<Connection> Connection::open(const QString& path, bool exclusive, bool readOnly)
{
    const QString file = resolveFile(path);
    requireFile(file, path);
    requireDatabaseFile(file, path);
    // A write a stopped program left is rolled back as a writing
    // connection's first read would: a read-only one cannot.
    if (readOnly)
        rollBackLeftWriteToRead(file);
    std::shared_ptr<Connection> c(new Connection());
    Impl& d = *c->d;
    d.path = file;
    d.readOnly = readOnly;
    d.db = openHandle(file, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, path);
    d.deniedWrite = !readOnly && !exclusive && sqlite3_db_readonly(d.db, "main") == 1;
    // Held alone to be written (a compaction, a rescue): another user's
    // file this one may not write is told now, before any work on it.
    if (!readOnly && exclusive) {
        uid_t owner = 0;
        const QString other = otherUsersFile(d.db, owner);
        if (!other.isEmpty()) {
            d.shut();
            raiseJet(dbErrOtherUsersFile, {other, vb::ownerName(owner)});
        }
    }
    d.fileOpened = fileId(file);
    d.waitForLocks();
    try {
        probe(d.db, path);
        if (exclusive) {
            // Held from now on: others get 3356 until this connection closes.
            exec(d.db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            const int rc = sqlite3_exec(d.db, readOnly ? "BEGIN; SELECT count(*) FROM main.sqlite_master; COMMIT"
                                                       : "BEGIN EXCLUSIVE; COMMIT",
                                        nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
                if ((rc & 0xff) == SQLITE_BUSY)
                    raiseJet(3045, {path});
                raiseSqlite(d.db, rc, path);
            }
        }
        d.locale = readLocale(d.db);
    } catch (...) {
        d.shut();
        throw;
    }
    return c;
}

std::shared_ptr<Connection> Connection::create(const QString& path, const QString& locale, int pageSize)
{
    const QString file = resolveFile(path);
    const QFileInfo fi(file);
    if (fi.exists())
        raiseJet(3204);
    if (!fi.absoluteDir().exists())
        raiseJet(3044, {fi.absolutePath()});
    std::shared_ptr<Connection> c(new Connection());
    Impl& d = *c->d;
    d.path = file;
    d.locale = locale;
    d.db = openHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    d.fileOpened = fileId(file);
    d.waitForLocks();
    try {
        if (pageSize > 0)
            exec(d.db, QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
        sqlite3_stmt* st = nullptr;
        const QString table = QStringLiteral("main.") + sqliteName(QLatin1String(kSettingsTable));
        exec(d.db, QStringLiteral("BEGIN; CREATE TABLE %1 (Avain TEXT PRIMARY KEY, Arvo TEXT)").arg(table));
        const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES ('Kieliasetus', ?1)").arg(table).toUtf8();
        int rc = sqlite3_prepare_v2(d.db, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray l = locale.toUtf8();
            sqlite3_bind_text(st, 1, l.constData(), int(l.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            raiseSqlite(d.db, rc, path);
        exec(d.db, QStringLiteral("COMMIT"));
    } catch (...) {
        d.shut();
        QFile::remove(file);
        throw;
    }
    return c;
}

sqlite3* Connection::handle() const { return d->db; }
bool Connection::waiting() const { return d->keepingAlive; }
QString Connection::path() const { return d->path; }
bool Connection::readOnly() const { return d->readOnly; }

void Connection::beforeWrite()
{
    d->refuseEnded();
    if (!d->readOnly)
        d->regainWrite();
}

void Connection::setNewHandleHook(std::function<void()> hook) { d->onNewHandle = std::move(hook); }
QString Connection::locale() const { return d->locale; }

void Connection::close()
{
    if (d->depth > 0 && d->db)
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->depth = 0;
    d->endedNumber = 0;
    d->shut();
}

// --- statements ----------------------------------------------------------------

int Connection::execute(const QString& jetSql, const QList<vb::Variant>& params)
{
    d->ensureOpen();
    // Before the translation, which may attach files to the handle.
    if (!d->readOnly) {
        d->refuseEnded();
        d->regainWrite();
    }
    const Translation t = d->translation(QStringLiteral("X\x1f") + jetSql, [&] {
        const ast::Statement st = parseStatement(jetSql);
        return translateStatement(*d, st);
    });
    if (t.kind != Translation::Action)
        raiseJet(3065);
    if (d->readOnly)
        raiseJet(3027);
    if (params.size() < t.paramCount)
        raiseJet(3061, {QString::number(t.paramCount - params.size())});
    const bool several = t.steps.size() > 1;
    if (several)
        exec(d->db, QStringLiteral("SAVEPOINT jet_lause"));
    int affected = 0;
    try {
        for (int i = 0; i < t.steps.size(); ++i) {
            // Schema changes are not worth keeping prepared.
            sqlite3_stmt* st = nullptr;
            bool own = false;
            if (t.changesSchema && i == 0) {
                const QByteArray b = t.steps[i].toUtf8();
                const int rc = sqlite3_prepare_v2(d->db, b.constData(), int(b.size()), &st, nullptr);
                if (rc != SQLITE_OK)
                    raiseSqlite(d->db, rc);
                own = true;
            } else {
                st = d->cached(t.steps[i]);
            }
            std::optional<WithoutChecks> unchecked;
            if (i == t.uncheckedStep)
                unchecked.emplace(d->db);
            d->bindAll(st, params);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                // The message is read before the statement lets go of it.
                try {
                    raiseSqlite(d->db, rc);
                } catch (...) {
                    if (own)
                        sqlite3_finalize(st);
                    else {
                        sqlite3_reset(st);
                        sqlite3_clear_bindings(st);
                    }
                    throw;
                }
            }
            if (i == t.countStep)
                affected = sqlite3_changes(d->db);
            if (own)
                sqlite3_finalize(st);
            else {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
        }
    } catch (...) {
        if (several) {
            sqlite3_exec(d->db, "ROLLBACK TO jet_lause; RELEASE jet_lause", nullptr, nullptr, nullptr);
        }
        throw;
    }
    if (several)
        exec(d->db, QStringLiteral("RELEASE jet_lause"));
    return affected;
}

bool Connection::createTableIfMissing(const QString& jetSql)
{
    d->ensureOpen();
    const ast::Statement st = parseStatement(jetSql);
    if (st.kind != ast::Statement::CreateTableStmt)
        vb::raise(5);
    if (d->readOnly)
        raiseJet(3027);
    // Another program may be making the same table: once we hold the write
    // lock, what the file holds cannot change between the look and the make.
    begin();
    try {
        d->checkSchema(QStringLiteral("main"));
        const bool missing = !d->table(QStringLiteral("main"), st.table);
        if (missing)
            execute(jetSql);
        commit();
        return missing;
    } catch (...) {
        rollback();
        throw;
    }
}

Query Connection::prepareQuery(const QString& source, const QList<vb::Variant>& params, const QString& filter,
                               const QString& sort, bool checkAfterFirstStep, bool streamTop)
{
    d->ensureOpen();
    const QString key = (streamTop ? QStringLiteral("S\x1f") : QStringLiteral("Q\x1f")) + source + QLatin1Char('\x1f')
                        + filter + QLatin1Char('\x1f') + sort;
    bool later = false;
    Translation t = d->translation(
        key,
        [&] {
            Translation tr = translateQuery(*d, source, filter, sort, streamTop);
            if (tr.kind == Translation::Rows)
                d->checkSql(tr.sql);
            return tr;
        },
        checkAfterFirstStep ? &later : nullptr);
    if (later && (t.kind != Translation::Rows || !t.files.isEmpty())) {
        // Other files and the pivot values are read before the query runs.
        d->checkSchema(QStringLiteral("main"));
        return prepareQuery(source, params, filter, sort, false, streamTop);
    }
    if (params.size() < t.paramCount)
        raiseJet(3061, {QString::number(t.paramCount - params.size())});
    Query q;
    q.params = params;
    if (t.kind == Translation::Crosstab) {
        // First the pivot values, then one column for each.
        const QString valuesSql = crosstabValuesSql(*d, *t.statement);
        sqlite3_stmt* st = nullptr;
        const QByteArray b = valuesSql.toUtf8();
        int rc = sqlite3_prepare_v2(d->db, b.constData(), int(b.size()), &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(d->db, rc);
        d->bindAll(st, params);
        QList<vb::Variant> values;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            values.append(columnValue(st, 0, 0));
        if (rc != SQLITE_DONE) {
            try {
                raiseSqlite(d->db, rc);
            } catch (...) {
                sqlite3_finalize(st);
                throw;
            }
        }
        sqlite3_finalize(st);
        const Translation x = crosstabSql(*d, *t.statement, values);
        d->checkSql(x.sql);
        q.sqlite = x.sql;
        q.columns = x.columns;
        q.params = params.mid(0, t.statement->paramCount);
        q.params.append(values);
        return q;
    }
    q.sqlite = t.sql;
    q.confirmSchema = later;
    q.topRows = t.topRows;
    q.topKeyColumn = t.topKeyColumn;
    q.topKeyCollated = t.topKeyCollated;
    q.columns = t.columns;
    q.rowidColumn = t.rowidColumn;
    q.baseTable = t.baseTable;
    q.baseTableSql = t.baseTableSql;
    return q;
}

TopRows::TopRows(sqlite3* db, const Query& q)
    : m_db(db), m_top(q.topRows), m_firstKey(q.topKeyColumn), m_collated(q.topKeyCollated)
{
}

TopRows::~TopRows()
{
    for (sqlite3_value* v : m_last)
        sqlite3_value_free(v);
    sqlite3_finalize(m_same);
}

bool TopRows::take(sqlite3_stmt* st)
{
    if (m_top < 0)
        return true;
    if (m_taken < m_top) {
        if (++m_taken == m_top) {
            for (int k = 0; k < m_collated.size(); ++k) {
                sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(st, m_firstKey + k));
                if (!v)
                    raiseSqlite(m_db, SQLITE_NOMEM);
                m_last.push_back(v);
            }
        }
        return true;
    }
    return m_top > 0 && tiesWithLast(st);
}

bool TopRows::tiesWithLast(sqlite3_stmt* st)
{
    // SQLite's own comparison, so that ties are what a rank over the same
    // keys would make them; run only for the rows past the n-th.
    if (!m_same) {
        QStringList same;
        for (int k = 0; k < m_collated.size(); ++k)
            same.append(QStringLiteral("?%1 IS ?%2").arg(2 * k + 1).arg(2 * k + 2)
                        + (m_collated.at(k) ? QStringLiteral(" COLLATE ") + QLatin1String(collationName) : QString()));
        const QByteArray b = (QStringLiteral("SELECT ") + same.join(QStringLiteral(" AND "))).toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, b.constData(), int(b.size()), &m_same, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(m_db, rc);
    }
    for (int k = 0; k < m_collated.size(); ++k) {
        sqlite3_bind_value(m_same, 2 * k + 1, m_last[size_t(k)]);
        sqlite3_bind_value(m_same, 2 * k + 2, sqlite3_column_value(st, m_firstKey + k));
    }
    const int rc = sqlite3_step(m_same);
    const bool same = rc == SQLITE_ROW && sqlite3_column_int(m_same, 0) != 0;
    sqlite3_reset(m_same);
    if (rc != SQLITE_ROW)
        raiseSqlite(m_db, rc);
    return same;
}

bool Connection::schemaUnchanged()
{
    d->ensureOpen();
    if (d->dataVersion() == d->checkedDataVersion)
        return true;
    const quint64 before = d->generation;
    d->checkSchema(QStringLiteral("main"));
    return d->generation == before;
}

// --- tables --------------------------------------------------------------------

QStringList Connection::tableNames() const
{
    d->ensureOpen();
    d->checkSchema(QStringLiteral("main"));
    d->load(QStringLiteral("main"));
    return d->schemas[QStringLiteral("main")].order;
}

QList<ColumnInfo> Connection::columns(const QString& table) const
{
    d->ensureOpen();
    const TableSchema* t = d->mainTable(table);
    QList<ColumnInfo> cols = t->columns;
    for (ColumnInfo& c : cols) {
        c.baseTable = t->name;
        c.baseColumn = c.name;
    }
    return cols;
}

QList<IndexInfo> Connection::indexes(const QString& table) const
{
    d->ensureOpen();
    const TableSchema* t = d->mainTable(table);
    QList<IndexInfo> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(d->db,
                                "SELECT m.name, m.sql, l.\"unique\" FROM main.sqlite_master m "
                                "JOIN pragma_index_list(?1) l ON l.name = m.name "
                                "WHERE m.type = 'index' AND m.tbl_name = ?1 ORDER BY m.rowid",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(d->db, rc);
    const QByteArray tn = t->name.toUtf8();
    sqlite3_bind_text(st, 1, tn.constData(), int(tn.size()), SQLITE_TRANSIENT);
    QList<QPair<QString, IndexInfo>> found;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString sqlName = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString sql = fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        IndexInfo ix;
        const QString prefix = t->name + QLatin1Char('.');
        ix.name = sqlName.startsWith(prefix) ? sqlName.mid(prefix.size()) : sqlName;
        ix.unique = sqlite3_column_int(st, 2) != 0;
        ix.primary = sql.contains(QLatin1String("/*PRIMARY*/"));
        found.append({sqlName, ix});
    }
    sqlite3_finalize(st);
    rc = sqlite3_prepare_v2(d->db, "SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno",
                            -1, &st, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(d->db, rc);
    for (auto& f : found) {
        const QByteArray n = f.first.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            f.second.columns.append(fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
            f.second.descending.append(sqlite3_column_int(st, 1) != 0);
        }
        sqlite3_reset(st);
        out.append(f.second);
    }
    sqlite3_finalize(st);
    return out;
}

void Connection::createTable(const QString& name, const QList<ColumnInfo>& cols)
{
    d->ensureWritable();
    d->checkSchema(QStringLiteral("main"));
    checkName(name);
    if (d->table(QStringLiteral("main"), name))
        raiseJet(3010, {name});
    QStringList defs;
    QStringList seen;
    int counters = 0;
    for (const ColumnInfo& c : cols) {
        checkName(c.name);
        if (seen.contains(c.name, Qt::CaseInsensitive))
            raiseJet(3191);
        seen.append(c.name);
        if (c.autoNumber && ++counters > 1)
            raiseJet(3292);
        defs.append(columnDefinition(c));
    }
    exec(d->db, QStringLiteral("CREATE TABLE main.%1 (%2)").arg(sqliteName(name), defs.join(QStringLiteral(", "))));
}

void Connection::addColumn(const QString& table, const ColumnInfo& col)
{
    d->ensureWritable();
    const TableSchema* t = d->mainTable(table);
    checkName(col.name);
    if (t->find(col.name) >= 0)
        raiseJet(3191);
    if (col.autoNumber)
        raiseJet(3292);
    exec(d->db, QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(sqliteName(t->name), columnDefinition(col)));
}

void Connection::renameColumn(const QString& table, const QString& from, const QString& to)
{
    d->ensureWritable();
    const TableSchema* t = d->mainTable(table);
    const int i = t->find(from);
    if (i < 0)
        raiseJet(3265);
    checkName(to);
    const int j = t->find(to);
    if (j >= 0 && j != i)
        raiseJet(3191);
    exec(d->db, QStringLiteral("ALTER TABLE main.%1 RENAME COLUMN %2 TO %3")
                    .arg(sqliteName(t->name), sqliteName(t->columns[i].name), sqliteName(to)));
}

void Connection::createIndex(const QString& table, const IndexInfo& index)
{
    d->ensureWritable();
    const TableSchema* t = d->mainTable(table);
    checkName(index.name);
    for (const IndexInfo& other : indexes(t->name))
        if (other.name.compare(index.name, Qt::CaseInsensitive) == 0)
            raiseJet(3375, {t->name, index.name});
    QStringList cols;
    for (int i = 0; i < index.columns.size(); ++i) {
        const int c = t->find(index.columns[i]);
        if (c < 0)
            raiseJet(3265);
        cols.append(sqliteName(t->columns[c].name)
                    + (i < index.descending.size() && index.descending[i] ? QStringLiteral(" DESC") : QString()));
    }
    exec(d->db, QStringLiteral("CREATE %1INDEX main.%2 ON %3 (%4)%5")
                    .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                         sqliteName(indexSqlName(t->name, index.name)), sqliteName(t->name),
                         cols.join(QStringLiteral(", ")), index.primary ? QStringLiteral(" /*PRIMARY*/") : QString()));
}

int Connection::addIndexes(const QList<LookupIndex>& indexes)
{
    d->ensureOpen();
    if (d->readOnly || d->depth > 0)
        return -1;
    const QString main = QStringLiteral("main");
    // The statements of those missing, on the tables the file has.
    const auto missing = [&] {
        d->checkSchema(main);
        QSet<QString> have;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(d->db, "SELECT name FROM main.sqlite_master WHERE type = 'index'", -1, &st,
                                    nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                have.insert(fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            raiseSqlite(d->db, rc, d->path);
        QStringList steps;
        for (const LookupIndex& ix : indexes) {
            const TableSchema* t = d->table(main, ix.table);
            if (!t || t->view)
                continue;
            QStringList keys, names;
            for (const QString& column : ix.columns) {
                const int c = t->find(column);
                if (c < 0)
                    break;
                const ColumnInfo& ci = t->columns[c];
                names.append(ci.name);
                // The same key and order the translator's conditions use.
                if (ix.dateKey || ix.valKey)
                    keys.append(QStringLiteral("jet_%1(%2)").arg(QLatin1String(ix.dateKey ? dateKeyName : valKeyName),
                                                                sqliteName(ci.name)));
                else
                    keys.append(sqliteName(ci.name)
                                + (isTextType(ci.type) ? QStringLiteral(" COLLATE ") + QLatin1String(collationName)
                                                       : QString()));
            }
            const QString name = indexSqlName(
                t->name, (ix.dateKey  ? QStringLiteral("pvm_")
                          : ix.valKey ? QStringLiteral("luku_")
                                      : QStringLiteral("avain_")) + names.join(QLatin1Char('_')));
            if (keys.isEmpty() || keys.size() != ix.columns.size() || have.contains(name.toLower()))
                continue;
            steps.append(QStringLiteral("CREATE INDEX IF NOT EXISTS main.%1 ON %2 (%3)")
                             .arg(sqliteName(name), sqliteName(t->name), keys.join(QStringLiteral(", "))));
        }
        return steps;
    };
    if (missing().isEmpty())
        return 0;
    d->letGoIdle();
    // A file another program is writing gets them at a later opening: this
    // one must not keep the user waiting.
    sqlite3_busy_handler(d->db, nullptr, nullptr);
    const int rc = sqlite3_exec(d->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    d->waitForLocks();
    const auto heldElsewhere = [](int code) {
        const int primary = code & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_READONLY;
    };
    if (rc != SQLITE_OK) {
        if (heldElsewhere(rc))
            return -1;
        raiseSqlite(d->db, rc, d->path);
    }
    const auto undo = [&] {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->forgetRead();
    };
    int made = 0;
    try {
        // Under the write lock: what another program made meanwhile stays.
        const QStringList steps = missing();
        for (const QString& step : steps)
            exec(d->db, step, d->path);
        made = int(steps.size());
    } catch (...) {
        undo();
        throw;
    }
    const int done = sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr);
    if (done != SQLITE_OK) {
        undo();
        if (heldElsewhere(done))
            return -1;
        raiseSqlite(d->db, done, d->path);
    }
    return made;
}

// --- transactions ----------------------------------------------------------------

void Connection::begin()
{
    d->ensureOpen();
    if (d->depth >= kMaxNesting)
        raiseJet(3003);
    // A savepoint there would begin a transaction of its own under levels
    // whose work is gone.
    d->refuseEnded();
    if (!d->readOnly)
        d->regainWrite();
    if (d->depth > 0) {
        exec(d->db, QStringLiteral("SAVEPOINT jet_taso%1").arg(d->depth));
    } else {
        // A transaction the engine kept when its rollback failed holds the
        // file's locks for nobody: it goes before a new one begins.
        if (!sqlite3_get_autocommit(d->db))
            sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->endedNumber = 0;
        if (d->readOnly) {
            exec(d->db, QStringLiteral("BEGIN"));
        } else {
            // BEGIN IMMEDIATE takes the write lock of every attached file too:
            // one attached for an earlier statement would hold this write up
            // while anyone writes it, the program's own other handle on it
            // included (a group of saves holding the billing database).
            d->letGoIdle();
            exec(d->db, QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    ++d->depth;
}

void Connection::commit()
{
    d->ensureOpen();
    if (d->depth == 0)
        raiseJet(3034);
    // Nothing of a transaction the engine ended is left to commit. Like
    // any failed commit, the level stays until its holder rolls it back.
    d->refuseEnded();
    try {
        if (d->depth == 1)
            exec(d->db, QStringLiteral("COMMIT"));
        else
            exec(d->db, QStringLiteral("RELEASE jet_taso%1").arg(d->depth - 1));
    } catch (...) {
        if (sqlite3_get_autocommit(d->db))
            d->forgetRead();
        throw;
    }
    --d->depth;
}

void Connection::rollback()
{
    d->ensureOpen();
    if (d->depth == 0)
        raiseJet(3034);
    // The level ends here whatever the engine says, so that every holder's
    // begin is matched once. Where the engine has ended the transaction by
    // itself there is nothing left to roll back.
    std::exception_ptr failed;
    if (!sqlite3_get_autocommit(d->db)) {
        try {
            if (d->depth == 1)
                exec(d->db, QStringLiteral("ROLLBACK"));
            else
                exec(d->db, QStringLiteral("ROLLBACK TO jet_taso%1; RELEASE jet_taso%1").arg(d->depth - 1));
        } catch (const vb::Error& e) {
            failed = std::current_exception();
            // A level the engine would not take back takes the whole
            // transaction with it: the levels above never commit it half
            // undone.
            if (!sqlite3_get_autocommit(d->db) && sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK)
                d->noteEnded(e.number(), e.description());
        }
    }
    --d->depth;
    if (d->depth == 0)
        d->endedNumber = 0;
    d->forgetRead();
    if (failed && !sqlite3_get_autocommit(d->db))
        std::rethrow_exception(failed);
}

int Connection::transactionDepth() const { return d->depth; }

std::optional<vb::Error> Connection::transactionEnded() const
{
    if (!d->ended())
        return std::nullopt;
    return d->endedError();
}

void Connection::detachIdle() { d->letGoIdle(); }

// --- criteria --------------------------------------------------------------------

struct Criteria::Impl {
    sqlite3_stmt* st = nullptr;
    sqlite3* db = nullptr;
    QList<int> columnOfParam;
    QList<int> types;
};

Criteria::Criteria(Connection& c, const QString& jetExpr, const QList<ColumnInfo>& columns)
    : d(std::make_unique<Impl>())
{
    c.d->ensureOpen();
    // On the list of tables as it stands: a subquery naming one missing
    // from it reads the file's tables again.
    const CriteriaSql cs = c.d->onCurrentList([&] { return translateCriteria(jetExpr, columns, c.d.get()); });
    d->db = c.d->db;
    d->columnOfParam = cs.columnOfParam;
    for (int i : cs.columnOfParam)
        d->types.append(columns[i].type);
    const QByteArray b = cs.sql.toUtf8();
    const int rc = sqlite3_prepare_v3(d->db, b.constData(), int(b.size()), SQLITE_PREPARE_PERSISTENT, &d->st, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(d->db, rc);
}

Criteria::~Criteria()
{
    if (d && d->st)
        sqlite3_finalize(d->st);
}

bool Criteria::compiledOn(const Connection& c) const { return d->db == c.handle(); }

bool Criteria::test(const QList<vb::Variant>& row)
{
    for (int i = 0; i < d->columnOfParam.size(); ++i) {
        const int c = d->columnOfParam[i];
        bindValue(d->st, i + 1, c < row.size() ? row[c] : vb::Variant::Null());
    }
    const int rc = sqlite3_step(d->st);
    if (rc != SQLITE_ROW) {
        try {
            raiseSqlite(d->db, rc);
        } catch (...) {
            sqlite3_reset(d->st);
            throw;
        }
    }
    const bool result = sqlite3_column_int(d->st, 0) != 0;
    sqlite3_reset(d->st);
    return result;
}

// --- values --------------------------------------------------------------------

QString sqliteName(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString quoteText(const QString& value)
{
    return sqliteString(value);
}

vb::Variant columnValue(sqlite3_stmt* st, int col, int fieldType)
{
    const int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL)
        return vb::Variant::Null();
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                            sqlite3_column_bytes(st, col));
        return vb::Variant(s);
    }
    const bool isInt = storage == SQLITE_INTEGER;
    switch (fieldType) {
    case dbText:
    case dbMemo:
        return vb::Variant(isInt ? QString::number(sqlite3_column_int64(st, col))
                                 : vb::CStr(vb::Variant(sqlite3_column_double(st, col))));
    case dbBoolean:
        return vb::Variant(sqlite3_column_int64(st, col) != 0 || (!isInt && sqlite3_column_double(st, col) != 0));
    case dbByte:
    case dbInteger:
        if (isInt) {
            const qint64 v = sqlite3_column_int64(st, col);
            if (v >= -32768 && v <= 32767)
                return vb::Variant::fromInteger(int(v));
            return vb::Variant(v);
        }
        return vb::Variant(sqlite3_column_double(st, col));
    case dbLong:
        if (isInt)
            return vb::Variant(qint64(sqlite3_column_int64(st, col)));
        return vb::Variant(sqlite3_column_double(st, col));
    case dbSingle:
        return vb::Variant::fromSingle(float(sqlite3_column_double(st, col)));
    case dbCurrency:
        return vb::Variant::fromCurrency(sqlite3_column_double(st, col));
    case dbDate:
        return vb::Variant::fromDate(sqlite3_column_double(st, col));
    case dbDouble:
        return vb::Variant(sqlite3_column_double(st, col));
    default:
        if (isInt)
            return vb::Variant(qint64(sqlite3_column_int64(st, col)));
        return vb::Variant(sqlite3_column_double(st, col));
    }
}

void bindValue(sqlite3_stmt* st, int index, const vb::Variant& v)
{
    switch (v.type()) {
    case vb::Variant::vbEmpty:
    case vb::Variant::vbNull:
        sqlite3_bind_null(st, index);
        break;
    case vb::Variant::vbBoolean:
    case vb::Variant::vbInteger:
    case vb::Variant::vbLong:
        sqlite3_bind_int64(st, index, qint64(v.number()));
        break;
    case vb::Variant::vbString: {
        const QByteArray b = v.text().toUtf8();
        sqlite3_bind_text(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_double(st, index, v.number());
        break;
    }
}

namespace {

// UTF-8 into out, reusing its room. Text with surrogates is left to Qt's
// conversion (false), which has its own rules for unpaired ones.
bool utf8Into(const QString& s, std::string& out)
{
    const qsizetype n = s.size();
    out.resize(size_t(n) * 3);
    char* p = out.data();
    const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());   // utf16() may copy
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(size_t(p - out.data()));
    return true;
}

} // namespace

void bindValue(sqlite3_stmt* st, int index, const vb::Variant& v, std::string& scratch)
{
    if (v.type() != vb::Variant::vbString) {
        bindValue(st, index, v);
        return;
    }
    if (!utf8Into(v.text(), scratch)) {
        const QByteArray b = v.text().toUtf8();
        scratch.assign(b.constData(), size_t(b.size()));
    }
    sqlite3_bind_text(st, index, scratch.data(), int(scratch.size()), SQLITE_STATIC);
}

namespace {

// A name as SQLite's messages quote it ("a""b", [a b] or bare), as stored.
QString unquotedName(const QString& name)
{
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (name.size() >= 2 && name.front() == u'[' && name.back() == u']')
        return name.mid(1, name.size() - 2);
    return name;
}

// SQLite's own limits on a statement's depth and size: the parser's stack,
// the expression tree, compound parts, columns, terms, joins, arguments and
// parameters. They have no error code of their own, only their texts.
bool beyondSqliteLimit(const QString& msg)
{
    static const char* const limits[] = {
        "parser stack overflow",          "Expression tree is too large",
        "too many terms in ",             "too many columns in ",
        "too many arguments on function", "too many FROM clause terms",
        "too many SQL variables",         "variable number must be between",
        "too many references to",         "LIKE or GLOB pattern too complex",
    };
    for (const char* l : limits) {
        if (msg.startsWith(QLatin1String(l)))
            return true;
    }
    return msg.startsWith(QLatin1String("at most ")) && msg.endsWith(QLatin1String(" tables in a join"));
}

// The handle's database file; "" for none (a handle not open, or in memory).
QString databaseFile(sqlite3* db)
{
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file ? QFile::decodeName(file) : QString();
}

// The name SQLite's text gives after `lead` ("database table is locked: T"),
// "" when it gives none.
QString namedIn(const QString& msg, QLatin1String lead)
{
    return msg.startsWith(lead) ? msg.mid(lead.size()).trimmed() : QString();
}

// What another program holds, for the lock errors: the table SQLite's text
// names, else the file the caller named or the database file, each called
// what it is, never the engine's own English.
[[noreturn]] void raiseLocked(int number, sqlite3* db, const QString& context, const QString& msg)
{
    const QString table = context.isEmpty() ? namedIn(msg, QLatin1String("database table is locked:")) : QString();
    if (!table.isEmpty())
        raiseJet(number, {table});
    raiseLockedFile(number, context.isEmpty() ? databaseFile(db) : context);
}

// The file that could not be opened or read, for 3049 and 3051: the item
// the caller named, the file SQLite's text names (an attached file, the
// target of a copy), or else the database file, never the engine's own
// English ("database disk image is malformed").
QString failedFile(sqlite3* db, const QString& context, const QString& msg)
{
    if (!context.isEmpty())
        return context;
    const QString file = namedIn(msg, QLatin1String("unable to open database:"));
    return file.isEmpty() ? databaseFile(db) : file;
}

} // namespace

namespace {
[[noreturn]] void raiseMapped(sqlite3* db, int rc, const QString& context);
}

void raiseSqlite(sqlite3* db, int rc, const QString& context)
{
    try {
        raiseMapped(db, rc, context);
    } catch (const vb::Error& e) {
        // The failure on which the engine ended a connection's transaction
        // is what its begin, commit and writes tell until it is rolled back.
        if (db && sqlite3_get_autocommit(db)) {
            const std::lock_guard<std::mutex> lock(Connection::Impl::livingLock());
            for (Connection::Impl* c : Connection::Impl::living()) {
                if (c->db == db)
                    c->noteEnded(e.number(), e.description());
            }
        }
        throw;
    }
}

namespace {

// The journal of a file of the handle that is another user's and may not
// be written by this one: told as whose it is, and what to do.
void raiseOnOtherUsersJournal(sqlite3* db)
{
    for (int i = 0; db && sqlite3_db_name(db, i); ++i) {
        const char* file = sqlite3_db_filename(db, sqlite3_db_name(db, i));
        if (file && *file)
            raiseIfOtherUsersJournal(QFile::decodeName(file));
    }
}

void raiseMapped(sqlite3* db, int rc, const QString& context)
{
    // A call that failed after a wait took no lock: its notice ends here.
    if (LockWaiter* w = lockWaiter()) {
        setLockWaiter(nullptr);
        w->lockTaken();
    }
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? fromUtf8(sqlite3_errmsg(db)) : fromUtf8(sqlite3_errstr(rc));
    int number = 0;
    QString text;
    if (decodeError(msg, number, text)) {
        if (text.isEmpty())
            text = jetErrorText(number);
        if (text.isEmpty())
            text = vb::errorText(number);
        throw vb::Error(number, text);
    }
    switch (code) {
    case SQLITE_CONSTRAINT_CHECK:
        if (msg.contains(QLatin1String("koko:")))
            raiseJet(3163);
        if (msg.contains(QLatin1String("tyyppi:")))
            raiseJet(3421);
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        raiseJet(3314, {msg.section(QLatin1Char('.'), -1)});
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        raiseJet(3022);
    default:
        break;
    }
    // Not read-only: another program put a new file in its place.
    if (code == SQLITE_READONLY_DBMOVED)
        raiseJet(dbErrFileReplaced, {failedFile(db, context, msg)});
    switch (code & 0xff) {
    case SQLITE_BUSY:
        raiseLocked(3212, db, context, msg);
    case SQLITE_LOCKED:
        raiseLocked(3211, db, context, msg);
    case SQLITE_READONLY: {
        // Not the program's read-only opening: a file this user may not
        // write, told as whose it is.
        uid_t owner = 0;
        const QString file = code == SQLITE_READONLY_DIRECTORY ? QString() : otherUsersFile(db, owner);
        if (!file.isEmpty())
            raiseJet(dbErrOtherUsersFile, {file, vb::ownerName(owner)});
        raiseOnOtherUsersJournal(db);
        raiseJet(3027);
    }
    case SQLITE_NOTADB:
        raiseJet(3051, {failedFile(db, context, msg)});
    case SQLITE_CORRUPT:
        raiseJet(3049, {failedFile(db, context, msg)});
    case SQLITE_FULL:
        raiseJet(3026);
    case SQLITE_IOERR:
        raiseOnOtherUsersJournal(db);
        raiseJet(3043);
    case SQLITE_NOMEM:
        raiseJet(3035);
    case SQLITE_CANTOPEN:
        raiseOnOtherUsersJournal(db);
        raiseJet(3051, {failedFile(db, context, msg)});
    case SQLITE_ERROR:
        // Made by another program after the statement was translated.
        if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String(" already exists")))
            raiseJet(3010, {unquotedName(msg.mid(6, msg.size() - 6 - 15))});
        if (msg.startsWith(QLatin1String("no such table:")))
            raiseJet(3078, {msg.section(QLatin1Char(':'), 1).trimmed()});
        if (msg.startsWith(QLatin1String("no such column:")))
            raiseJet(3070, {msg.section(QLatin1Char(':'), 1).trimmed()});
        if (msg.startsWith(QLatin1String("no such function:")))
            raiseJet(3085, {msg.section(QLatin1Char(':'), 1).trimmed()});
        if (beyondSqliteLimit(msg))
            raiseJet(3360);
        break;
    default:
        break;
    }
    raiseJet(3000, {msg});
}

} // namespace

} // namespace jet::sql
