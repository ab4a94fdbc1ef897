#pragma once
// The shared state behind the DAO handles. Not for program code: include
// database.h, recordset.h and tabledef.h instead.

#include "platform/jet/sql/connection.h"
#include "platform/runtime/variant.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace jet {
class Recordset;
struct RecordsetNotice;
}

namespace jet::detail {

// Throws the database error with its standard text ("|" filled from arg).
[[noreturn]] void raiseDao(int number, const QString& arg = {});

struct RowShape;

// One SQLite connection, shared by every Database handle opened on the same
// file in the same mode, so that the program sees its own changes at once
// and never waits for its own locks.
struct ConnectionState {
    std::shared_ptr<sql::Connection> conn;
    QString key;                 // registry key; empty for exclusive connections
    quint64 fileDevice = 0, fileInode = 0;
    quint64 rollbacks = 0;       // bumps the change stamp on rollback
    QHash<QString, sqlite3_stmt*> statements;
    // Changes whenever cached statements are finalized, so that a statement
    // pointer kept elsewhere is known to be gone. Unique across connections.
    quint64 statementEpoch = newStatementEpoch();

    ~ConnectionState();
    static quint64 newStatementEpoch();
    // The connection opened its file again (sql::Connection::beforeWrite):
    // the statements prepared on the old handle go, and the change stamp
    // moves, as the new handle counts its changes from nothing.
    void newHandle();

    // A prepared statement for SQLite text, kept for reuse. Use it through
    // StatementUse so that it is always reset.
    sqlite3_stmt* statement(const QString& sqliteText);
    // Changes seen by this connection: grows on every write and rollback.
    quint64 changeStamp() const;
    // The shape of a query's rows, from the cache while its columns stand.
    std::shared_ptr<const RowShape> shape(const sql::Query& q);
    QHash<QString, std::shared_ptr<const RowShape>> shapes;
};

// What a set's columns make of it, worked out once for each statement and
// shared by the sets opened on it.
struct RowShape {
    QList<sql::ColumnInfo> columns;
    QHash<QString, int> columnByName;   // case-folded name -> position
    int rowidColumn = -1;
    QString baseTable, baseTableSql;
    QList<int> sameBase;         // per column: the first column writing the same base column
    std::vector<char> fixedColumn;   // per column: cannot be written (3164)
    bool hasAutoNumber = false;
    QList<int> types;            // Jet type per column
    QString refetchSql;          // reads a row's base columns again by rowid
    QList<int> refetchColumns;
    QString editSql;             // the same, then the whole stored row ("*")
    QString valuesSql;           // the base columns and rowid of rows "rowid IN (" ... ")"
};

// Resets a cached statement when the use ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* st) : m_st(st) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return m_st; }

private:
    sqlite3_stmt* m_st;
};

struct RowSet;

struct DatabaseState {
    std::shared_ptr<ConnectionState> cs;
    QString name;
    QString connect;
    bool exclusive = false;
    bool readOnly = false;
    bool closed = false;
    int recordsAffected = 0;
    int ownTransactions = 0;     // begun through this handle and still open
    std::vector<std::weak_ptr<RowSet>> sets;   // opened here, told when it closes

    // A handle let go with a transaction still open rolls it back, as closing does.
    ~DatabaseState() { close(); }

    // 3420 once closed.
    sql::Connection& connection();
    // Rolls back what this handle began; later calls raise 3420.
    void close();
    ConnectionState& connectionState();
};

// A field definition: made by CreateField, or read from an existing table
// (then `table` is set and renaming renames the column).
struct TableDefState;
struct FieldDef {
    sql::ColumnInfo info;
    bool allowZeroLength = false;
    long attributes = -1;        // as set; -1 when never set
    int ordinal = -1;
    std::shared_ptr<TableDefState> table;
};

std::shared_ptr<FieldDef> newFieldDef(const QString& name, int type, int size);

struct IndexState {
    sql::IndexInfo info;
    std::shared_ptr<TableDefState> table;   // set once the index exists
};

struct TableDefState {
    std::shared_ptr<DatabaseState> db;
    QString name;
    bool appended = false;       // the table exists in the database
    std::vector<std::shared_ptr<FieldDef>> newFields;
    std::vector<std::shared_ptr<IndexState>> newIndexes;
};

struct Row {
    qint64 rowid = 0;
    quint32 epoch = 0;
    bool deleted = false;
    bool unread = false;         // its values not read yet (a set that reads rows when wanted)
};

// A growing array in blocks: nothing moves when it grows, small arrays stay
// small (blocks of 16, 32, ... up to MaxBlock elements), and big ones come
// from the heap in moderate pieces rather than from fresh pages each time.
template <typename T, qsizetype MaxBlock>
class BlockVector {
    static constexpr qsizetype first = 16;
    static constexpr int growing = std::bit_width(quint64(MaxBlock / first));   // blocks before the full ones
    static constexpr qsizetype growingTotal = first * ((qsizetype(1) << growing) - 1);
    static_assert((first << (growing - 1)) == MaxBlock, "MaxBlock is 16 times a power of two");

public:
    qsizetype size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        m_blocks.clear();
        m_size = 0;
        m_capacity = 0;
    }
    T& operator[](qsizetype i) { return at(i); }
    const T& operator[](qsizetype i) const { return const_cast<BlockVector*>(this)->at(i); }
    // Room for n more default values; returns the index of the first.
    qsizetype grow(qsizetype n)
    {
        const qsizetype firstNew = m_size;
        m_size += n;
        while (m_capacity < m_size) {
            const qsizetype b = qsizetype(m_blocks.size());
            const qsizetype rows = b < growing ? first << b : MaxBlock;
            m_blocks.push_back(std::make_unique<T[]>(size_t(rows)));
            m_capacity += rows;
        }
        return firstNew;
    }
    void push_back(T value) { at(grow(1)) = std::move(value); }
    // Empty, its blocks kept for the next values.
    void truncate() { m_size = 0; }

private:
    T& at(qsizetype i)
    {
        if (i < growingTotal) {
            const int b = std::bit_width(quint64(i / first + 1)) - 1;
            return m_blocks[size_t(b)][i - first * ((qsizetype(1) << b) - 1)];
        }
        const qsizetype j = i - growingTotal;
        return m_blocks[size_t(growing + j / MaxBlock)][j % MaxBlock];
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// The values of every row. Text is kept as the file's UTF-8 and becomes a
// string only when read, so that reading a big set costs little more than
// stepping through it; other values are kept as they were converted. A row
// takes room for its values only once they are stored.
class Cells {
public:
    // One Jet field type per column.
    void reset(const QList<int>& types);
    int columns() const { return m_columns; }
    qsizetype appendRow();                      // its values Null
    void appendUnstored(qsizetype n);           // rows without room for values yet
    bool stored(qsizetype row) const { return m_slot[row] != 0; }
    void store(qsizetype row);                  // room for its values, Null
    // A column of the statement's current row.
    void setFromStatement(qsizetype row, int col, sqlite3_stmt* st, int stmtCol);
    void set(qsizetype row, int col, vb::Variant value);
    vb::Variant value(qsizetype row, int col) const;
    // The row's values into out (sized to the column count).
    void copyRow(qsizetype row, QList<vb::Variant>& out) const;
    // No rows, the room of a small one kept (a forward-only set's next row).
    void clearRows();

private:
    enum Kind : quint8 { Null, Utf8, Integer, Real, Boxed };
    struct Cell {
        qint64 at = 0;        // Utf8: place in m_text; Integer: the number; Real: its bits; Boxed: index in m_boxed
        quint32 bytes = 0;
        Kind kind = Null;
    };
    Cell& cell(qsizetype row, int col) { return m_cells[qsizetype(m_slot[row] - 1) * m_columns + col]; }
    const Cell& cell(qsizetype row, int col) const { return m_cells[qsizetype(m_slot[row] - 1) * m_columns + col]; }

    // Text goes into blocks that never move; a cell's `at` is block << 32 | offset.
    static constexpr qint64 textBlock = 64 * 1024;
    qint64 storeText(const char* p, int n);
    const char* textAt(qint64 at) const
    {
        return m_text[size_t(at >> 32)].get() + (at & 0xffffffff);
    }

    int m_columns = 0;
    QList<int> m_types;
    BlockVector<Cell, 2048> m_cells;
    BlockVector<quint32, 4096> m_slot;   // per row: 1 + its place in m_cells (in rows); 0 for none
    quint32 m_stored = 0;                 // rows with room in m_cells
    std::vector<std::unique_ptr<char[]>> m_text;
    qint64 m_textUsed = 0;           // in the last block
    qint64 m_textSize = 0;           // of the last block
    BlockVector<vb::Variant, 1024> m_boxed;
};

struct Cursor;

// The rows of one opened record set, shared by it and its clones.
struct RowSet {
    ~RowSet() { endStream(); }
    std::shared_ptr<DatabaseState> db;
    QString source;
    QList<vb::Variant> params;
    QString filter, sort;        // as opened
    int type = 0;
    int options = 0;
    QString indexName;           // table-type order by an index

    // Copied from the shape (see RowShape).
    QList<sql::ColumnInfo> columns;
    QHash<QString, int> columnByName;
    int rowidColumn = -1;
    QString baseTable, baseTableSql;
    QList<int> sameBase;
    std::vector<char> fixedColumn;
    bool hasAutoNumber = false;
    QString refetchSql;
    QList<int> refetchColumns;
    QString editSql;
    QString valuesSql;
    QHash<QList<int>, QString> insertSql, updateSql;   // by the columns written
    // The last fields written, their columns and statement: a loop of
    // AddNew/Update writes the same fields row after row and need not look
    // anything up again.
    struct WriteCache {
        std::vector<bool> dirty;
        QList<int> columns;
        sqlite3_stmt* st = nullptr;
        const ConnectionState* cs = nullptr;
        quint64 statementEpoch = 0;
    };
    WriteCache insertCache, updateCache;
    std::vector<std::string> bindText;   // texts bound without a copy until the write is done
    bool updatable = false;
    bool liveRows = false;       // rows are re-read after outside changes
    // A dynaset of plain columns of one table opens with the rows' keys
    // only and reads a row's values when they are first wanted, with the
    // unread rows next to it (see readValues).
    bool lazy = false;

    BlockVector<Row, 4096> rows;
    Cells cells;
    QList<vb::Variant> probe;    // one row handed to Criteria
    qsizetype loaded = 0;        // rows that came from the query; later ones were added
    qsizetype fetched = 0;       // rows reached so far (the old partial RecordCount)
    qsizetype deletedCount = 0;
    qsizetype deletedFetched = 0, deletedAdded = 0;
    quint32 epoch = 0;
    quint64 seenStamp = 0;
    quint64 serial = 0;          // changes on every (re)load; part of bookmarks

    struct Listener {
        quint64 id;
        const Cursor* cursor;    // moves are told only to the moving cursor's listeners
        std::function<void(const RecordsetNotice&)> fn;
    };
    std::vector<Listener> listeners;
    quint64 nextListenerId = 1;

    // Criteria of the last Find, compiled once.
    QString criteriaText;
    std::unique_ptr<sql::Criteria> criteria;
    // The criterion last looked at for a look-up by the file: the column
    // ("Column = 'text'" of a text column of the table) and the text, or -1.
    bool lookupKnown = false;
    QString lookupText;
    int lookupColumn = -1;
    QByteArray lookupValue;
    QList<int> criteriaColumns;  // the columns it can read

    // A forward-only set (dbOpenForwardOnly, or a snapshot opened with
    // dbForwardOnly) holds only its current row, as row 0, and steps a
    // statement of its own as it moves; the statement ends at the last row,
    // on Close, on Requery and when the database closes.
    bool forwardOnly = false;
    sqlite3_stmt* stream = nullptr;
    std::unique_ptr<sql::TopRows> streamTop;
    qsizetype reached = 0;       // rows read so far (its RecordCount)

    void load();
    void takeShape(const RowShape& shape);
    // The rows of the query; false when the tables changed since it was
    // translated (nothing read then).
    bool readRows(const sql::Query& q);
    // The same, the rows' keys only (a lazy set).
    bool readKeys(const sql::Query& q);
    // Rows read when wanted: the values of the row at index, with unread
    // rows after it (before it when going back) up to `batch` rows in one
    // statement; without `values`, only whether they are still there. A
    // row no longer in the file, or whose table is gone, is marked deleted.
    static constexpr int valueBatch = 128;
    static constexpr int findBatch = 1024;
    void ensureRead(qsizetype index, bool forward = true, int batch = valueBatch)
    {
        const Row& r = rows[index];
        if (r.unread && !r.deleted)
            readValues(index, forward, batch, true);
    }
    void readValues(qsizetype index, bool forward, int batch, bool values);
    // A row's base columns from a statement's first columns.
    void takeValues(qsizetype index, sqlite3_stmt* st);
    quint32 currentEpoch();
    std::vector<std::pair<qint64, qsizetype>> wanted;   // readValues' rows, by rowid
    // A forward-only set's statement and its first row; false as readRows.
    bool openStream(const sql::Query& q);
    // The next row as row 0; false (no row) at the end.
    bool streamNext();
    void endStream();
    void takeStreamed(int rc);       // the row a step gave, or the end
    [[noreturn]] void failStream(int rc);
    void markFetched(qsizetype index);
    void markDeleted(qsizetype index);
    // Re-reads a row when the connection has changed since it was read
    // (with rows ahead in the direction of travel, for an unread one).
    void validate(qsizetype index, bool forward = true);
    void refetch(qsizetype index);
    // Edit's read: the row's base columns from the file as it is now, and
    // its whole stored image into `image`. False when the row is gone
    // (marked deleted); 3260 while another writer keeps the file locked.
    bool readForEdit(qsizetype index, QByteArray& image);
    // Call around own writes so that they do not make every row stale.
    quint64 stampBeforeWrite() const;
    void stampAfterWrite(quint64 before, qsizetype index);
    int columnIndex(const QString& name) const;   // -1 when unknown
    qsizetype liveCount() const { return qsizetype(rows.size()) - deletedCount; }
    sql::Criteria& criteriaFor(const QString& text);
    bool test(sql::Criteria& criteria, qsizetype index);
    void notify(const RecordsetNotice& notice, const Cursor* mover);
};

// One position in a RowSet: a Recordset handle and its copies share it; a
// clone gets its own.
struct Cursor : std::enable_shared_from_this<Cursor> {
    enum Where { None, Empty, Before, At, After };

    ~Cursor();

    std::shared_ptr<RowSet> set;
    Where where = None;
    qsizetype pos = -1;
    quint64 serial = 0;          // the set's serial when positioned
    bool closed = false;
    bool noMatch = false;
    QString filter, sort;        // for OpenRecordset on this set
    qsizetype lastModified = -1;

    int editMode = 0;            // dbEditNone / dbEditInProgress / dbEditAdd
    QList<vb::Variant> buffer;
    QByteArray original;         // the row as stored when Edit read it
    std::vector<bool> dirty;
    qsizetype editPos = -1;
    bool inUpdating = false;     // its Updating listeners are running

    RowSet& rows();              // 3420 when closed
    void sync();                 // forgets a position made stale by Requery
    bool hasCurrent() const { return where == At && !set->rows[pos].deleted; }
    // The current row; 3021 without one, 3167 when deleted.
    qsizetype current();
    void landOn(qsizetype index);
    void cancelEdit();
};

// Opens a record set on a table name or a row-returning statement.
std::shared_ptr<Cursor> openCursor(const std::shared_ptr<DatabaseState>& db, const QString& source,
                                   const QList<vb::Variant>& params, int type, int options,
                                   const QString& filter, const QString& sort);

// A number or Null read from the file as a value of the column's Jet type,
// by the same rules as sql::columnValue (which takes the statement's lock
// on every call; this does not).
vb::Variant valueFromSqlite(sqlite3_value* v, int fieldType);
// The same for a stored number: an integer (isInt) or a real, both given.
vb::Variant valueFromNumber(bool isInt, qint64 i, double d, int fieldType);

// A value made fit for a column: Null and Empty give Null; otherwise the
// column's type (13 when impossible), texts checked against the size (3163).
vb::Variant valueForColumn(const vb::Variant& v, const sql::ColumnInfo& column);

} // namespace jet::detail
