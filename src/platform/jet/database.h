#pragma once
// DAO databases over SQLite files: create, open, compact, Execute, record
// sets, table definitions and transactions.
//
// A Database is a handle: copies share one open database, as object
// variables did. Databases opened on the same file in the same mode share
// one connection, so changes made through one are seen by the others at
// once and a transaction covers them all (as the old default workspace did).

#include "platform/jet/constants.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/error.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace jet {

namespace detail {
struct DatabaseState;
}

class Database {
public:
    Database() = default;   // Nothing: every call raises 91
    bool isNothing() const { return !d; }
    explicit operator bool() const { return d != nullptr; }
    bool operator==(const Database& other) const { return d == other.d; }

    QString Name() const;              // the path it was opened with
    QString Connect() const;
    bool Updatable() const;            // false when opened read-only
    QString locale() const;            // as given to CreateDatabase

    // DDL or DML in Jet SQL; "?" marks a value bound from params. A failed
    // conversion in a value stores Null and the statement goes on.
    void Execute(const QString& sql, int options = 0);
    void Execute(const QString& sql, const QList<vb::Variant>& params, int options = 0);
    int RecordsAffected() const;
    // A CREATE TABLE run only when the table is missing, as one step under
    // the file's write lock: two programs making the same table at once
    // both succeed. True when this call made it.
    bool CreateTableIfMissing(const QString& sql);
    // The look-up indexes missing from the file, made in a transaction of
    // their own without waiting for another program's lock (see
    // sql::Connection::addIndexes): the number made, -1 when the file could
    // not take them now.
    int AddIndexes(const QList<sql::LookupIndex>& indexes);

    // A table name or a row-returning statement (SELECT, TRANSFORM).
    // dbOpenTable needs a table name (3219 otherwise).
    Recordset OpenRecordset(const QString& source, int type = dbOpenDynaset, int options = 0);
    Recordset OpenRecordset(const QString& source, const QList<vb::Variant>& params,
                            int type = dbOpenDynaset, int options = 0);

    jet::TableDefs TableDefs() const;
    TableDef CreateTableDef(const QString& name);
    // A field definition for a TableDef's or an Index's Fields.Append.
    Field CreateField(const QString& name, int type = dbText, int size = 0);

    // Nested; a transaction begun here and still open at Close is rolled back.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Later calls on this database and its record sets raise 3420.
    void Close();

    // The engine's connection, for the layers that bind to it directly.
    std::shared_ptr<sql::Connection> connection() const;
    // Whether its name now stands for another file than the one it has open
    // (another program put a new file in its place): its reads show the old
    // file and its writes are refused (sql::dbErrFileReplaced) until the
    // name is opened again. False while the name stands for no file.
    bool Replaced() const;

    // Moves whenever the file's rows or tables change: at once for the
    // program's own writes and rollbacks (through any handle sharing the
    // connection), and for another connection's or program's commits when
    // asked next. Two equal stamps: nobody changed the file in between.
    struct Stamp {
        quint64 own = 0;
        qint64 others = -1;
        qint64 schema = -1;
        bool operator==(const Stamp&) const = default;
    };
    Stamp ContentStamp() const;

private:
    friend Database CreateDatabase(const QString&, const QString&, int);
    friend Database OpenDatabase(const QString&, bool, bool, const QString&);
    friend class Transaction;
    friend class Recordset;
    explicit Database(std::shared_ptr<detail::DatabaseState> s) : d(std::move(s)) {}
    detail::DatabaseState& state() const;
    std::shared_ptr<detail::DatabaseState> d;
};

// 3204 when the file exists. The locale (";LANGID=0x041D;CP=1252;COUNTRY=0")
// is kept with the database. A work database that takes a large pass over
// many rows may ask for larger pages (bytes, a power of two up to 65536;
// 0 is the engine's own 4096).
Database CreateDatabase(const QString& path, const QString& locale, int pageSize = 0);
// 3024 missing file, 3044 bad folder, 3051 not a database of ours, 3356 held
// exclusively elsewhere. The connect string ("Access 2000;") is only kept.
Database OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                      const QString& connect = {});
// Copies a database into a new compact file; the target must not exist
// (3204); rows keep their order. Of a damaged file it rescues what can be
// read: each table (made from its stored definition only when that is
// exactly one CREATE TABLE, otherwise from its parsed columns; nothing
// else stored in the file is run), its rows in order up to the first that
// cannot be read, its indexes and views. When anything was left behind,
// the copy stays written and CompactLosses (dbErrRescuedWithLosses) is
// raised, naming each table with the rows rescued; any other error (3049
// when nothing can be read) means there is no copy.
void CompactDatabase(const QString& source, const QString& target, const QString& locale = {});

// CompactDatabase's number for a copy made without all of a damaged file.
inline constexpr int dbErrRescuedWithLosses = 3990;

// One thing that a rescue could not carry over whole.
struct CompactLoss {
    QString name;            // table, index or view
    bool recreated = true;   // false: not in the copy at all
    qint64 rescued = 0;      // rows copied into the copy
    qint64 stored = -1;      // rows the damaged file holds; -1 when that cannot be read either
};

// Its description names every loss: "Iso (126 riviä 300:sta)",
// "Vanha (ei luotu uudelleen)", "Osa (40 riviä; loppuja ei voitu lukea)".
class CompactLosses : public vb::Error {
public:
    CompactLosses(const QString& source, QList<CompactLoss> losses);
    const QList<CompactLoss>& losses() const { return m_losses; }

private:
    QList<CompactLoss> m_losses;
};
// Closes every database the program has open.
void CloseAllDatabases();
// Whether the program has the file open as a database.
bool IsDatabaseOpen(const QString& path);

// Begins a transaction and rolls it back unless Commit() is called, so that
// a group of changes is saved whole or not at all.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();
    void Rollback();

private:
    Database m_db;
    bool m_open = false;
};

} // namespace jet
