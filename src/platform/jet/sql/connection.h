#pragma once
// One SQLite file seen as a Jet database: the Jet SQL dialect translated to
// SQLite, the Jet functions and the Finnish collation registered on the
// handle, Jet column types kept in the declared types, errors in Jet's numbers.
//
// Stored data keep Jet's rules so that plain SQLite statements on a table by
// rowid (record-set edits) stay correct: a TEXT(n) column refuses longer
// values (3163), every text column compares case-insensitively in Finnish
// order, DATETIME holds day numbers (double), Boolean true is -1, and a plain
// read of a table is in insertion (rowid) order.

#include "platform/runtime/error.h"
#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace jet::sql {

// Throws the vb::Error that a failed SQLite call means in Jet's numbers.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& context = {});

// DAO field type codes.
enum FieldType {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12
};

struct ColumnInfo {
    QString name;
    int type = dbText;
    int size = 0;             // bytes for numbers, characters for Text; 0 for Memo
    bool autoNumber = false;  // COUNTER
    bool required = false;    // NOT NULL
    QString baseTable;        // where a select column comes from ("" for expressions)
    QString baseColumn;
    bool operator==(const ColumnInfo&) const = default;
};

struct IndexInfo {
    QString name;
    QStringList columns;
    QList<bool> descending;   // one per column
    bool unique = false;
    bool primary = false;
};

// An index the program looks rows up by, on one table: its columns (Jet
// names) in order, text ones in the Finnish order the translator compares
// with; or, with dateKey, the one column's DateKey (the day number CDate
// gives its date text), which a period condition on CDate(column) walks.
struct LookupIndex {
    QString table;
    QStringList columns;
    bool dateKey = false;
    // With valKey, the one column's ValKey (Val of its text), from which the
    // largest Val of an identifier or number is read.
    bool valKey = false;
    // Named "avain_<columns>", "pvm_<column>" or "luku_<column>" by the
    // stored names, in SQLite "<table>.<name>".
};

// A row-returning statement ready for sqlite3_prepare.
struct Query {
    QString sqlite;               // SQLite SELECT text
    QList<vb::Variant> params;    // values to bind, in order (1..n)
    QList<ColumnInfo> columns;    // the visible output columns, in order
    int rowidColumn = -1;         // index of a hidden trailing rowid column of baseTable, -1 if not updatable
    QString baseTable;            // the one table an updatable query reads (Jet name as stored)
    QString baseTableSql;         // the same table as SQLite text for own statements ("main"."t" / "a1"."t")
    // Translated without reading the schema first: once the query's first
    // step has taken the read lock, Connection::schemaUnchanged() must say
    // that the tables still stand as translated, or it is prepared again.
    bool confirmSchema = false;
    // TOP n read in order: see Translation::topRows and TopRows.
    long long topRows = -1;
    int topKeyColumn = -1;
    QList<bool> topKeyCollated;
};

// Tells the rows of a query that belong to its result: all of them, or for
// a TOP n read in order the first n and those that tie with the n-th by
// the order's keys (as SQLite compares them: Null ties with Null, texts by
// the collation of their key). Call take() on each row stepped to; once it
// says false the read is over, and the rest of the statement is never run.
class TopRows {
public:
    TopRows(sqlite3* db, const Query& q);
    ~TopRows();
    TopRows(const TopRows&) = delete;
    TopRows& operator=(const TopRows&) = delete;
    bool take(sqlite3_stmt* st);

private:
    bool tiesWithLast(sqlite3_stmt* st);
    sqlite3* m_db;
    long long m_top;
    int m_firstKey;
    QList<bool> m_collated;
    long long m_taken = 0;
    std::vector<sqlite3_value*> m_last;
    sqlite3_stmt* m_same = nullptr;
};

// What the program itself holds on a file: its SQLite handles (a
// connection opened on it, or the file attached to another connection) and
// how many of them are inside a read or a write transaction (a statement
// stepped and not yet reset keeps a read one). Any other handle than the
// one writing keeps another handle's write from the file (3211/3212)
// while it is inside a transaction.
struct FileHold {
    int handles = 0;
    int reading = 0;
    int writing = 0;
    bool operator==(const FileHold&) const = default;
};
FileHold holdOn(const QString& path);

class Connection {
public:
    // 3024 file not found, 3044 invalid path, 3051 not a database of ours
    // (an empty or too short file included), 3356 held exclusively by
    // another user.
    static std::shared_ptr<Connection> open(const QString& path, bool exclusive = false,
                                            bool readOnly = false);
    // 3204 when the file exists, 3044 when the folder does not. pageSize 0
    // is SQLite's own.
    static std::shared_ptr<Connection> create(const QString& path, const QString& locale, int pageSize = 0);

    // How long a statement waits for another process's lock before 3211/3212
    // (for connections opened from now on). It looks again every millisecond
    // or so, so that another program saving over and over holds nobody out.
    // A wait past a moment is shown (vb::WaitNotice, naming the file) until
    // the lock is taken or the wait given up.
    static void setBusyTimeout(int milliseconds);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const;
    // True while a statement of this connection waits for another program's
    // lock and lets the windows paint meanwhile: a use of it from there
    // (a list painting its rows) would run inside the statement.
    bool waiting() const;
    QString path() const;
    bool readOnly() const;
    QString locale() const;       // as given to create()
    void close();                 // later calls raise 3420

    // A connection asked for writing whose file could not be written when
    // it was opened (no rights to the folder or file: SQLite opened it
    // read-only, and writes fail with 3027) opens its file again for
    // writing once it can be written, before a write outside a
    // transaction: the next save after the rights return goes in. The
    // statements begin, execute and the definitions do it themselves; a
    // record set's write calls beforeWrite first. Only while no statement
    // of the handle is amid its rows; else 3027 in words that say what to
    // do. The hook is told before the old handle goes, so that statements
    // prepared on it elsewhere are finalized.
    void beforeWrite();
    void setNewHandleHook(std::function<void()> hook);

    // DDL or DML in Jet SQL; returns the rows affected. A read-only
    // connection refuses it. "?" marks a parameter bound from params.
    int execute(const QString& jetSql, const QList<vb::Variant>& params = {});
    // A Jet CREATE TABLE run only when the table is missing; true when this
    // call made it. The look and the creation are one step under the
    // file's write lock, so two programs making the same table at once both
    // succeed. Error 5 for any other statement.
    bool createTableIfMissing(const QString& jetSql);

    // A table name or a row-returning Jet statement (SELECT, TRANSFORM). A
    // plain table read is in insertion order. filter and sort are Jet
    // criteria and ORDER BY texts applied on top (record set Filter/Sort).
    // checkAfterFirstStep: the caller runs the query at once and confirms
    // the schema after its first step (Query::confirmSchema), which spares
    // a read of its own when nothing has changed the file.
    // streamTop: the caller reads through TopRows, so a TOP n over an
    // explicit order may come as a plain ordered read (Query::topRows).
    Query prepareQuery(const QString& tableNameOrJetSql, const QList<vb::Variant>& params = {},
                       const QString& filter = {}, const QString& sort = {}, bool checkAfterFirstStep = false,
                       bool streamTop = false);
    // After the first step of a query with confirmSchema: false when the
    // tables changed (by this connection, another one or another process)
    // since it was translated; prepare it again then.
    bool schemaUnchanged();

    QStringList tableNames() const;                  // stored order, system and zz tables included
    QList<ColumnInfo> columns(const QString& table) const;   // 3078 when the table is missing
    QList<IndexInfo> indexes(const QString& table) const;
    void createTable(const QString& name, const QList<ColumnInfo>& cols);
    void addColumn(const QString& table, const ColumnInfo& col);
    void renameColumn(const QString& table, const QString& from, const QString& to);
    void createIndex(const QString& table, const IndexInfo& index);
    // Makes those of the indexes that are missing on tables the file has,
    // all in one transaction of their own. A look at the file's index names
    // comes first, so a file that has them all costs one read. It never
    // waits for the write lock: when another program holds it, or the file
    // is read-only, or a transaction of this connection is open, nothing is
    // made and -1 is returned (the next opening tries again). Otherwise the
    // number of indexes made.
    int addIndexes(const QList<LookupIndex>& indexes);

    // Lets go of the other files its statements attached (IN '...'), outside
    // a transaction, except one a statement is still reading (a
    // forward-only set over it); a later statement naming one attaches it
    // again. Every write transaction the layer begins outside another (the
    // outermost begin of a writable connection, a record set's own write of
    // an edited row, addIndexes) does it first, since SQLite takes every
    // attached file into a write transaction with its write lock: a file
    // attached for an earlier statement never holds a write up while the
    // program's own other handle, or another program, writes it. A
    // statement outside a transaction takes only the files it names and
    // lets go of nothing, so a loop of them attaches a file once. Called
    // by itself, a work done with another file leaves the program one
    // handle on it.
    void detachIdle();

    // Nested transactions (savepoints inside the outermost one). Each
    // level is ended by its own commit or rollback; a failed commit leaves
    // it for the rollback. The engine may end the whole transaction by
    // itself (a full disk, an I/O error): the levels still open then hold
    // nothing, their rollback ends them without a word, and until the last
    // is rolled back begin, commit and every write raise the failure that
    // ended it. A rollback always ends its level, even when it raises.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const;
    // The failure on which the engine ended the open transaction by itself,
    // while levels of it are open; nothing otherwise.
    std::optional<vb::Error> transactionEnded() const;

private:
    Connection();
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Criteria;
    friend FileHold holdOn(const QString& path);
    friend void raiseSqlite(sqlite3* db, int rc, const QString& context);
};

// A criteria string (Find*, Filter) compiled once against a row's columns,
// evaluated per row with Jet's rules (case-insensitive Finnish text,
// CDate/DateValue, LIKE with * and ?, Null is not true). A row's stored
// values compare as their columns do in a query, so it picks the rows that
// the same condition picks in a WHERE; a subquery in it reads the
// connection's tables. 3075 on a syntax error, 3070 on an unknown name,
// 3464 when a value does not convert, 3360 when it nests too deep.
class Criteria {
public:
    Criteria(Connection& c, const QString& jetExpr, const QList<ColumnInfo>& columns);
    ~Criteria();
    Criteria(const Criteria&) = delete;
    Criteria& operator=(const Criteria&) = delete;
    bool test(const QList<vb::Variant>& row);
    // Whether it was compiled on the connection's present handle (not on
    // one it has since replaced).
    bool compiledOn(const Connection& c) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The SQLite spelling of a name: "name" with inner quotes doubled.
QString sqliteName(const QString& name);

// The one quoting helper for Jet SQL that the program builds as text: the
// value between apostrophes, its own apostrophes doubled ('O''Brien').
QString quoteText(const QString& value);

// Value conversion at the SQLite boundary, by the Jet column type.
vb::Variant columnValue(sqlite3_stmt* st, int col, int fieldType);
void bindValue(sqlite3_stmt* st, int index, const vb::Variant& v);
// The same without copying a text: it is bound from scratch, which must stay
// as it is until the statement's bindings are cleared.
void bindValue(sqlite3_stmt* st, int index, const vb::Variant& v, std::string& scratch);

} // namespace jet::sql
