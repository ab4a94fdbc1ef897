/*
 * Presents the tables and indexes of a SQLite database as DAO-style objects. The handles share
 * state blocks, and a table's appended flag decides where they look: a new definition gathers its
 * fields and indexes in memory, while an appended one has its indexes read from the connection at
 * each call. TableDefs::Append turns the first kind into the second by creating the table and then
 * its indexes. An index's table pointer plays the same part, marking it as existing and closing
 * its setters.
 */
#include "platform/jet/tabledef.h"

#include "platform/jet/daostate.h"
#include "platform/runtime/error.h"

#include <sqlite3.h>

namespace jet {

using detail::raiseDao;

namespace {

QList<sql::IndexInfo> existingIndexes(const detail::TableDefState& t)
{
    return t.db->connection().indexes(t.name);
}

// Returns the position rather than the name, so callers can go on with the stored spelling: a
// search for "orders" finds "Orders". -1 when nothing matches.
int findName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Index

namespace {
// Turns a handle into its state, raising 91 for one that is Nothing. The dereference below relies
// on the raise not returning.
detail::IndexState& indexState(const std::shared_ptr<detail::IndexState>& d)
{
    if (!d)
        vb::raise(91);
    return *d;
}

// An index counts as new until its table pointer is set. One that waits in an unappended
// definition has none yet, so it can still be changed there.
void requireNewIndex(const detail::IndexState& s)
{
    if (s.table)
        raiseDao(3219);
}
} // namespace

QString Index::Name() const { return indexState(d).info.name; }
void Index::setName(const QString& name)
{
    requireNewIndex(indexState(d));
    d->info.name = name;
}
bool Index::Primary() const { return indexState(d).info.primary; }
void Index::setPrimary(bool primary)
{
    requireNewIndex(indexState(d));
    d->info.primary = primary;
    // Setting primary forces unique on, but clearing it leaves unique alone: setPrimary(true)
    // followed by setPrimary(false) ends with primary off and unique still on.
    if (primary)
        d->info.unique = true;
}
bool Index::Unique() const { return indexState(d).info.unique; }
void Index::setUnique(bool unique)
{
    requireNewIndex(indexState(d));
    d->info.unique = unique;
}

jet::Fields Index::Fields() const
{
    // Called only for its check, so that an index that is Nothing raises 91 here and not later in
    // the collection.
    indexState(d);
    jet::Fields f;
    f.m_indexOf = d;
    return f;
}

Field Index::CreateField(const QString& name)
{
    indexState(d);
    auto f = detail::newFieldDef(name, dbText, 0);
    // Starts the field without attributes, so without dbDescending; the caller sets that on the
    // returned field when the column should sort down.
    f->attributes = 0;
    return Field(f);
}

// ---------------------------------------------------------------------------
// Indexes

namespace {
detail::TableDefState& tableState(const std::shared_ptr<detail::TableDefState>& t)
{
    if (!t)
        vb::raise(91);
    t->db->connection();   // 3420 once the database is closed
    return *t;
}
} // namespace

int Indexes::Count() const
{
    auto& t = tableState(m_table);
    // An existing table is counted from the database, a new definition from its waiting list, so
    // the two never mix.
    return t.appended ? int(existingIndexes(t).size()) : int(t.newIndexes.size());
}

Index Indexes::Item(int index) const
{
    auto& t = tableState(m_table);
    if (t.appended) {
        const auto all = existingIndexes(t);
        if (index < 0 || index >= all.size())
            raiseDao(3265);
        // Each call builds a separate state from what the database reports. Setting its table is
        // what makes the setters refuse it.
        auto s = std::make_shared<detail::IndexState>();
        s->info = all.at(index);
        s->table = m_table;
        return jet::Index(s);
    }
    if (index < 0 || index >= int(t.newIndexes.size()))
        raiseDao(3265);
    // Here the caller gets the waiting state itself, so a change made through this handle is what
    // the table is later created with.
    return jet::Index(t.newIndexes[size_t(index)]);
}

Index Indexes::Item(const QString& name) const
{
    auto& t = tableState(m_table);
    if (t.appended) {
        const auto all = existingIndexes(t);
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return Item(i);
        }
        raiseDao(3265);
    }
    for (const auto& s : t.newIndexes) {
        if (s->info.name.compare(name, Qt::CaseInsensitive) == 0)
            return jet::Index(s);
    }
    raiseDao(3265);
}

void Indexes::Append(const Index& index)
{
    auto& t = tableState(m_table);
    auto& s = indexState(index.d);
    // An index belongs to one table at most: once it exists on a table it cannot be appended
    // again, there or elsewhere.
    if (s.table)
        raiseDao(3367);
    if (s.info.columns.isEmpty())
        raiseDao(3264);
    if (t.appended) {
        t.db->connection().createIndex(t.name, s.info);
        // Set only after createIndex has come back, so an index whose creation raised an error
        // still counts as new and can be changed and appended again.
        s.table = m_table;
        return;
    }
    // Names must differ without regard to case. This also catches the same index appended twice,
    // since it meets its own name in the list.
    for (const auto& other : t.newIndexes) {
        if (other->info.name.compare(s.info.name, Qt::CaseInsensitive) == 0)
            raiseDao(3367);
    }
    t.newIndexes.push_back(index.d);
}

// ---------------------------------------------------------------------------
// TableDef

QString TableDef::Name() const { return tableState(d).name; }

void TableDef::setName(const QString& name)
{
    auto& t = tableState(d);
    // Only a definition not yet created can be renamed here. The new name is not compared with
    // existing tables until TableDefs::Append.
    if (t.appended)
        raiseDao(3219);
    t.name = name;
}

long TableDef::Attributes() const
{
    return tableState(d).name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ? dbSystemObject : 0;
}

jet::Fields TableDef::Fields() const
{
    tableState(d);
    jet::Fields f;
    f.m_table = d;
    return f;
}

jet::Indexes TableDef::Indexes() const
{
    tableState(d);
    jet::Indexes i;
    i.m_table = d;
    return i;
}

Field TableDef::CreateField(const QString& name, int type, int size)
{
    tableState(d);
    return Field(detail::newFieldDef(name, type, size));
}

Index TableDef::CreateIndex(const QString& name)
{
    tableState(d);
    auto s = std::make_shared<detail::IndexState>();
    s->info.name = name;
    return jet::Index(s);
}

long TableDef::RecordCount() const
{
    auto& t = tableState(d);
    if (!t.appended)
        return 0;
    auto& cs = t.db->connectionState();
    // The main prefix keeps the count on the database file's own table; SQLite would look for a
    // temporary table of that name first.
    sqlite3_stmt* st = cs.statement(QStringLiteral("SELECT count(*) FROM main.") + sql::sqliteName(t.name));
    detail::StatementUse use(st);
    const int rc = sqlite3_step(st);
    // count(*) yields one row even for an empty table, so any result other than a row is an error.
    if (rc != SQLITE_ROW)
        sql::raiseSqlite(cs.conn->handle(), rc);
    return long(sqlite3_column_int64(st, 0));
}

// ---------------------------------------------------------------------------
// TableDefs

namespace {
detail::DatabaseState& dbState(const std::shared_ptr<detail::DatabaseState>& db)
{
    if (!db)
        vb::raise(91);
    db->connection();
    return *db;
}

// Does no lookup: the callers pass a name taken from tableNames, which is what justifies setting
// appended.
std::shared_ptr<detail::TableDefState> existingTable(const std::shared_ptr<detail::DatabaseState>& db,
                                                     const QString& name)
{
    auto t = std::make_shared<detail::TableDefState>();
    t->db = db;
    t->name = name;
    t->appended = true;
    return t;
}
} // namespace

int TableDefs::Count() const
{
    return int(dbState(m_db).connection().tableNames().size());
}

TableDef TableDefs::Item(int index) const
{
    const QStringList names = dbState(m_db).connection().tableNames();
    if (index < 0 || index >= names.size())
        raiseDao(3265);
    return TableDef(existingTable(m_db, names.at(index)));
}

TableDef TableDefs::Item(const QString& name) const
{
    const QStringList names = dbState(m_db).connection().tableNames();
    const int i = findName(names, name);
    if (i < 0)
        raiseDao(3265);
    return TableDef(existingTable(m_db, names.at(i)));
}

void TableDefs::Append(const TableDef& def)
{
    auto& db = dbState(m_db);
    auto& t = tableState(def.d);
    if (t.appended)
        raiseDao(3367);
    if (t.newFields.empty())
        raiseDao(3264);
    auto& conn = db.connection();
    // Checked before anything is created, and without regard to case: "orders" is refused with
    // 3010 when "Orders" exists.
    if (findName(conn.tableNames(), t.name) >= 0)
        raiseDao(3010, t.name);
    QList<sql::ColumnInfo> cols;
    for (const auto& f : t.newFields)
        cols.append(f->info);
    conn.createTable(t.name, cols);
    // The table is real from here on, so the flag changes before the indexes are made, and Indexes
    // on this definition then reads the database.
    t.appended = true;
    for (const auto& i : t.newIndexes) {
        conn.createIndex(t.name, i->info);
        // Closes the caller's handles to this index to further changes, as they share this state.
        i->table = def.d;
    }
    // The indexes now come from the database. Emptying the list also breaks the ownership loop in
    // which the table holds its indexes and each of them holds the table.
    t.newIndexes.clear();
}

void TableDefs::Delete(const QString& name)
{
    auto& conn = dbState(m_db).connection();
    // Looking the name up first gives 3265 for a missing table and puts the stored spelling into
    // the statement.
    const QStringList names = conn.tableNames();
    const int i = findName(names, name);
    if (i < 0)
        raiseDao(3265);
    conn.execute(QStringLiteral("DROP TABLE [") + names.at(i) + QLatin1Char(']'));
}

} // namespace jet
