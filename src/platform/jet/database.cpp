#include "platform/jet/database.h"

#include "platform/jet/daostate.h"
#include "platform/jet/inplace.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/schema.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <sqlite3.h>
#include <sys/stat.h>

namespace jet {

namespace detail {

namespace {

// The object model's numbers take their texts from the layer's one table.
QString ownText(int number)
{
    const QString t = sql::jetErrorText(number);
    return t.isEmpty() ? vb::errorText(number) : t;
}

struct Registry {
    // Shared connections by file and mode.
    QHash<QString, std::weak_ptr<ConnectionState>> shared;
    // Every connection and database handle the program has, for
    // IsDatabaseOpen and CloseAllDatabases.
    std::vector<std::weak_ptr<ConnectionState>> connections;
    std::vector<std::weak_ptr<DatabaseState>> databases;

    template <typename T>
    static void prune(std::vector<std::weak_ptr<T>>& v)
    {
        std::erase_if(v, [](const std::weak_ptr<T>& w) { return w.expired(); });
    }
};

Registry& registry()
{
    static Registry r = [] {
        // The old engine held its files open, so deleting an open database
        // failed with 70 and callers rely on that.
        vb::setFileInUseCheck([](const QString& path) { return jet::IsDatabaseOpen(path); });
        return Registry{};
    }();
    return r;
}

// The file as the connection opens it: the spelling resolved as the runtime
// resolves paths (any letter case, back slashes, the current folder), links
// followed: one file is one key however the caller spells it.
QString canonicalPath(const QString& path)
{
    QFileInfo fi(vb::resolvePath(path));
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

bool fileIdentity(const QString& path, quint64& device, quint64& inode)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}

std::shared_ptr<ConnectionState> adopt(std::shared_ptr<sql::Connection> conn, const QString& key)
{
    auto cs = std::make_shared<ConnectionState>();
    cs->conn = std::move(conn);
    cs->conn->setNewHandleHook([raw = cs.get()] { raw->newHandle(); });
    cs->key = key;
    fileIdentity(cs->conn->path(), cs->fileDevice, cs->fileInode);
    auto& reg = registry();
    if (!key.isEmpty())
        reg.shared.insert(key, cs);
    Registry::prune(reg.connections);
    reg.connections.push_back(cs);
    return cs;
}

QString sharedKey(const QString& path, bool readOnly)
{
    return canonicalPath(path) + (readOnly ? QStringLiteral("|r") : QStringLiteral("|w"));
}

// A connection already open on the same file (not a file since put in its
// place) is shared; otherwise a new one is opened.
std::shared_ptr<ConnectionState> sharedConnection(const QString& path, bool readOnly)
{
    const QString file = vb::resolvePath(path);
    const QString key = sharedKey(file, readOnly);
    auto& reg = registry();
    if (auto cs = reg.shared.value(key).lock()) {
        quint64 dev = 0, ino = 0;
        if (fileIdentity(file, dev, ino) && dev == cs->fileDevice && ino == cs->fileInode)
            return cs;
        reg.shared.remove(key);
    }
    return adopt(sql::Connection::open(path, false, readOnly), key);
}

std::shared_ptr<DatabaseState> newDatabaseState(std::shared_ptr<ConnectionState> cs, const QString& name,
                                                const QString& connect, bool exclusive, bool readOnly)
{
    auto st = std::make_shared<DatabaseState>();
    st->cs = std::move(cs);
    st->name = name;
    st->connect = connect;
    st->exclusive = exclusive;
    st->readOnly = readOnly;
    auto& reg = registry();
    Registry::prune(reg.databases);
    reg.databases.push_back(st);
    return st;
}

} // namespace

void raiseDao(int number, const QString& arg)
{
    QString text = ownText(number);
    text.replace(QLatin1Char('|'), arg);
    vb::raise(number, text);
}

quint64 ConnectionState::newStatementEpoch()
{
    static std::atomic<quint64> epoch{0};
    return ++epoch;
}

ConnectionState::~ConnectionState()
{
    for (sqlite3_stmt* st : std::as_const(statements))
        sqlite3_finalize(st);
    statements.clear();
    if (conn) {
        conn->setNewHandleHook({});
        try {
            conn->close();
        } catch (...) {
            // A destructor must not throw; the connection is gone either way.
        }
    }
}

void ConnectionState::newHandle()
{
    for (sqlite3_stmt* st : std::as_const(statements))
        sqlite3_finalize(st);
    statements.clear();
    statementEpoch = newStatementEpoch();
    ++rollbacks;
}

sqlite3_stmt* ConnectionState::statement(const QString& sqliteText)
{
    if (sqlite3_stmt* st = statements.value(sqliteText))
        return st;
    sqlite3* h = conn->handle();
    if (statements.size() >= 256) {
        // Keep the cache small; statements in use stay.
        statementEpoch = newStatementEpoch();
        for (auto it = statements.begin(); it != statements.end();) {
            if (!sqlite3_stmt_busy(it.value())) {
                sqlite3_finalize(it.value());
                it = statements.erase(it);
            } else {
                ++it;
            }
        }
    }
    const QByteArray utf8 = sqliteText.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        sql::raiseSqlite(h, rc);
    }
    statements.insert(sqliteText, st);
    return st;
}

quint64 ConnectionState::changeStamp() const
{
    return quint64(sqlite3_total_changes64(conn->handle())) + (rollbacks << 40);
}

StatementUse::~StatementUse()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

sql::Connection& DatabaseState::connection()
{
    return *connectionState().conn;
}

void DatabaseState::close()
{
    if (closed)
        return;
    // Forward-only sets end their statements before anything is rolled back.
    for (const auto& w : sets) {
        if (auto set = w.lock())
            set->endStream();
    }
    if (cs) {
        while (ownTransactions > 0 && cs->conn->transactionDepth() > 0) {
            try {
                cs->conn->rollback();
            } catch (...) {
                // Close never fails: what cannot be rolled back ends with the connection.
            }
            ++cs->rollbacks;
            --ownTransactions;
        }
    }
    closed = true;
    cs.reset();
    // Bound controls learn that their rows are gone.
    const auto opened = std::move(sets);
    for (const auto& w : opened) {
        if (auto set = w.lock()) {
            if (!set->listeners.empty())
                set->notify(RecordsetNotice{RecordsetChange::Closed, {}, Recordset()}, nullptr);
        }
    }
}

ConnectionState& DatabaseState::connectionState()
{
    if (closed || !cs)
        raiseDao(3420);
    // Painted while one of its statements waits for another program's
    // lock: a list's rows are read once the wait is over, never inside it.
    if (cs->conn->waiting())
        raiseDao(3212, cs->conn->path());
    return *cs;
}

} // namespace detail

using detail::raiseDao;

// ---------------------------------------------------------------------------
// Database

detail::DatabaseState& Database::state() const
{
    if (!d)
        vb::raise(91);
    if (d->closed)
        raiseDao(3420);
    return *d;
}

QString Database::Name() const { return state().name; }
QString Database::Connect() const { return state().connect; }
bool Database::Updatable() const
{
    auto& s = state();
    return !s.readOnly && !s.connection().readOnly();
}
QString Database::locale() const { return state().connection().locale(); }

void Database::Execute(const QString& sql, int options)
{
    Execute(sql, {}, options);
}

void Database::Execute(const QString& sql, const QList<vb::Variant>& params, int)
{
    auto& s = state();
    s.recordsAffected = 0;
    s.recordsAffected = s.connection().execute(sql, params);
}

int Database::RecordsAffected() const { return state().recordsAffected; }

bool Database::CreateTableIfMissing(const QString& sql)
{
    auto& s = state();
    s.recordsAffected = 0;
    return s.connection().createTableIfMissing(sql);
}

int Database::AddIndexes(const QList<sql::LookupIndex>& indexes)
{
    return state().connection().addIndexes(indexes);
}

Recordset Database::OpenRecordset(const QString& source, int type, int options)
{
    return OpenRecordset(source, {}, type, options);
}

Recordset Database::OpenRecordset(const QString& source, const QList<vb::Variant>& params, int type,
                                  int options)
{
    state();
    return Recordset(detail::openCursor(d, source, params, type, options, {}, {}));
}

jet::TableDefs Database::TableDefs() const
{
    state();
    jet::TableDefs t;
    t.m_db = d;
    return t;
}

TableDef Database::CreateTableDef(const QString& name)
{
    state();
    auto t = std::make_shared<detail::TableDefState>();
    t->db = d;
    t->name = name;
    return TableDef(t);
}

Field Database::CreateField(const QString& name, int type, int size)
{
    state();
    return Field(detail::newFieldDef(name, type, size));
}

void Database::BeginTrans()
{
    auto& s = state();
    s.connection().begin();
    ++s.ownTransactions;
}

void Database::CommitTrans()
{
    auto& s = state();
    auto& c = s.connection();
    if (c.transactionDepth() == 0)
        raiseDao(3034);
    c.commit();
    if (s.ownTransactions > 0)
        --s.ownTransactions;
}

void Database::Rollback()
{
    auto& s = state();
    auto& cs = s.connectionState();
    if (cs.conn->transactionDepth() == 0)
        raiseDao(3034);
    // Counted first: the connection ends the level even when its rollback
    // raises. Rows read before it may be gone or different now.
    ++cs.rollbacks;
    if (s.ownTransactions > 0)
        --s.ownTransactions;
    cs.conn->rollback();
}

void Database::Close()
{
    if (d)
        d->close();
}

std::shared_ptr<sql::Connection> Database::connection() const
{
    return state().connectionState().conn;
}

bool Database::Replaced() const
{
    const detail::ConnectionState& cs = state().connectionState();
    quint64 dev = 0, ino = 0;
    if (!detail::fileIdentity(cs.conn->path(), dev, ino))
        return false;
    return dev != cs.fileDevice || ino != cs.fileInode;
}

Database::Stamp Database::ContentStamp() const
{
    detail::ConnectionState& cs = state().connectionState();
    const auto pragma = [&](const QString& text) {
        sqlite3_stmt* st = cs.statement(text);
        detail::StatementUse use(st);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            sql::raiseSqlite(cs.conn->handle(), rc);
        return qint64(sqlite3_column_int64(st, 0));
    };
    Stamp s;
    s.own = cs.changeStamp();
    // The data version reads the file's header under a read lock: another
    // program's commit shows at once.
    s.others = pragma(QStringLiteral("PRAGMA data_version"));
    s.schema = pragma(QStringLiteral("PRAGMA schema_version"));
    return s;
}

// ---------------------------------------------------------------------------
// The engine's functions

Database CreateDatabase(const QString& path, const QString& locale, int pageSize)
{
    auto conn = sql::Connection::create(path, locale, pageSize);
    // The key needs the file to exist, so that it names the file as opening it later will.
    auto cs = detail::adopt(std::move(conn), detail::sharedKey(path, false));
    return Database(detail::newDatabaseState(cs, path, {}, false, false));
}

Database OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect)
{
    std::shared_ptr<detail::ConnectionState> cs =
        exclusive ? detail::adopt(sql::Connection::open(path, true, readOnly), {})
                  : detail::sharedConnection(path, readOnly);
    return Database(detail::newDatabaseState(cs, path, connect, exclusive, readOnly));
}

// ---------------------------------------------------------------------------
// Compaction

namespace {

QString lossText(const CompactLoss& l)
{
    if (!l.recreated)
        return QStringLiteral("%1 (ei luotu uudelleen)").arg(l.name);
    if (l.stored >= 0)
        return QStringLiteral("%1 (%2 riviä %3:sta)").arg(l.name).arg(l.rescued).arg(l.stored);
    return QStringLiteral("%1 (%2 riviä; loppuja ei voitu lukea)").arg(l.name).arg(l.rescued);
}

QString lossesText(const QString& source, const QList<CompactLoss>& losses)
{
    QStringList parts;
    for (const CompactLoss& l : losses)
        parts.append(lossText(l));
    return QStringLiteral("Tietokanta '%1' on vioittunut. Sen tiivistetystä kopiosta puuttuu se, mitä ei voitu lukea: %2.")
        .arg(source, parts.join(QStringLiteral(", ")));
}

// What one definition from a damaged file may do when it is prepared: make
// the one object it names in the new file, and nothing else.
struct Permit {
    int action = 0;          // SQLITE_CREATE_TABLE, _INDEX or _VIEW
    QByteArray name;
    QByteArray table;        // an index's table
};

bool sameName(const char* a, const QByteArray& b)
{
    return a && sqlite3_stricmp(a, b.constData()) == 0;
}

int authorize(void* p, int action, const char* a1, const char* a2, const char* dbName, const char*)
{
    const Permit& permit = *static_cast<const Permit*>(p);
    if (dbName && qstrcmp(dbName, "main") != 0)
        return SQLITE_DENY;
    const bool schemaTable = a1
        && (sqlite3_stricmp(a1, "sqlite_master") == 0 || sqlite3_stricmp(a1, "sqlite_schema") == 0
            || sqlite3_stricmp(a1, "sqlite_sequence") == 0);
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        return schemaTable ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_TABLE:
        // A counter column needs the engine's own sequence table.
        return permit.action == SQLITE_CREATE_TABLE
                && (sameName(a1, permit.name) || (a1 && sqlite3_stricmp(a1, "sqlite_sequence") == 0))
            ? SQLITE_OK
            : SQLITE_DENY;
    case SQLITE_CREATE_VIEW:
        return permit.action == SQLITE_CREATE_VIEW && sameName(a1, permit.name) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_REINDEX:
        return permit.action == SQLITE_CREATE_INDEX && sameName(a1, permit.name) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
        // A table's own key and unique constraints make indexes too.
        if (permit.action == SQLITE_CREATE_TABLE)
            return sameName(a2, permit.name) ? SQLITE_OK : SQLITE_DENY;
        return permit.action == SQLITE_CREATE_INDEX && sameName(a1, permit.name) && sameName(a2, permit.table)
            ? SQLITE_OK
            : SQLITE_DENY;
    case SQLITE_READ:
        // A table's checks read its own columns; no table is made from a query.
        return permit.action != SQLITE_CREATE_TABLE || sameName(a1, permit.name) || schemaTable ? SQLITE_OK
                                                                                               : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    case SQLITE_SELECT:
        return permit.action == SQLITE_CREATE_VIEW ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Makes one object from its stored definition, which must be exactly one
// statement that creates that object; false when it is anything else or
// fails. Nothing else of the text runs.
bool createFromDefinition(sqlite3* t, const QString& sqlText, const Permit& permit)
{
    const QByteArray text = sqlText.toUtf8();
    sqlite3_set_authorizer(t, authorize, const_cast<Permit*>(&permit));
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(t, text.constData(), int(text.size()), &st, &tail);
    bool ok = rc == SQLITE_OK && st && tail && QByteArray(tail).trimmed().isEmpty();
    if (ok)
        ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_set_authorizer(t, nullptr, nullptr);
    return ok;
}

// A table made anew from the column list the engine parsed from its
// definition, with this layer's own column definitions.
bool createFromColumns(sql::Connection& src, sqlite3* t, const QString& name, bool counter)
{
    sqlite3* s = src.handle();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1, 'main')", -1, &st,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    QStringList defs;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        sql::ColumnInfo c = sql::columnFromDeclared(text(0), text(1), sqlite3_column_int(st, 2) != 0,
                                                    counter && sqlite3_column_int(st, 3) != 0);
        defs.append(sql::columnDefinition(c));
    }
    sqlite3_finalize(st);
    if (defs.isEmpty())
        return false;
    const QByteArray create = QStringLiteral("CREATE TABLE main.%1 (%2)")
                                  .arg(sql::sqliteName(name), defs.join(QStringLiteral(", ")))
                                  .toUtf8();
    if (sqlite3_prepare_v2(t, create.constData(), int(create.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

// The rows of a table in order until the first that cannot be read;
// returns how many were copied.
qint64 copyRows(sqlite3* s, sqlite3* t, const QString& name, bool& complete)
{
    complete = false;
    const QByteArray read = QStringLiteral("SELECT * FROM main.%1 ORDER BY rowid").arg(sql::sqliteName(name)).toUtf8();
    sqlite3_stmt* rd = nullptr;
    if (sqlite3_prepare_v2(s, read.constData(), -1, &rd, nullptr) != SQLITE_OK) {
        sqlite3_finalize(rd);
        return 0;
    }
    const int n = sqlite3_column_count(rd);
    QString ins = QStringLiteral("INSERT INTO main.%1 VALUES (").arg(sql::sqliteName(name));
    for (int i = 0; i < n; ++i)
        ins += i ? QStringLiteral(",?") : QStringLiteral("?");
    ins += QLatin1Char(')');
    sqlite3_stmt* wr = nullptr;
    qint64 copied = 0;
    if (sqlite3_prepare_v2(t, ins.toUtf8().constData(), -1, &wr, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(rd)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(wr, i + 1, sqlite3_column_value(rd, i));
            if (sqlite3_step(wr) == SQLITE_DONE)
                ++copied;
            sqlite3_reset(wr);
            sqlite3_clear_bindings(wr);
        }
        complete = rc == SQLITE_DONE;
    }
    sqlite3_finalize(wr);
    sqlite3_finalize(rd);
    return copied;
}

// The rows a table of the damaged file holds, -1 when that cannot be read.
qint64 storedRows(sqlite3* s, const QString& name)
{
    const QByteArray q = QStringLiteral("SELECT count(*) FROM main.%1").arg(sql::sqliteName(name)).toUtf8();
    sqlite3_stmt* st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(s, q.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Copies what can be read of a damaged file: each table, then its rows in
// order until the first unreadable one, then its indexes and views. The
// stored definitions are only ever prepared one statement at a time under
// an authorizer (see createFromDefinition); triggers are not carried over.
// Returns what was lost.
QList<CompactLoss> salvage(sql::Connection& src, const QString& target, const QString& locale)
{
    auto dst = sql::Connection::create(target, locale.isEmpty() ? src.locale() : locale);
    sqlite3* s = src.handle();
    sqlite3* t = dst->handle();

    struct Obj {
        QString type, name, table, sqlText;
    };
    QList<Obj> objs;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(s,
                               "SELECT type, name, tbl_name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                               -1, &st, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto txt = [&](int c) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                };
                objs.append({txt(0), txt(1), txt(2), txt(3)});
            }
        }
        sqlite3_finalize(st);
    }
    if (objs.isEmpty())
        raiseDao(3049, src.path());

    const QStringList existing = dst->tableNames();
    auto exists = [&](const QString& n) {
        return std::any_of(existing.begin(), existing.end(),
                           [&](const QString& e) { return e.compare(n, Qt::CaseInsensitive) == 0; });
    };

    QList<CompactLoss> losses;
    QStringList made;
    sqlite3_exec(t, "BEGIN", nullptr, nullptr, nullptr);
    for (const Obj& o : objs) {
        if (o.type != QLatin1String("table") || exists(o.name))
            continue;
        const Permit permit{SQLITE_CREATE_TABLE, o.name.toUtf8(), {}};
        const bool counter = o.sqlText.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        if (!createFromDefinition(t, o.sqlText, permit) && !createFromColumns(src, t, o.name, counter)) {
            losses.append({o.name, false, 0, storedRows(s, o.name)});
            continue;
        }
        made.append(o.name);
        bool complete = false;
        const qint64 copied = copyRows(s, t, o.name, complete);
        const qint64 stored = complete ? copied : storedRows(s, o.name);
        if (!complete || stored != copied)
            losses.append({o.name, true, copied, stored});
    }
    // Then what stands on the tables, in the source's order.
    for (const Obj& o : objs) {
        if (o.type == QLatin1String("table") || !made.contains(o.table, Qt::CaseInsensitive))
            continue;
        Permit permit;
        permit.name = o.name.toUtf8();
        permit.table = o.table.toUtf8();
        if (o.type == QLatin1String("index"))
            permit.action = SQLITE_CREATE_INDEX;
        else if (o.type == QLatin1String("view"))
            permit.action = SQLITE_CREATE_VIEW;
        if (!permit.action || !createFromDefinition(t, o.sqlText, permit))
            losses.append({o.name, false, 0, -1});
    }
    sqlite3_exec(t, "COMMIT", nullptr, nullptr, nullptr);
    dst->close();
    return losses;
}

// The compact copy through the connection; of a damaged file, what can be
// read (CompactLosses when anything was left behind).
void compactInto(sql::Connection& src, const QString& source, const QString& target, const QString& locale)
{
    sqlite3* h = src.handle();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray t = QFile::encodeName(target);
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE || rc == SQLITE_OK)
        return;
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) {
        QFile::remove(target);
        QList<CompactLoss> losses = salvage(src, target, locale);
        if (!losses.isEmpty())
            throw CompactLosses(source, std::move(losses));
        return;
    }
    QFile::remove(target);
    sql::raiseSqlite(h, rc);
}

} // namespace

CompactLosses::CompactLosses(const QString& source, QList<CompactLoss> losses)
    : vb::Error(dbErrRescuedWithLosses, lossesText(source, losses)), m_losses(std::move(losses))
{
}

void CompactDatabase(const QString& source, const QString& target, const QString& locale)
{
    if (QFileInfo::exists(target))
        raiseDao(3204);
    if (!QFileInfo::exists(source))
        raiseDao(3024, source);
    // A connection of its own: the program's shared one may be inside a
    // transaction, and the copy takes what is committed.
    auto src = sql::Connection::open(source, false, true);
    compactInto(*src, source, target, locale);
}

void CompactInto(const Database& db, const QString& target)
{
    if (QFileInfo::exists(target))
        raiseDao(3204);
    compactInto(*db.connection(), db.Name(), target, db.locale());
}

void ReplaceContent(const Database& db, const QString& source)
{
    auto src = sql::Connection::open(source, false, true);
    sqlite3* h = db.connection()->handle();
    sqlite3_backup* backup = sqlite3_backup_init(h, "main", src->handle(), "main");
    if (!backup)
        sql::raiseSqlite(h, sqlite3_errcode(h));
    // All pages in one step: one transaction of the target.
    const int rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        raiseDao(3356);
    if (rc != SQLITE_DONE)
        sql::raiseSqlite(nullptr, rc);
    if (finished != SQLITE_OK)
        sql::raiseSqlite(h, finished);
}

void CloseAllDatabases()
{
    auto& reg = detail::registry();
    const auto dbs = reg.databases;
    for (const auto& w : dbs) {
        if (auto st = w.lock())
            st->close();
    }
    detail::Registry::prune(reg.databases);
}

bool IsDatabaseOpen(const QString& path)
{
    auto& reg = detail::registry();
    detail::Registry::prune(reg.connections);
    quint64 dev = 0, ino = 0;
    const QString file = vb::resolvePath(path);
    const bool haveId = detail::fileIdentity(file, dev, ino);
    const QString canon = detail::canonicalPath(file);
    for (const auto& w : reg.connections) {
        auto cs = w.lock();
        if (!cs || !cs->conn)
            continue;
        if (haveId ? (cs->fileDevice == dev && cs->fileInode == ino)
                   : detail::canonicalPath(cs->conn->path()) == canon)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(const Database& db) : m_db(db)
{
    m_db.BeginTrans();
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_db.Rollback();
    } catch (...) {
        // A destructor must not throw: what cannot be rolled back ends with the connection.
    }
}

void Transaction::Commit()
{
    if (!m_open)
        raiseDao(3034);
    m_db.CommitTrans();
    m_open = false;
}

void Transaction::Rollback()
{
    if (!m_open)
        raiseDao(3034);
    m_open = false;
    m_db.Rollback();
}

} // namespace jet
