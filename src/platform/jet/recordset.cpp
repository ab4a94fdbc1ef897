/*
 * Keeps a query's rows in a shared RowSet that one or more Cursor positions walk, with Recordset
 * as the face shown to callers. openCursor builds the set, and load fills it in one of three ways:
 * all values, rowids alone with values read when wanted, or one streamed row at a time. The
 * Recordset methods here other than Close start at cur(), which checks that position and database
 * are open and drops a position left from an earlier load. Outside streaming a deleted row is only
 * marked, so indexes and bookmarks hold until the next load. When the connection's change stamp
 * moves, rows are checked again by rowid as they are visited. Edits wait in the cursor's buffer
 * until Update writes them, copies them into the shared set and tells the listeners.
 */
#include "platform/jet/recordset.h"

#include "platform/jet/database.h"
#include "platform/jet/daostate.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <optional>
#include <cstring>

namespace jet {

using detail::raiseDao;

namespace detail {

namespace {

// One counter for all sets, starting at 1. As each load takes a new number, a bookmark made under
// one load does not fit any other, not even a reload of the same set.
quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

// Decided by spelling alone: "main"."T" is the program's own table, "x1"."T" an attached one, and
// a text that does not begin with a quote counts as the program's own.
bool isAttached(const QString& baseTableSql)
{
    // Own statements by rowid go to the program's own file only; a table
    // read from another file (IN '...') is read-only here.
    return baseTableSql.startsWith(QLatin1Char('"')) && !baseTableSql.startsWith(QLatin1String("\"main\"."));
}

} // namespace

// ---------------------------------------------------------------------------
// Cells

vb::Variant valueFromNumber(bool isInt, qint64 i, double d, int fieldType)
{
    // The column's declared type decides the result, since SQLite may store the same number as
    // integer or real. Both readings are passed in, and isInt tells which of them is exact.
    switch (fieldType) {
    case dbText:
    case dbMemo:
        return vb::Variant(isInt ? QString::number(i) : vb::CStr(vb::Variant(d)));
    case dbBoolean:
        // The real reading is tested as well: 0.5 read as an integer is 0 and would otherwise turn
        // into False.
        return vb::Variant(i != 0 || (!isInt && d != 0));
    case dbByte:
    case dbInteger:
        if (isInt) {
            // A number outside 16 bits is not cut: 40000 in a dbInteger column comes back as the
            // full 64-bit value.
            if (i >= -32768 && i <= 32767)
                return vb::Variant::fromInteger(int(i));
            return vb::Variant(i);
        }
        return vb::Variant(d);
    case dbSingle: return vb::Variant::fromSingle(float(d));
    case dbCurrency: return vb::Variant::fromCurrency(d);
    case dbDate: return vb::Variant::fromDate(d);
    case dbDouble: return vb::Variant(d);
    case dbLong:
    // A type not listed keeps the form SQLite stored, integer or real.
    default:
        if (isInt)
            return vb::Variant(i);
        return vb::Variant(d);
    }
}

// The one-value counterpart of setFromStatement followed by value(): Null first, then text and
// blobs as text whatever the column's type, and numbers by fieldType.
vb::Variant valueFromSqlite(sqlite3_value* v, int fieldType)
{
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return vb::Variant::Null();
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB)
        return vb::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                             sqlite3_value_bytes(v)));
    return valueFromNumber(storage == SQLITE_INTEGER, sqlite3_value_int64(v), sqlite3_value_double(v), fieldType);
}

// Starts over for another list of columns. m_columns is the stride of m_cells, so it may change
// only while there are no rows. clearRows is the lighter form for the same columns.
void Cells::reset(const QList<int>& types)
{
    m_types = types;
    m_columns = int(types.size());
    m_cells.clear();
    // A slot of 0 means the row has no cells yet; stored rows are numbered from 1.
    m_slot.clear();
    m_stored = 0;
    m_text.clear();
    m_textUsed = m_textSize = 0;
    m_boxed.clear();
}

// Copies n bytes into the current text block and returns where they are: block number in the upper
// 32 bits, offset in the lower 32. Offset 100 in block 2 gives (2 << 32) | 100 = 8589934692. The
// length is not part of it; the cell keeps that.
qint64 Cells::storeText(const char* p, int n)
{
    // An empty text takes no room and may come before any block exists.
    if (n == 0)
        return 0;
    // A text is not split over two blocks. When it does not fit, the rest of the current block
    // stays unused and a new one is begun.
    if (m_textUsed + n > m_textSize) {
        // Blocks of 1 KiB doubling up to textBlock; a longer text gets its own.
        const qint64 next = m_text.size() < 6 ? qint64(1024) << m_text.size() : textBlock;
        // The first block has 1024 bytes, the sixth 32768, and later ones textBlock. A text of
        // 5000 bytes that comes first gets a block of exactly 5000.
        m_textSize = std::max<qint64>(next, n);
        // The memory is not zeroed; what is read later lies within bytes copied here.
        m_text.push_back(std::make_unique_for_overwrite<char[]>(size_t(m_textSize)));
        m_textUsed = 0;
    }
    const qint64 at = (qint64(m_text.size() - 1) << 32) | m_textUsed;
    std::memcpy(m_text.back().get() + m_textUsed, p, size_t(n));
    m_textUsed += n;
    return at;
}

// Adds one row with its cells ready to be written and returns its index. RowSet adds to its own
// rows at the same time, so that one index serves both.
qsizetype Cells::appendRow()
{
    const qsizetype row = m_slot.grow(1);
    // store takes a slot other than 0 as already done, so the new one must be cleared first.
    m_slot[row] = 0;
    store(row);
    return row;
}

// Adds n rows that have an index but no cells. A set opened by keys alone thus spends cell memory
// only on the rows somebody reads; takeValues calls store for them.
void Cells::appendUnstored(qsizetype n)
{
    const qsizetype first = m_slot.grow(n);
    for (qsizetype i = first; i < first + n; ++i)
        m_slot[i] = 0;
}

// Gives a row its cells, once; a second call changes nothing. Cells lie in the order in which rows
// are stored, which need not be row order.
void Cells::store(qsizetype row)
{
    if (m_columns == 0 || m_slot[row] != 0)
        return;
    // Blocks kept from cleared rows hold old cells.
    const qsizetype first = m_cells.grow(m_columns);
    for (int c = 0; c < m_columns; ++c)
        m_cells[first + c] = Cell{};
    // The slot is one more than the place among stored rows. If row 7 is the first one read, it
    // gets slot 1 and the cells from 0 to m_columns - 1.
    m_slot[row] = ++m_stored;
}

// Copies one column of the statement's current row into a cell that store has already given room.
// The value is kept as SQLite holds it; the conversion to the column's type waits until value() is
// asked.
void Cells::setFromStatement(qsizetype row, int col, sqlite3_stmt* st, int stmtCol)
{
    // The value object's own calls take no lock, unlike the statement's.
    sqlite3_value* v = sqlite3_column_value(st, stmtCol);
    const int storage = sqlite3_value_type(v);
    Cell& c = cell(row, col);
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        // Stored text reads as that text whatever the column's type.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // The length is taken after the text, because asking for the text may convert the value
        // and so change its length.
        const int n = sqlite3_value_bytes(v);
        c.kind = Utf8;
        c.at = storeText(p, n);
        c.bytes = quint32(n);
    } else if (storage == SQLITE_NULL) {
        c.kind = Null;
    } else if (storage == SQLITE_INTEGER) {
        c.kind = Integer;
        c.at = sqlite3_value_int64(v);
    } else {
        c.kind = Real;
        // The real's 64 bits go into the integer field unchanged, and value() casts them back, so
        // no digit is lost.
        c.at = std::bit_cast<qint64>(sqlite3_value_double(v));
    }
}

// Puts a ready value into a cell, as Update does after a write. Each value that is not Null adds a
// box; the one a cell pointed to before stays in m_boxed until the rows are cleared.
void Cells::set(qsizetype row, int col, vb::Variant value)
{
    Cell& c = cell(row, col);
    if (value.isNull()) {
        c.kind = Null;
        return;
    }
    c.kind = Boxed;
    c.at = qint64(m_boxed.size());
    m_boxed.push_back(std::move(value));
}

// Builds the variant on each call from the raw cell, using the column type given to reset. Boxed
// values come back as they were set, without conversion.
vb::Variant Cells::value(qsizetype row, int col) const
{
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case Utf8:
        // An empty text was given position 0 without a block being made, so textAt must not be
        // asked for it. The result is an empty string, not a null one.
        if (c.bytes == 0)
            return vb::Variant(QString::fromUtf8("", 0));
        return vb::Variant(QString::fromUtf8(textAt(c.at), qsizetype(c.bytes)));
    case Integer: return valueFromNumber(true, c.at, double(c.at), m_types.at(col));
    case Real: {
        // What SQLite gives for a real read as an integer (only the zero test uses it).
        const double d = std::bit_cast<double>(c.at);
        return valueFromNumber(false, d != 0 ? 1 : 0, d, m_types.at(col));
    }
    case Boxed: return m_boxed[c.at];
    case Null:
    default: return vb::Variant::Null();
    }
}

// Drops the rows but keeps the columns. A stream calls this for each row, so memory is kept for
// the next one where possible.
void Cells::clearRows()
{
    m_cells.truncate();
    m_slot.truncate();
    m_stored = 0;
    m_boxed.clear();
    // A single text block is used again from its start. Several are dropped together, and the size
    // must then be 0 so that the next text makes a block instead of writing to one that is gone.
    if (m_text.size() > 1) {
        m_text.clear();
        m_textSize = 0;
    }
    m_textUsed = 0;
}

// Fills out with the whole row. A list that already has the right length keeps its memory, which
// helps Edit as it passes the same buffer each time.
void Cells::copyRow(qsizetype row, QList<vb::Variant>& out) const
{
    if (out.size() != m_columns)
        out.resize(m_columns);
    vb::Variant* p = out.data();
    for (int k = 0; k < m_columns; ++k)
        p[k] = value(row, k);
}

// ---------------------------------------------------------------------------
// RowSet

namespace {

// Works out everything that follows from the translated query alone: names, base columns, and the
// SQL that reads rows back by rowid. The result is constant and is copied into each set opened on
// the same query.
std::shared_ptr<const RowShape> makeShape(const sql::Query& q)
{
    auto shape = std::make_shared<RowShape>();
    RowShape& r = *shape;
    r.columns = q.columns;
    r.rowidColumn = q.rowidColumn;
    r.baseTable = q.baseTable;
    r.baseTableSql = q.baseTableSql;
    const qsizetype n = r.columns.size();
    QHash<QString, int> firstOfBase;
    QString refetch;
    r.fixedColumn.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const auto& info = r.columns.at(i);
        // Names are looked up without regard to case, and of two columns with the same name the
        // first is found.
        const QString key = info.name.toCaseFolded();
        if (!r.columnByName.contains(key))
            r.columnByName.insert(key, i);
        r.types.append(info.type);
        // sameBase points to the first column on the same base column: SELECT A, B, A AS C gives
        // 0, 1, 0. dirtyColumns uses it to write a base column only once.
        r.sameBase.append(firstOfBase.value(info.baseColumn.toCaseFolded(), i));
        firstOfBase.insert(info.baseColumn.toCaseFolded(), r.sameBase.last());
        // A column that names no table counts as belonging to the set's base table.
        const bool otherTable = !info.baseTable.isEmpty() && info.baseTable.compare(r.baseTable, Qt::CaseInsensitive) != 0;
        r.hasAutoNumber = r.hasAutoNumber || info.autoNumber;
        // Counters, computed columns and columns of a joined table are marked as fixed.
        r.fixedColumn[size_t(i)] = info.autoNumber || info.baseColumn.isEmpty() || otherTable;
        // Only the base table's own columns can be read back by its rowid; the others keep the
        // value of the first read.
        if (info.baseColumn.isEmpty() || otherTable)
            continue;
        refetch += (r.refetchColumns.isEmpty() ? QString() : QStringLiteral(", ")) + sql::sqliteName(info.baseColumn);
        // Position k in the SELECT list belongs to column refetchColumns[k] of the set. takeValues
        // relies on this order.
        r.refetchColumns.append(i);
    }
    const QString fromRow = QStringLiteral(" FROM ") + r.baseTableSql + QStringLiteral(" WHERE rowid = ?1");
    // The set's columns come first and then the whole stored row through the star. Readers take
    // values from the first part and the image for comparison from position refetchColumns.size()
    // on.
    r.editSql = QStringLiteral("SELECT ") + (r.refetchColumns.isEmpty() ? QString() : refetch + QStringLiteral(", "))
        + QLatin1Char('*') + fromRow;
    // With no column to read, a constant 1 still yields a row, so the statement can tell whether
    // the rowid exists.
    r.refetchSql = QStringLiteral("SELECT ") + (r.refetchColumns.isEmpty() ? QStringLiteral("1") : refetch) + fromRow;
    // Left open after the bracket: readValues adds the placeholders. The rowid stands after the
    // values, at position refetchColumns.size().
    r.valuesSql = QStringLiteral("SELECT ") + (r.refetchColumns.isEmpty() ? QString() : refetch + QStringLiteral(", "))
        + QStringLiteral("rowid FROM ") + r.baseTableSql + QStringLiteral(" WHERE rowid IN (");
    return shape;
}

} // namespace

// Returns the shape cached for the SQLite text, or makes it. The text alone is not enough, since
// the column descriptions behind it may have changed; an entry that differs is replaced.
std::shared_ptr<const RowShape> ConnectionState::shape(const sql::Query& q)
{
    auto it = shapes.constFind(q.sqlite);
    if (it != shapes.cend()) {
        const RowShape& r = *it.value();
        // The same columns list as the translation's is compared at once.
        if (r.columns == q.columns && r.rowidColumn == q.rowidColumn && r.baseTable == q.baseTable
            && r.baseTableSql == q.baseTableSql)
            return it.value();
    }
    // The cache is emptied as a whole at 256 entries. A shape still held by a caller lives on
    // through its shared pointer.
    if (shapes.size() >= 256)
        shapes.clear();
    auto made = makeShape(q);
    shapes.insert(q.sqlite, made);
    return made;
}

// Copies the shape into the set and throws away all that was tied to the former columns. It must
// run before a reader, because readers go by columns, rowidColumn and the cells' types.
void RowSet::takeShape(const RowShape& r)
{
    // The remembered lookup holds a column number of the former shape, so rowsHolding has to parse
    // its criterion again.
    lookupKnown = false;
    columns = r.columns;
    columnByName = r.columnByName;
    rowidColumn = r.rowidColumn;
    baseTable = r.baseTable;
    baseTableSql = r.baseTableSql;
    sameBase = r.sameBase;
    fixedColumn = r.fixedColumn;
    hasAutoNumber = r.hasAutoNumber;
    refetchSql = r.refetchSql;
    refetchColumns = r.refetchColumns;
    editSql = r.editSql;
    valuesSql = r.valuesSql;
    // The write texts and caches are keyed by column numbers, which may now mean other columns.
    insertSql.clear();
    updateSql.clear();
    insertCache = {};
    updateCache = {};
    // Rows and cells are emptied together, as the same index must mean the same row in both.
    rows.clear();
    cells.reset(r.types);
}

namespace {

// Binds the query's parameters and steps to its first row (rc); false when
// the tables changed since it was translated.
bool firstStep(sql::Connection& conn, const sql::Query& q, sqlite3_stmt* st, int& rc)
{
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < q.params.size(); ++i)
        sql::bindValue(st, i + 1, q.params.at(i));
    rc = sqlite3_step(st);
    // The first step holds the read lock: now the tables can be trusted or
    // not. A failure may be the old statement on new tables; its message is
    // taken before anything else runs.
    if (q.confirmSchema) {
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            try {
                sql::raiseSqlite(conn.handle(), rc);
            } catch (const vb::Error&) {
                // With changed tables the error may come only from the outdated translation, so
                // false asks the caller to translate again. With unchanged tables the error is
                // real and goes on.
                if (!conn.schemaUnchanged())
                    return false;
                throw;
            }
        }
        // A step that succeeded is no proof either: the old text may still run on changed tables
        // and give columns that no longer fit.
        if (!conn.schemaUnchanged())
            return false;
    }
    return true;
}

} // namespace

// Reads the whole result with all values. False means that the translation was out of date and
// nothing was added, so load can simply try again.
bool RowSet::readRows(const sql::Query& q)
{
    ConnectionState& cs = db->connectionState();
    sql::Connection& conn = *cs.conn;
    const int n = int(columns.size());
    sqlite3_stmt* st = cs.statement(q.sqlite);
    StatementUse use(st);
    int rc = 0;
    if (!firstStep(conn, q, st, rc))
        return false;
    sql::TopRows top(conn.handle(), q);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        // When no more rows are to be taken, the result ends here; rc is set to done so that the
        // check after the loop does not see a row left over as a failure.
        if (!top.take(st)) {
            rc = SQLITE_DONE;
            break;
        }
        const qsizetype row = cells.appendRow();
        for (int c = 0; c < n; ++c)
            cells.setFromStatement(row, c, st, c);
        // The rowid is 0 when the query has none. Epoch 0 is the one load sets for the set, so a
        // row just read counts as checked.
        rows.push_back(Row{rowidColumn >= 0 ? sqlite3_column_int64(st, rowidColumn) : 0, 0, false});
    }
    if (rc != SQLITE_DONE)
        sql::raiseSqlite(conn.handle(), rc);
    return true;
}

// Fills the set with rowids only. The rows' values are read later in blocks by readValues, which
// makes opening a large table cheap.
bool RowSet::readKeys(const sql::Query& q)
{
    // The query's own rows and order, its columns left unread: SQLite
    // flattens the outer select, and an index of the order covers it.
    sql::Query keys = q;
    // The copy of the query keeps its parameters and confirmSchema, so firstStep treats it just as
    // it would the original.
    keys.sqlite = QStringLiteral("SELECT \"__rowid\" FROM (") + q.sqlite + QLatin1Char(')');
    ConnectionState& cs = db->connectionState();
    sqlite3_stmt* st = cs.statement(keys.sqlite);
    StatementUse use(st);
    int rc = 0;
    if (!firstStep(*cs.conn, keys, st, rc))
        return false;
    // The last field marks the row as unread.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st))
        rows.push_back(Row{sqlite3_column_int64(st, 0), 0, false, true});
    if (rc != SQLITE_DONE)
        sql::raiseSqlite(cs.conn->handle(), rc);
    // takeShape has emptied the set before, so adding as many slots as there are rows makes cell
    // index and row index agree.
    cells.appendUnstored(rows.size());
    return true;
}

// Opens the query for reading one row at a time and takes the first. Afterwards the set holds that
// row, or no row and no statement if the result is empty.
bool RowSet::openStream(const sql::Query& q)
{
    endStream();
    sql::Connection& conn = db->connection();
    // Its own statement: the cached one may be opened again meanwhile.
    const QByteArray text = q.sqlite.toUtf8();
    const int prepared = sqlite3_prepare_v2(conn.handle(), text.constData(), int(text.size()), &stream, nullptr);
    // A failed prepare leaves stream null, so there is nothing to finalise here.
    if (prepared != SQLITE_OK)
        sql::raiseSqlite(conn.handle(), prepared);
    // Kept beside the statement, as the count of rows taken runs on from one streamNext to the
    // next.
    streamTop = std::make_unique<sql::TopRows>(conn.handle(), q);
    int rc = 0;
    bool unchanged = false;
    try {
        unchanged = firstStep(conn, q, stream, rc);
    } catch (...) {
        // A statement that has been stepped may hold a read lock on the file, so it is finalised
        // before the error goes on.
        endStream();
        throw;
    }
    if (!unchanged) {
        endStream();
        return false;
    }
    rows.clear();
    cells.clearRows();
    reached = 0;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        takeStreamed(rc);
    else
        failStream(rc);
    return true;
}

// Raises the stream's error and closes the stream. The error is raised while the statement still
// exists, and the statement is finalised only then.
void RowSet::failStream(int rc)
{
    sqlite3* h = sqlite3_db_handle(stream);
    try {
        sql::raiseSqlite(h, rc);
    } catch (...) {
        endStream();
        throw;
    }
}

// Replaces the one row held by the row the statement stands on; the caller has already made the
// step and passes its result.
void RowSet::takeStreamed(int rc)
{
    rows.truncate();
    cells.clearRows();
    // When take refuses the row, rc is still SQLITE_ROW: this is no failure, and the code goes on
    // to end the stream.
    if (rc == SQLITE_ROW && streamTop->take(stream)) {
        const qsizetype row = cells.appendRow();
        for (int c = 0; c < int(columns.size()); ++c)
            cells.setFromStatement(row, c, stream, c);
        // No rowid is kept, since a streamed set is not live and its row is not read again.
        rows.push_back(Row{});
        // Counts the rows handed out; RecordCount answers with it for a forward-only set.
        ++reached;
        return;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failStream(rc);
    // At the end: the statement and its read lock go at once.
    endStream();
}

// Moves on to the next row and returns false at the end. Calls after the end find no statement,
// leave the set empty and return false again.
bool RowSet::streamNext()
{
    if (!stream) {
        rows.truncate();
        cells.clearRows();
        return false;
    }
    takeStreamed(sqlite3_step(stream));
    return !rows.empty();
}

// May be called at any time and more than once. Finalising the statement is what gives up its read
// lock.
void RowSet::endStream()
{
    if (stream)
        sqlite3_finalize(stream);
    stream = nullptr;
    streamTop.reset();
}

// Fills the set from source, parameters, filter and sort; used for opening, Requery and setIndex.
// The new serial makes the other positions on this set drop their place at their next call. A
// failure leaves an empty set, also under a new serial.
void RowSet::load()
{
    ConnectionState& cs = db->connectionState();
    sql::Connection& conn = *cs.conn;
    // A snapshot asked for with dbForwardOnly is streamed just like the forward-only type.
    forwardOnly = type == dbOpenForwardOnly || (type == dbOpenSnapshot && (options & dbForwardOnly));
    try {
        // Repeats until a reader has worked from a translation that fits the tables; a reader
        // returns false only when they changed in between.
        for (int attempt = 0;; ++attempt) {
            // A second attempt reads the schema before it translates.
            const sql::Query q = conn.prepareQuery(source, params, filter, sort, attempt == 0, true);
            takeShape(*cs.shape(q));
            const bool ownTable = rowidColumn >= 0 && !baseTableSql.isEmpty() && !isAttached(baseTableSql);
            // Live rows are checked again when the file changes. Snapshots and streams keep what
            // they read.
            liveRows = ownTable && type != dbOpenSnapshot && !forwardOnly;
            // Only live sets can be written: every write finds its row by rowid in the program's
            // own table.
            updatable = liveRows && !conn.readOnly() && !db->readOnly && !(options & dbReadOnly);
            // Every column one of the table's own, so that a row read by its
            // key is the row the query gives.
            lazy = liveRows && type == dbOpenDynaset && q.topRows < 0 && refetchColumns.size() == columns.size()
                && !columnByName.contains(QStringLiteral("__rowid"));
            if (forwardOnly ? openStream(q) : (lazy ? readKeys(q) : readRows(q)))
                break;
        }
    } catch (...) {
        // No half-read set: empty, and old bookmarks gone.
        endStream();
        rows.clear();
        // The columns stay known after a failure, so the cells are given the same number of them.
        cells.reset(QList<int>(columns.size(), int(sql::dbText)));
        loaded = fetched = deletedCount = deletedFetched = deletedAdded = 0;
        serial = nextSerial();
        throw;
    }
    // Marks the border between the query's rows and those Update adds later, which follow from
    // index loaded on.
    loaded = qsizetype(rows.size());
    // How far positions have come, which is what RecordCount reports. A dynaset of 50 rows counts
    // 1 after opening and 50 after MoveLast; a table counts all its rows at once.
    fetched = type == dbOpenTable ? loaded : std::min<qsizetype>(1, loaded);
    deletedCount = deletedFetched = deletedAdded = 0;
    epoch = 0;
    // The rows, all at epoch 0, count as checked until the stamp differs from this one.
    seenStamp = cs.changeStamp();
    serial = nextSerial();
    // The compiled criterion and its column numbers belong to the former columns.
    criteria.reset();
    criteriaText.clear();
}

// Extends the fetched range to include index; within one load the range does not shrink. Rows
// already marked deleted are counted as they come into the range, so that RecordCount can leave
// them out.
void RowSet::markFetched(qsizetype index)
{
    if (index < fetched || fetched >= loaded)
        return;
    // An index among the added rows goes no further than loaded, as those are counted apart.
    const qsizetype end = std::min(index + 1, loaded);
    for (qsizetype i = fetched; i < end; ++i) {
        if (rows[size_t(i)].deleted)
            ++deletedFetched;
    }
    fetched = end;
}

// Marks a row and adds it to the counters, once only, however often it is called.
void RowSet::markDeleted(qsizetype index)
{
    Row& r = rows[size_t(index)];
    if (r.deleted)
        return;
    r.deleted = true;
    ++deletedCount;
    // A loaded row beyond the fetched range goes only into deletedCount; markFetched adds it to
    // deletedFetched when the range reaches it. Counting it here as well would subtract it twice.
    if (index < fetched)
        ++deletedFetched;
    else if (index >= loaded)
        ++deletedAdded;
}

// Turns the connection's change stamp into a small number that each row can carry. A row with
// another epoch has not been checked since the last change. Several changes between two calls
// raise it by one only.
quint32 RowSet::currentEpoch()
{
    const quint64 now = db->connectionState().changeStamp();
    if (now != seenStamp) {
        ++epoch;
        seenStamp = now;
    }
    return epoch;
}

// Checks a live row against the file if something may have changed since its last check. It may
// mark the row deleted, so callers look at deleted afterwards, not before.
void RowSet::validate(qsizetype index, bool forward)
{
    if (!liveRows)
        return;
    Row& r = rows[size_t(index)];
    if (r.epoch == currentEpoch())
        return;
    // An unread row is read as it is when its values are wanted; now only
    // whether it is still there, with the unread rows ahead.
    if (r.unread)
        readValues(index, forward, valueBatch, false);
    else
        refetch(index);
}

// Takes the statement's first refetchColumns.size() columns into the row. Columns that do not come
// from the base table keep their former values.
void RowSet::takeValues(qsizetype index, sqlite3_stmt* st)
{
    Row& r = rows[size_t(index)];
    if (r.unread) {
        // A row known only by its key has no cells yet; writing needs them first.
        cells.store(index);
        r.unread = false;
    }
    for (int k = 0; k < refetchColumns.size(); ++k)
        cells.setFromStatement(index, refetchColumns.at(k), st, k);
}

// Reads one row again by its rowid. It uses the set's epoch as it stands, so the caller must have
// brought that up to date.
void RowSet::refetch(qsizetype index)
{
    Row& r = rows[size_t(index)];
    // Set before the read, so that a row whose read fails is not tried again on every visit, only
    // after the next change.
    r.epoch = epoch;
    if (r.deleted || !liveRows)
        return;
    ConnectionState& cs = db->connectionState();
    sqlite3_stmt* st = nullptr;
    try {
        st = cs.statement(refetchSql);
    } catch (const vb::Error&) {
        return;   // the table is gone: keep what was read
    }
    StatementUse use(st);
    sqlite3_bind_int64(st, 1, r.rowid);
    const int rc = sqlite3_step(st);
    // A row found gives new values, and an end without one means it is deleted. With any other
    // result the row stays as last read.
    if (rc == SQLITE_ROW) {
        takeValues(index, st);
    } else if (rc == SQLITE_DONE) {
        markDeleted(index);
    }
}

namespace {

// The stored values of a statement's columns from `first` on, as bytes that
// are equal exactly when the values are.
void rowImage(sqlite3_stmt* st, int first, QByteArray& out)
{
    // Each column adds its storage type first, so the integer 1, the real 1.0 and the text 1 give
    // different images. Null adds nothing but its type.
    out.clear();
    const int n = sqlite3_column_count(st);
    for (int i = first; i < n; ++i) {
        sqlite3_value* v = sqlite3_column_value(st, i);
        const int type = sqlite3_value_type(v);
        out.append(char(type));
        if (type == SQLITE_INTEGER) {
            const qint64 x = sqlite3_value_int64(v);
            out.append(reinterpret_cast<const char*>(&x), sizeof x);
        } else if (type == SQLITE_FLOAT) {
            const double x = sqlite3_value_double(v);
            out.append(reinterpret_cast<const char*>(&x), sizeof x);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const char* p = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                : static_cast<const char*>(sqlite3_value_blob(v));
            const qint32 bytes = sqlite3_value_bytes(v);
            // The length comes before the bytes; without it, bytes within one text could be taken
            // for the start of the next column.
            out.append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
            out.append(p, bytes);
        }
    }
}

// Another writer holding the file past the wait is the old engine's locked record.
[[noreturn]] void raiseRowError(sqlite3* h, int rc)
{
    // The low eight bits hold the primary code, so extended codes are caught as well:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        sql::raiseJet(3260);
    sql::raiseSqlite(h, rc);
}

} // namespace

// Reads the row's values and the image of its whole stored row in one step, so that both show the
// same state. Returns false for a deleted row, which is also marked if that is only found now.
bool RowSet::readForEdit(qsizetype index, QByteArray& image)
{
    ConnectionState& cs = db->connectionState();
    // Called for its effect: the epoch given to the row further down must be the current one.
    currentEpoch();
    Row& r = rows[size_t(index)];
    if (r.deleted)
        return false;
    sqlite3_stmt* st = cs.statement(editSql);
    StatementUse use(st);
    sqlite3_bind_int64(st, 1, r.rowid);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
        r.epoch = epoch;
        markDeleted(index);
        return false;
    }
    // Unlike refetch, a failure is raised here, as an edit must not start from values that could
    // not be confirmed.
    if (rc != SQLITE_ROW)
        raiseRowError(cs.conn->handle(), rc);
    takeValues(index, st);
    rowImage(st, int(refetchColumns.size()), image);
    r.epoch = epoch;
    return true;
}

// Handles up to batch rows with one statement, starting at index and going in the given direction.
// With values it reads their content, without it only asks whether they still exist. Rows the
// statement does not return are marked deleted.
void RowSet::readValues(qsizetype index, bool forward, int batch, bool values)
{
    const quint32 now = currentEpoch();
    // The rows it is for: unread ones, and when only their being there is
    // asked, those not asked since the last change.
    auto pending = [&](const Row& r) { return r.unread && !r.deleted && (values || r.epoch != now); };
    wanted.clear();
    const qsizetype size = qsizetype(rows.size());
    // Rows already read in between are passed, not searched for long.
    const qsizetype reach = qsizetype(batch) * 4;
    // Two limits end the walk: enough rows wanted, or four times the batch looked at. A batch of
    // 64 passes over 256 rows at most.
    for (qsizetype i = index, seen = 0; i >= 0 && i < size && seen < reach && qsizetype(wanted.size()) < batch;
         i += forward ? 1 : -1, ++seen) {
        if (pending(rows[size_t(i)]))
            wanted.emplace_back(rows[size_t(i)].rowid, i);
    }
    ConnectionState& cs = db->connectionState();
    QString text = values ? valuesSql
                          : QStringLiteral("SELECT rowid FROM ") + baseTableSql + QStringLiteral(" WHERE rowid IN (");
    // Always batch placeholders, even when fewer rows are wanted, so that one statement text
    // serves all reads of this size. A placeholder left unbound is Null and matches no rowid.
    for (int k = 1; k <= batch; ++k)
        text += (k > 1 ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(k);
    text += QLatin1Char(')');
    // The table gone (3078, found now or at the step) takes its rows with it.
    const auto gone = [](const vb::Error& e) {
        // Throws the error in hand again, so this may only be called from within a catch block.
        if (e.number() != 3078)
            throw;
    };
    sqlite3_stmt* st = nullptr;
    try {
        st = cs.statement(text);
    } catch (const vb::Error& e) {
        gone(e);
    }
    if (st) {
        StatementUse use(st);
        for (qsizetype k = 0; k < qsizetype(wanted.size()); ++k)
            sqlite3_bind_int64(st, int(k) + 1, wanted[size_t(k)].first);
        // Sorted by rowid for the binary search below. The order of binding does not matter to IN.
        std::sort(wanted.begin(), wanted.end());
        const int rowidAt = values ? int(refetchColumns.size()) : 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, rowidAt);
            // Index 0 sorts before any other with the same rowid, so the search finds the first
            // pair. The loop then serves every row of the set that has this rowid.
            auto it = std::lower_bound(wanted.begin(), wanted.end(), std::pair<qint64, qsizetype>(rowid, 0));
            for (; it != wanted.end() && it->first == rowid; ++it) {
                if (values)
                    takeValues(it->second, st);
                rows[size_t(it->second)].epoch = now;
            }
        }
        if (rc != SQLITE_DONE) {
            try {
                raiseRowError(cs.conn->handle(), rc);
            } catch (const vb::Error& e) {
                gone(e);
            }
        }
    }
    // Not found: deleted since the set was opened.
    for (const auto& w : wanted) {
        Row& r = rows[size_t(w.second)];
        // A row that was returned is no longer pending, being read or having the current epoch.
        // What is still pending was not found, or its whole table is gone.
        if (pending(r)) {
            r.epoch = now;
            markDeleted(w.second);
        }
    }
}

// To be taken just before an own write, so that stampAfterWrite can tell this write from changes
// made by others.
quint64 RowSet::stampBeforeWrite() const
{
    return db->connectionState().changeStamp();
}

// Keeps an own write from making every row look out of date.
void RowSet::stampAfterWrite(quint64 before, qsizetype index)
{
    const quint64 now = db->connectionState().changeStamp();
    // Seen 10, before 10, after 11: only this write happened, and the epoch stays. Seen 10, before
    // 12, after 13: somebody else wrote too, and all other rows must be checked again.
    if (before != seenStamp)
        ++epoch;
    seenStamp = now;
    // The written row is known to be current; a negative index means there is none to mark.
    if (index >= 0)
        rows[size_t(index)].epoch = epoch;
}

// Returns -1 for an unknown name, with case folded as in makeShape's keys.
int RowSet::columnIndex(const QString& name) const
{
    auto it = columnByName.constFind(name.toCaseFolded());
    return it == columnByName.cend() ? -1 : it.value();
}

// Keeps the last compiled criterion, so FindNext with the same text does not compile again. It is
// made anew when the text or the connection differs.
sql::Criteria& RowSet::criteriaFor(const QString& text)
{
    if (!criteria || text != criteriaText || !criteria->compiledOn(db->connection())) {
        // Dropped before the new one is compiled: if that fails, no old criterion is left to pass
        // for the new text.
        criteria.reset();
        criteria = std::make_unique<sql::Criteria>(db->connection(), text, columns);
        criteriaText = text;
        // A criterion reads columns by name: one whose name it does not
        // contain cannot be read, and need not be made a value per row.
        criteriaColumns.clear();
        for (int c = 0; c < columns.size(); ++c) {
            // A plain text search may pick too many columns, at the cost of a value read for
            // nothing: OrderID = 5 also picks a column ID.
            if (text.contains(columns.at(c).name, Qt::CaseInsensitive))
                criteriaColumns.append(c);
        }
        // Columns the criterion does not name stay Null in the probe for good; test fills in only
        // the others.
        probe = QList<vb::Variant>(columns.size(), vb::Variant::Null());
    }
    return *criteria;
}

// Works on the shared probe, so crit must be the one criteriaFor returned last. The row's values
// must have been read before.
bool RowSet::test(sql::Criteria& crit, qsizetype index)
{
    vb::Variant* p = probe.data();
    for (int c : std::as_const(criteriaColumns))
        p[c] = cells.value(index, c);
    return crit.test(probe);
}

// Calls the listeners concerned. With no mover every listener hears the notice; with one, notices
// about a single position go only to that position's listeners.
void RowSet::notify(const RecordsetNotice& notice, const Cursor* mover)
{
    if (listeners.empty())
        return;
    // The ids are collected first because a callback may subscribe or unsubscribe and so change
    // the list while it is walked.
    std::vector<quint64> ids;
    for (const auto& l : listeners) {
        // Moves, closing and the edit state concern the one position; a
        // closed database all.
        const bool ownOnly = mover
            && (notice.change == RecordsetChange::Moved || notice.change == RecordsetChange::Closed
                || notice.change == RecordsetChange::AddingNew || notice.change == RecordsetChange::Editing
                || notice.change == RecordsetChange::Updating || notice.change == RecordsetChange::Cancelled);
        if (!ownOnly || l.cursor == mover)
            ids.push_back(l.id);
    }
    for (quint64 id : ids) {
        auto it = std::find_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners.end())
            continue;   // unsubscribed by an earlier callback
        // A copy of the function is called: the callback may remove its own listener, and the
        // function must outlive that.
        auto fn = it->fn;
        fn(notice);
    }
}

// ---------------------------------------------------------------------------
// Cursor

Cursor::~Cursor()
{
    // Its listeners cannot be told of its moves any more.
    if (set)
        std::erase_if(set->listeners, [this](const RowSet::Listener& l) { return l.cursor == this; });
}

// Checks on each use that position and database are still open, and raises 3420 otherwise.
RowSet& Cursor::rows()
{
    if (closed)
        raiseDao(3420);
    set->db->connectionState();   // 3420 once the database is closed
    return *set;
}

// Compares the cursor's serial with the set's. After a reload through another position the old
// index means nothing, so position, last modified row and a pending edit are all given up.
void Cursor::sync()
{
    if (serial == set->serial)
        return;
    serial = set->serial;
    where = set->liveCount() == 0 ? Empty : None;
    pos = -1;
    lastModified = -1;
    cancelEdit();
}

// Returns the current row's index, or raises 3021 when there is none and 3167 when the row is
// marked deleted, which may have happened through another position.
qsizetype Cursor::current()
{
    if (where != At)
        raiseDao(3021);
    if (set->rows[size_t(pos)].deleted)
        raiseDao(3167);
    return pos;
}

// Puts the position on a row, counts it as fetched and checks it against the file. If it turns out
// to be gone, the position still stays there and current() raises 3167. Cancelling the edit and
// sending the notice are left to the caller.
void Cursor::landOn(qsizetype index)
{
    where = At;
    pos = index;
    set->markFetched(index);
    set->validate(index);
}

// Ends an edit without writing and without a notice. It does nothing harmful when no edit is open,
// so moves simply call it first.
void Cursor::cancelEdit()
{
    editMode = dbEditNone;
    buffer.clear();
    dirty.clear();
    editPos = -1;
}

// Builds and loads a new set and returns a first position on it. An error in loading leaves
// db->sets without the new set.
std::shared_ptr<Cursor> openCursor(const std::shared_ptr<DatabaseState>& db, const QString& source,
                                   const QList<vb::Variant>& params, int type, int options,
                                   const QString& filter, const QString& sort)
{
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
        raiseDao(3001);
    sql::Connection& conn = db->connection();
    QString name = source.trimmed();
    // The table type takes a name, with or without square brackets; the other types pass the
    // source on as it was given.
    if (type == dbOpenTable) {
        // A table by name only, spelled as stored.
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const QStringList tables = conn.tableNames();
        auto it = std::find_if(tables.begin(), tables.end(),
                               [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == tables.end()) {
            // A statement cannot be opened as a table; a name that is none is missing.
            static const QRegularExpression statement(QStringLiteral("^(SELECT|TRANSFORM|\\()"),
                                                      QRegularExpression::CaseInsensitiveOption);
            if (statement.match(name).hasMatch())
                raiseDao(3219);
            raiseDao(3078, name);
        }
        name = *it;
    } else {
        name = source;
    }
    auto set = std::make_shared<RowSet>();
    set->db = db;
    set->source = name;
    set->params = params;
    set->filter = filter;
    set->sort = sort;
    set->type = type;
    set->options = options;
    set->load();
    // The database holds sets only weakly; the cursors own them. Entries of sets that are gone are
    // swept out at each opening, which keeps the list short.
    std::erase_if(db->sets, [](const std::weak_ptr<RowSet>& w) { return w.expired(); });
    db->sets.push_back(set);

    auto c = std::make_shared<Cursor>();
    c->set = set;
    c->serial = set->serial;
    // The first row becomes current without landOn: load has counted it as fetched, and its epoch
    // is the current one.
    if (set->rows.empty()) {
        c->where = Cursor::Empty;
    } else {
        c->where = Cursor::At;
        c->pos = 0;
    }
    return c;
}

} // namespace detail

// ---------------------------------------------------------------------------
// Subscription

Subscription::Subscription(Subscription&& other) noexcept
    : m_set(std::move(other.m_set)), m_id(other.m_id)
{
    // With id 0 the emptied object no longer stands for the listener, so resetting it removes
    // nothing.
    other.m_id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The subscription held so far ends before the other one is taken over, or its listener
        // would stay without an owner.
        reset();
        m_set = std::move(other.m_set);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

// Removes the listener from the set. Can be called repeatedly, as id 0 means there is nothing to
// remove.
void Subscription::reset()
{
    if (m_id == 0)
        return;
    // The set is held weakly, so it may be gone already, and its listeners with it.
    if (auto s = m_set.lock()) {
        const quint64 id = m_id;
        std::erase_if(s->listeners, [id](const detail::RowSet::Listener& l) { return l.id == id; });
    }
    m_id = 0;
    m_set.reset();
}

// ---------------------------------------------------------------------------
// Recordset

using detail::Cursor;
using detail::RowSet;

namespace {

// Finds the first row from the given index on that is not deleted, or -1. Each row is checked
// against the file on the way, so rows deleted elsewhere are passed over.
qsizetype nextLive(RowSet& s, qsizetype from)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < qsizetype(s.rows.size()); ++i) {
        s.validate(i);
        if (!s.rows[size_t(i)].deleted)
            return i;
    }
    return -1;
}

// The same towards the front. The false makes the check of unread rows run backwards too, in the
// direction the walk is going.
qsizetype prevLive(RowSet& s, qsizetype from)
{
    for (qsizetype i = std::min<qsizetype>(from, qsizetype(s.rows.size()) - 1); i >= 0; --i) {
        s.validate(i, false);
        if (!s.rows[size_t(i)].deleted)
            return i;
    }
    return -1;
}

// "serial:index" in one allocation: a grid asks it of every row.
QString bookmarkText(const RowSet& s, qsizetype index)
{
    // 24 characters are enough for a 64-bit number, which has 20 digits at most. to_chars adds no
    // end mark, so the end pointers are kept. Serial 7 and row 12 give 7:12.
    char serial[24];
    char row[24];
    const char* serialEnd = std::to_chars(serial, serial + sizeof serial, s.serial).ptr;
    const char* rowEnd = std::to_chars(row, row + sizeof row, qint64(index)).ptr;
    const qsizetype n = serialEnd - serial;
    QString text(n + 1 + (rowEnd - row), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char* p = serial; p != serialEnd; ++p)
        *out++ = QLatin1Char(*p);
    *out++ = QLatin1Char(':');
    for (const char* p = row; p != rowEnd; ++p)
        *out++ = QLatin1Char(*p);
    return text;
}

} // namespace

namespace {

// What a forward-only set cannot do: go back, jump or mark a row.
void refuseForwardOnly(const RowSet& s)
{
    if (s.forwardOnly)
        raiseDao(3251);
}

} // namespace

// The entry to the set for the other methods: raises 91 for a Recordset without a cursor, checks
// that all is open, and syncs with the latest load. It has to be called again after anything that
// runs callbacks.
Cursor& Recordset::cur() const
{
    if (!d)
        vb::raise(91);
    d->rows();
    d->sync();
    return *d;
}

QString Recordset::Name() const { return cur().set->source; }
int Recordset::Type() const { return cur().set->type; }
bool Recordset::Updatable() const { return cur().set->updatable; }
int Recordset::EditMode() const { return cur().editMode; }

// An empty set is at both ends at once. A position of None, as a new clone has, is at neither.
bool Recordset::Eof() const
{
    const Cursor& c = cur();
    return c.where == Cursor::After || c.where == Cursor::Empty;
}

bool Recordset::Bof() const
{
    const Cursor& c = cur();
    return c.where == Cursor::Before || c.where == Cursor::Empty;
}

namespace {
// A notice for the listeners of this position, with its current row.
void tellOwn(Cursor& c, const Recordset& self, RecordsetChange change)
{
    if (c.set->listeners.empty())
        return;
    QString bm;
    if (c.hasCurrent())
        bm = bookmarkText(*c.set, c.pos);
    c.set->notify(RecordsetNotice{change, bm, self}, &c);
}

// A move is told only to the moving position's listeners: a clone that
// walks the rows makes no bookmark text for each of them.
void moved(Cursor& c, const Recordset& self)
{
    const auto& listeners = c.set->listeners;
    if (std::none_of(listeners.begin(), listeners.end(), [&c](const RowSet::Listener& l) { return l.cursor == &c; }))
        return;
    QString bm;
    if (c.where == Cursor::At)
        bm = bookmarkText(*c.set, c.pos);
    c.set->notify(RecordsetNotice{RecordsetChange::Moved, bm, self}, &c);
}
} // namespace

// The pending edit is dropped before the search, so it is lost even when no row is left and 3021
// is raised.
void Recordset::MoveFirst()
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    c.cancelEdit();
    const qsizetype i = nextLive(*c.set, 0);
    if (i < 0)
        raiseDao(3021);
    c.landOn(i);
    moved(c, *this);
}

void Recordset::MoveLast()
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    c.cancelEdit();
    RowSet& s = *c.set;
    const qsizetype i = prevLive(s, qsizetype(s.rows.size()) - 1);
    if (i < 0)
        raiseDao(3021);
    // All the query's rows count as fetched now, even if the last ones are deleted and the
    // position lands before them.
    s.markFetched(s.loaded - 1);
    c.landOn(i);
    moved(c, *this);
}

void Recordset::MoveNext()
{
    Cursor& c = cur();
    if (c.where == Cursor::After || c.where == Cursor::Empty)
        raiseDao(3021);
    c.cancelEdit();
    RowSet& s = *c.set;
    // A stream holds its one row at index 0, so each step forward lands there again.
    if (s.forwardOnly) {
        if (s.streamNext()) {
            c.landOn(0);
        } else {
            c.where = Cursor::After;
            c.pos = -1;
        }
        moved(c, *this);
        return;
    }
    // From Before or None the walk starts at row 0.
    const qsizetype i = nextLive(s, c.where == Cursor::At ? c.pos + 1 : 0);
    if (i < 0) {
        // Running off the end shows how many rows there are, so RecordCount becomes complete.
        s.markFetched(s.loaded - 1);
        c.where = Cursor::After;
        c.pos = -1;
    } else {
        c.landOn(i);
    }
    moved(c, *this);
}

void Recordset::MovePrevious()
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    if (c.where == Cursor::Before || c.where == Cursor::Empty)
        raiseDao(3021);
    c.cancelEdit();
    RowSet& s = *c.set;
    // From After or None the walk starts at the last row. Before and Empty were refused above.
    const qsizetype i = prevLive(s, c.where == Cursor::At ? c.pos - 1 : qsizetype(s.rows.size()) - 1);
    if (i < 0) {
        c.where = Cursor::Before;
        c.pos = -1;
    } else {
        c.landOn(i);
    }
    moved(c, *this);
}

// Moves by n rows that are not deleted, with a single notice at the end unless the set is
// streamed. From row 4, Move 3 with row 6 deleted passes 5 and 7 and lands on 8.
void Recordset::Move(long n)
{
    Cursor& c = cur();
    // Move 0 needs a current row, drops the edit and checks the row against the file. No notice is
    // sent.
    if (n == 0) {
        c.current();
        c.cancelEdit();
        c.set->validate(c.pos);
        return;
    }
    if (n < 0)
        refuseForwardOnly(*c.set);
    if ((n > 0 && (c.where == Cursor::After || c.where == Cursor::Empty))
        || (n < 0 && (c.where == Cursor::Before || c.where == Cursor::Empty)))
        raiseDao(3021);
    if (c.set->forwardOnly) {
        // MoveNext is used for each step, so listeners are told of each row; the loop stops when
        // the end is reached.
        for (long k = 0; k < n && c.where == Cursor::At; ++k)
            MoveNext();
        return;
    }
    c.cancelEdit();
    RowSet& s = *c.set;
    // Starts just outside the rows when none is current: one step from -1 is row 0, one step back
    // from size is the last row.
    qsizetype i = c.where == Cursor::At ? c.pos : (n > 0 ? -1 : qsizetype(s.rows.size()));
    for (long k = n > 0 ? n : -n; k > 0; --k) {
        i = n > 0 ? nextLive(s, i + 1) : prevLive(s, i - 1);
        if (i < 0)
            break;
    }
    // Too large a step is no error; the position goes past the end or before the start.
    if (i < 0) {
        if (n > 0)
            s.markFetched(s.loaded - 1);
        c.where = n > 0 ? Cursor::After : Cursor::Before;
        c.pos = -1;
    } else {
        c.landOn(i);
    }
    moved(c, *this);
}

long Recordset::RecordCount() const
{
    const RowSet& s = *cur().set;
    if (s.type == dbOpenTable)
        return long(s.liveCount());
    if (s.forwardOnly)
        return long(s.reached);
    // Live rows among the fetched ones plus live rows added since the load. With 10 loaded, 4
    // fetched, 1 of those deleted and 2 added: (4 - 1) + (12 - 10 - 0) = 5.
    return long((s.fetched - s.deletedFetched) + (qsizetype(s.rows.size()) - s.loaded - s.deletedAdded));
}

// Counts from 0 over the rows not marked deleted, and gives -1 without a current row. Standing on
// row 5 with rows 1 and 3 deleted gives 3.
long Recordset::AbsolutePosition() const
{
    const Cursor& c = cur();
    if (!c.hasCurrent())
        return -1;
    const RowSet& s = *c.set;
    // With nothing deleted the index is the answer, which saves the walk.
    if (s.deletedCount == 0)
        return long(c.pos);
    long n = 0;
    for (qsizetype i = 0; i < c.pos; ++i) {
        if (!s.rows[size_t(i)].deleted)
            ++n;
    }
    return n;
}

void Recordset::setAbsolutePosition(long position)
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    RowSet& s = *c.set;
    if (position < 0 || position >= s.liveCount())
        raiseDao(3001);
    qsizetype target = position;
    // The reverse of AbsolutePosition. The counter rises only on rows not deleted: with row 1
    // deleted, position 1 is row 2.
    if (s.deletedCount != 0) {
        long n = -1;
        for (qsizetype i = 0; i < qsizetype(s.rows.size()); ++i) {
            if (!s.rows[size_t(i)].deleted && ++n == position) {
                target = i;
                break;
            }
        }
    }
    c.cancelEdit();
    c.landOn(target);
    moved(c, *this);
}

QString Recordset::Bookmark() const
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    c.current();
    return bookmarkText(*c.set, c.pos);
}

// Goes to the row a bookmark names. A text that is no bookmark, or one from another load, raises
// 3159 and leaves position and edit as they were.
void Recordset::setBookmark(const QString& bookmark)
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    RowSet& s = *c.set;
    const int colon = bookmark.indexOf(QLatin1Char(':'));
    bool ok1 = false, ok2 = false;
    // The colon must have something before it. Without that both numbers stay unread, and the
    // check below refuses the text.
    const quint64 serial = colon > 0 ? bookmark.left(colon).toULongLong(&ok1) : 0;
    const qsizetype index = colon > 0 ? bookmark.mid(colon + 1).toLongLong(&ok2) : -1;
    if (!ok1 || !ok2 || serial != s.serial || index < 0 || index >= qsizetype(s.rows.size()))
        raiseDao(3159);
    c.cancelEdit();
    // Checked before the move, so a bookmark to a deleted row raises 3167 with the position
    // unchanged, though the edit is already dropped.
    s.validate(index);
    if (s.rows[size_t(index)].deleted)
        raiseDao(3167);
    c.landOn(index);
    moved(c, *this);
}

// The bookmark of the row Update last wrote through this position. Raises 3021 before the first
// such write and after a reload.
QString Recordset::LastModified() const
{
    Cursor& c = cur();
    if (c.lastModified < 0)
        raiseDao(3021);
    return bookmarkText(*c.set, c.lastModified);
}

jet::Database Recordset::Parent() const
{
    return jet::Database(cur().set->db);
}

// A second position on the same rows, so bookmarks work in both and edits show in both. It copies
// filter and sort but not the place: it has no current row until it is moved.
Recordset Recordset::Clone() const
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    auto n = std::make_shared<Cursor>();
    n->set = c.set;
    n->serial = c.set->serial;
    n->where = c.set->liveCount() == 0 ? Cursor::Empty : Cursor::None;
    n->filter = c.filter;
    n->sort = c.sort;
    return Recordset(n);
}

namespace {

enum class FindFrom { First, Last, Next, Previous };

// For "Column = 'text'" on a text column of a lazy set's own table: the
// rowids (sorted) whose stored value is that text now, found by the
// table's index on the column when it has one. An unread row is read as the
// file holds it, so one not among them cannot match; read rows are tested
// as ever. Nothing for any other criterion.
std::optional<std::vector<qint64>> rowsHolding(RowSet& s, const QString& criteria)
{
    // Only a set that reads rows by key gains from this; in any other the values are already
    // there.
    if (!s.lazy || s.baseTableSql.isEmpty())
        return std::nullopt;
    // A find repeated with the same words is not parsed again.
    if (!s.lookupKnown || criteria != s.lookupText) {
        // The whole criterion must be one comparison of a column with a quoted text, such as
        // [City] = 'Turku'. With AND and a second condition it does not match and gets no
        // shortcut.
        static const QRegularExpression simple(
            QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([\\w]+))\\s*=\\s*'((?:[^']|'')*)'\\s*$"),
            QRegularExpression::UseUnicodePropertiesOption);
        s.lookupKnown = true;
        s.lookupText = criteria;
        // The -1 is remembered together with the text, so an unsuitable criterion is not parsed
        // again either.
        s.lookupColumn = -1;
        const QRegularExpressionMatch m = simple.match(criteria);
        const int col = m.hasMatch() ? s.columnIndex(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) : -1;
        // The lookup asks the base table directly, so the column must be one of its own.
        if (col >= 0 && s.refetchColumns.contains(col)) {
            const sql::ColumnInfo& info = s.columns.at(col);
            if ((info.type == sql::dbText || info.type == sql::dbMemo) && !info.baseColumn.isEmpty()) {
                s.lookupColumn = col;
                // Doubled quotes stand for one: 'O''Brien' is looked up as O'Brien.
                s.lookupValue = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8();
            }
        }
    }
    if (s.lookupColumn < 0)
        return std::nullopt;
    detail::ConnectionState& cs = s.db->connectionState();
    sqlite3_stmt* st = nullptr;
    try {
        // The explicit COLLATE overrides the column's own collation; SQLite can use an index for
        // it only if the index has that same collation.
        st = cs.statement(QStringLiteral("SELECT rowid FROM ") + s.baseTableSql + QStringLiteral(" WHERE ")
                          + sql::sqliteName(s.columns.at(s.lookupColumn).baseColumn)
                          + QStringLiteral(" = ?1 COLLATE SUOMI"));
    } catch (const vb::Error&) {
        return std::nullopt;   // the table gone: the rows' reads tell it
    }
    detail::StatementUse use(st);
    // SQLITE_STATIC makes no copy: lookupValue belongs to the set and is not changed while the
    // statement runs.
    sqlite3_bind_text(st, 1, s.lookupValue.constData(), int(s.lookupValue.size()), SQLITE_STATIC);
    std::vector<qint64> found;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        found.push_back(sqlite3_column_int64(st, 0));
    // An incomplete list would hide matching rows, so after a failure there is no shortcut and the
    // search tests every row.
    if (rc != SQLITE_DONE)
        return std::nullopt;
    std::sort(found.begin(), found.end());
    return found;
}

// Searches from the place given by from and lands on the first row that matches. Without a match
// the position stays, noMatch is set and no notice is sent, but a pending edit is dropped in
// either case.
void find(Cursor& c, const Recordset& self, const QString& criteria, FindFrom from)
{
    refuseForwardOnly(*c.set);
    RowSet& s = *c.set;
    // Compiled before the edit is cancelled, so a criterion that cannot be compiled leaves the
    // edit as it was.
    sql::Criteria& crit = s.criteriaFor(criteria);
    const qsizetype size = qsizetype(s.rows.size());
    const bool forward = from == FindFrom::First || from == FindFrom::Next;
    qsizetype start;
    switch (from) {
    case FindFrom::First: start = 0; break;
    case FindFrom::Last: start = size - 1; break;
    case FindFrom::Next:
        // After and Empty start at size, where the loop does not run at all. None counts as
        // standing before the first row.
        start = c.where == Cursor::At ? c.pos + 1 : (c.where == Cursor::Before || c.where == Cursor::None ? 0 : size);
        break;
    case FindFrom::Previous:
    default:
        // The mirror of the case above: None counts as standing after the last row, and -1 ends
        // the search at once.
        start = c.where == Cursor::At ? c.pos - 1 : (c.where == Cursor::After || c.where == Cursor::None ? size - 1 : -1);
        break;
    }
    c.cancelEdit();
    const std::optional<std::vector<qint64>> holding = rowsHolding(s, criteria);
    for (qsizetype i = start; i >= 0 && i < size; i += forward ? 1 : -1) {
        if (holding) {
            const detail::Row& r = s.rows[size_t(i)];
            // Its values would be read as the file holds them now: no match.
            if (r.unread && !r.deleted && !std::binary_search(holding->begin(), holding->end(), r.rowid))
                continue;
            // A candidate is read alone, not with the block after it.
            s.ensureRead(i, forward, 1);
        }
        // Unread rows are read in large blocks: a search goes through them all.
        s.ensureRead(i, forward, RowSet::findBatch);
        // A row may have been read long ago, so it is checked against the file before its values
        // are tested.
        s.validate(i, forward);
        if (s.rows[size_t(i)].deleted)
            continue;
        if (s.test(crit, i)) {
            c.noMatch = false;
            c.landOn(i);
            moved(c, self);
            return;
        }
    }
    c.noMatch = true;
}

} // namespace

void Recordset::FindFirst(const QString& criteria) { find(cur(), *this, criteria, FindFrom::First); }
void Recordset::FindLast(const QString& criteria) { find(cur(), *this, criteria, FindFrom::Last); }
void Recordset::FindNext(const QString& criteria) { find(cur(), *this, criteria, FindFrom::Next); }
void Recordset::FindPrevious(const QString& criteria) { find(cur(), *this, criteria, FindFrom::Previous); }
bool Recordset::NoMatch() const { return cur().noMatch; }

// ---------------------------------------------------------------------------
// Index and Seek

QString Recordset::Index() const { return cur().set->indexName; }

// Choosing an index means loading the table again in that index's order; an empty name loads it
// without one. Bookmarks made before are refused afterwards, as the load has a new serial.
void Recordset::setIndex(const QString& name)
{
    Cursor& c = cur();
    RowSet& s = *c.set;
    if (s.type != dbOpenTable)
        raiseDao(3251);
    QString order;
    QString found;
    if (!name.isEmpty()) {
        const auto all = s.db->connection().indexes(s.baseTable.isEmpty() ? s.source : s.baseTable);
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const sql::IndexInfo& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == all.end())
            raiseDao(3015, name);
        found = it->name;
        for (int k = 0; k < it->columns.size(); ++k) {
            if (!order.isEmpty())
                order += QStringLiteral(", ");
            // An index on Name and on Age descending gives [Name], [Age] DESC.
            order += QLatin1Char('[') + it->columns.at(k) + QLatin1Char(']');
            if (k < it->descending.size() && it->descending.at(k))
                order += QStringLiteral(" DESC");
        }
    }
    c.cancelEdit();
    // Kept as the index itself spells it. Seek looks the index up again by this name.
    s.indexName = found;
    s.sort = order;
    s.load();
    // Takes over the new serial first. Without it the next call would see a reload and throw away
    // the place set below.
    c.sync();
    if (!s.rows.empty())
        c.landOn(0);
    if (!s.listeners.empty())
        s.notify(RecordsetNotice{RecordsetChange::Requeried, {}, *this}, &c);
}

// Walks the loaded rows and compares their values with the keys in the chosen index's order. A
// failed search sets noMatch and leaves the position where it is.
void Recordset::Seek(const QString& comparison, const QList<vb::Variant>& keys)
{
    Cursor& c = cur();
    RowSet& s = *c.set;
    if (s.type != dbOpenTable)
        raiseDao(3251);
    if (s.indexName.isEmpty())
        raiseDao(3019);
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">")
        && op != QLatin1String("<=") && op != QLatin1String("<"))
        raiseDao(3001);

    const auto all = s.db->connection().indexes(s.baseTable);
    auto it = std::find_if(all.begin(), all.end(), [&](const sql::IndexInfo& i) {
        return i.name.compare(s.indexName, Qt::CaseInsensitive) == 0;
    });
    if (it == all.end())
        raiseDao(3015, s.indexName);
    struct KeyPart {
        int column;
        bool descending;
        vb::Variant key;
    };
    QList<KeyPart> parts;
    // Fewer keys than index columns compare the leading columns only; keys beyond the index's
    // columns are ignored.
    for (int k = 0; k < keys.size() && k < it->columns.size(); ++k) {
        const int col = s.columnIndex(it->columns.at(k));
        if (col < 0)
            raiseDao(3265);
        sql::ColumnInfo info = s.columns.at(col);
        info.size = 0;   // a key longer than the column simply finds nothing
        parts.append({col, k < it->descending.size() && it->descending.at(k),
                      detail::valueForColumn(keys.at(k), info)});
    }
    // The row's key against the sought one, in the index's order; Null first.
    auto compareRow = [&](qsizetype row) {
        for (const KeyPart& p : parts) {
            const vb::Variant a = s.cells.value(row, p.column);
            int cmp;
            // Two Nulls are equal here, and a Null comes before any value.
            if (a.isNull() || p.key.isNull())
                cmp = a.isNull() == p.key.isNull() ? 0 : (a.isNull() ? -1 : 1);
            else
                cmp = vb::Variant::compare(a, p.key, vb::vbTextCompare).value_or(0);
            // The sign is turned so that a negative result means before the key in index order. In
            // a descending column row 8 against key 5 gives 1, turned to -1.
            if (p.descending)
                cmp = -cmp;
            if (cmp != 0)
                return cmp;
        }
        return 0;
    };
    c.cancelEdit();
    const qsizetype size = qsizetype(s.rows.size());
    // For = and the > forms the first hit from the front is wanted, for the < forms the first from
    // the back, which is the nearest row before the key.
    const bool forward = op.startsWith(QLatin1Char('=')) || op.startsWith(QLatin1Char('>'));
    for (qsizetype i = forward ? 0 : size - 1; i >= 0 && i < size; i += forward ? 1 : -1) {
        s.validate(i);
        if (s.rows[size_t(i)].deleted)
            continue;
        const int cmp = compareRow(i);
        bool hit;
        if (op == QLatin1String("="))
            hit = cmp == 0;
        else if (op == QLatin1String(">="))
            hit = cmp >= 0;
        else if (op == QLatin1String(">"))
            hit = cmp > 0;
        else if (op == QLatin1String("<="))
            hit = cmp <= 0;
        else
            hit = cmp < 0;
        if (hit) {
            c.noMatch = false;
            c.landOn(i);
            moved(c, *this);
            return;
        }
        if (op == QLatin1String("=") && cmp > 0)
            break;   // past the key in index order
    }
    c.noMatch = true;
}

// ---------------------------------------------------------------------------
// Editing

namespace {

void requireUpdatable(const RowSet& s)
{
    if (!s.updatable)
        raiseDao(3027);
}

QString columnList(const RowSet& s, const QList<int>& cols)
{
    QString out;
    for (int c : cols) {
        if (!out.isEmpty())
            out += QStringLiteral(", ");
        out += sql::sqliteName(s.columns.at(c).baseColumn);
    }
    return out;
}

// The written columns, one per base column (the last assignment wins).
QList<int> dirtyColumns(const Cursor& c)
{
    // The walk from the right keeps one dirty column for each base column: if 0 and 2 both stand
    // for A and both are dirty, only 2 is written. Turning the list round gives rising order, so
    // the same choice of columns finds the same cached text.
    const RowSet& s = *c.set;
    QList<int> cols;
    std::vector<bool> seen(c.dirty.size(), false);
    for (int i = int(c.dirty.size()) - 1; i >= 0; --i) {
        if (!c.dirty[size_t(i)])
            continue;
        const int base = s.sameBase.at(i);
        if (seen[size_t(base)])
            continue;
        seen[size_t(base)] = true;
        cols.append(i);
    }
    std::reverse(cols.begin(), cols.end());
    return cols;
}

// The INSERT for these columns, kept in the set for the next row. Columns not written are left
// out, so the table's defaults apply to them.
QString insertText(RowSet& s, const QList<int>& cols)
{
    auto it = s.insertSql.constFind(cols);
    if (it != s.insertSql.cend())
        return it.value();
    QString text = QStringLiteral("INSERT INTO ") + s.baseTableSql;
    // SQLite takes no empty column list, so a row without any value set needs this form.
    if (cols.isEmpty()) {
        text += QStringLiteral(" DEFAULT VALUES");
    } else {
        text += QStringLiteral(" (") + columnList(s, cols) + QStringLiteral(") VALUES (");
        for (qsizetype k = 0; k < cols.size(); ++k)
            text += (k ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(k + 1);
        text += QLatin1Char(')');
    }
    s.insertSql.insert(cols, text);
    return text;
}

// The UPDATE for these columns, also kept. The rowid takes the parameter after the last column:
// with two columns it is ?3. The list must not be empty, which Update sees to.
QString updateText(RowSet& s, const QList<int>& cols)
{
    auto it = s.updateSql.constFind(cols);
    if (it != s.updateSql.cend())
        return it.value();
    QString text = QStringLiteral("UPDATE ") + s.baseTableSql + QStringLiteral(" SET ");
    for (qsizetype k = 0; k < cols.size(); ++k) {
        if (k)
            text += QStringLiteral(", ");
        text += sql::sqliteName(s.columns.at(cols[k]).baseColumn) + QStringLiteral(" = ?") + QString::number(k + 1);
    }
    text += QStringLiteral(" WHERE rowid = ?") + QString::number(cols.size() + 1);
    s.updateSql.insert(cols, text);
    return text;
}

// The cache of the last write refreshed for the fields now written; its
// statement is prepared only when wanted (an update of nothing needs none).
RowSet::WriteCache& writeCache(const Cursor& c, detail::ConnectionState& cs, bool adding, bool wantStatement)
{
    RowSet& s = *c.set;
    RowSet::WriteCache& w = adding ? s.insertCache : s.updateCache;
    // The kept statement is good only for the same connection state, the same statement epoch and
    // the same set of written fields. If one differs, all is worked out anew.
    if (w.cs != &cs || w.statementEpoch != cs.statementEpoch || c.dirty != w.dirty) {
        w.st = nullptr;
        w.dirty = c.dirty;
        w.columns = dirtyColumns(c);
        w.cs = &cs;
        w.statementEpoch = cs.statementEpoch;
    }
    if (wantStatement && !w.st) {
        sqlite3_stmt* st = cs.statement(adding ? insertText(s, w.columns) : updateText(s, w.columns));
        // Preparing may have emptied the cache and with it other kept statements.
        w.st = st;
        // Read after preparing, as that may have raised it; with the former number the next write
        // would discard this statement for nothing.
        w.statementEpoch = cs.statementEpoch;
    }
    return w;
}

void bindBuffer(RowSet& s, sqlite3_stmt* st, const Cursor& c, const QList<int>& cols)
{
    // One buffer for each parameter, made before the first is bound so that none moves afterwards.
    // The list is not shrunk, and later writes use it again.
    if (s.bindText.size() < size_t(cols.size()))
        s.bindText.resize(size_t(cols.size()));
    for (qsizetype k = 0; k < cols.size(); ++k)
        sql::bindValue(st, int(k) + 1, c.buffer.at(cols[k]), s.bindText[size_t(k)]);
}

void stepWrite(detail::ConnectionState& cs, sqlite3_stmt* st)
{
    // These writes return no rows, so any result but done is a failure.
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        sql::raiseSqlite(cs.conn->handle(), rc);
}

// A write transaction of its own when none is open (one begun by the
// program already holds the file for writing); rolled back unless committed.
// Like the connection's own, it lets go of the attached files first.
class OwnWrite {
public:
    explicit OwnWrite(sql::Connection& c) : m_h(c.handle())
    {
        // Inside a transaction already open, m_open stays false and commit and rollback do
        // nothing: ending it is up to whoever began it.
        if (!sqlite3_get_autocommit(m_h))
            return;
        c.detachIdle();
        // IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first
        // write, and another writer could come in after the row was compared.
        const int rc = sqlite3_exec(m_h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            detail::raiseRowError(m_h, rc);
        m_open = true;
    }
    // Any exception between begin and commit thus undoes the write and frees the file.
    ~OwnWrite() { rollback(); }
    // A copy would end the same transaction a second time.
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;
    void commit()
    {
        if (!m_open)
            return;
        const int rc = sqlite3_exec(m_h, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // Readers kept the file past the wait: nothing is stored.
            const int code = sqlite3_extended_errcode(m_h);
            try {
                detail::raiseRowError(m_h, code);
            } catch (...) {
                // A commit refused as busy leaves the transaction open, so it has to be ended
                // here.
                rollback();
                throw;
            }
        }
        m_open = false;
    }
    void rollback()
    {
        if (m_open)
            sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
        m_open = false;
    }

private:
    sqlite3* m_h;
    bool m_open = false;
};

enum class RowCheck { Unchanged, Changed, Gone };

// Whether the row is stored as Edit read it. A changed row's new values
// are taken into the set.
RowCheck checkUnchanged(RowSet& s, const Cursor& c, qsizetype index)
{
    // Compares the whole stored row, including columns the query does not show. It has to run
    // inside the write transaction, or the answer could be out of date by the time of the write.
    detail::ConnectionState& cs = s.db->connectionState();
    sqlite3_stmt* st = cs.statement(s.editSql);
    detail::StatementUse use(st);
    sqlite3_bind_int64(st, 1, s.rows[size_t(index)].rowid);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE)
        return RowCheck::Gone;
    if (rc != SQLITE_ROW)
        detail::raiseRowError(cs.conn->handle(), rc);
    QByteArray now;
    detail::rowImage(st, int(s.refetchColumns.size()), now);
    if (now == c.original)
        return RowCheck::Unchanged;
    // Only the set takes the new values; the cursor's original image stays as it was, so a second
    // Update without a new Edit is refused as well.
    s.takeValues(index, st);
    return RowCheck::Changed;
}

} // namespace

// Starts a new row in the buffer without moving the position or touching the set. All fields begin
// as Null and not dirty, and only those set later go into the INSERT.
void Recordset::AddNew()
{
    Cursor& c = cur();
    requireUpdatable(*c.set);
    c.cancelEdit();
    const int n = int(c.set->columns.size());
    c.buffer.fill(vb::Variant::Null(), n);   // keeps the room of the last row
    c.dirty.assign(size_t(n), false);
    c.editMode = dbEditAdd;
    tellOwn(c, *this, RecordsetChange::AddingNew);
}

// Starts an edit of the current row from what the file holds now, and keeps the image that Update
// compares before it writes.
void Recordset::Edit()
{
    Cursor& c = cur();
    requireUpdatable(*c.set);
    c.current();
    // The row as it is in the file now, whoever changed it since it was read.
    QByteArray image;
    c.set->readForEdit(c.pos, image);
    // Asked a second time because the read may have found the row deleted, which raises 3167 here.
    // A pending edit is cancelled only after that.
    const qsizetype row = c.current();
    c.cancelEdit();
    c.original = std::move(image);
    c.set->cells.copyRow(row, c.buffer);
    c.dirty.assign(size_t(c.buffer.size()), false);
    // Update writes to this index, not to wherever the position may be by then.
    c.editPos = c.pos;
    c.editMode = dbEditInProgress;
    tellOwn(c, *this, RecordsetChange::Editing);
}

// Writes the pending new or changed row. Listeners are first given the chance to fill in fields,
// then the file is written, and only after success do the set's cells change and the others hear
// of it.
void Recordset::Update()
{
    Cursor& c = cur();
    if (c.editMode == dbEditNone)
        raiseDao(3020);
    RowSet& s = *c.set;
    requireUpdatable(s);
    // The flag lets a listener call Update itself: the inner call sends no second Updating notice
    // and goes straight to the write.
    if (!c.inUpdating && !s.listeners.empty()) {
        // Bound controls put what was typed into the fields.
        c.inUpdating = true;
        try {
            tellOwn(c, *this, RecordsetChange::Updating);
        } catch (...) {
            c.inUpdating = false;
            throw;
        }
        c.inUpdating = false;
        // A listener may have dropped the edit or closed the set.
        cur();
        // A listener may already have written or cancelled the edit, and then nothing is left to
        // store.
        if (c.editMode == dbEditNone)
            raiseDao(3020);
    }
    detail::ConnectionState& cs = s.db->connectionState();
    // Before any statement of the write is taken from the handle.
    cs.conn->beforeWrite();
    sqlite3* h = cs.conn->handle();

    if (c.editMode == dbEditAdd) {
        const quint64 before = s.stampBeforeWrite();
        {
            const RowSet::WriteCache& w = writeCache(c, cs, true, true);
            detail::StatementUse use(w.st);
            bindBuffer(s, w.st, c, w.columns);
            stepWrite(cs, w.st);
        }
        const qsizetype added = s.cells.appendRow();
        // The buffer's values are moved out, which is fine as cancelEdit empties it further down.
        for (int k = 0; k < c.buffer.size(); ++k)
            s.cells.set(added, k, std::move(c.buffer[k]));
        // The rowid must be asked for before another insert runs on this connection.
        s.rows.push_back(detail::Row{sqlite3_last_insert_rowid(h), 0, false});
        const qsizetype index = qsizetype(s.rows.size()) - 1;
        s.stampAfterWrite(before, index);
        // Counters and columns the set cannot know are read back.
        if (s.hasAutoNumber)
            s.refetch(index);
        // The position does not move to the new row; LastModified gives the bookmark that leads
        // there.
        c.lastModified = index;
        c.cancelEdit();
        if (!s.listeners.empty())
            s.notify(RecordsetNotice{RecordsetChange::Added, bookmarkText(s, index), *this}, nullptr);
        return;
    }

    const qsizetype index = c.editPos;
    // A copy, taken without preparing a statement, as an edit that changed nothing needs none.
    const QList<int> cols = writeCache(c, cs, false, false).columns;
    // With no field written the file is left alone, yet LastModified is set and the Changed notice
    // is still sent.
    if (!cols.isEmpty()) {
        const quint64 before = s.stampBeforeWrite();
        int changed;
        {
            // The check and the write in one write transaction, so that no
            // other writer comes between them.
            OwnWrite tx(*cs.conn);
            const RowCheck check = checkUnchanged(s, c, index);
            if (check == RowCheck::Gone) {
                // The transaction ends first, so that the file is free again when the error
                // reaches the caller.
                tx.rollback();
                s.markDeleted(index);
                c.cancelEdit();
                raiseDao(3167);
            }
            if (check == RowCheck::Changed) {
                // Someone else's values are now in the set; the edit stays
                // pending, and a new Edit starts from them.
                tx.rollback();
                sql::raiseJet(3197);
            }
            {
                sqlite3_stmt* st = writeCache(c, cs, false, true).st;
                detail::StatementUse use(st);
                bindBuffer(s, st, c, cols);
                sqlite3_bind_int64(st, int(cols.size()) + 1, s.rows[size_t(index)].rowid);
                stepWrite(cs, st);
                // Read right after the step, before any other write on this connection can change
                // the count.
                changed = sqlite3_changes(h);
            }
            tx.commit();
        }
        s.stampAfterWrite(before, index);
        if (changed == 0) {
            s.markDeleted(index);
            c.cancelEdit();
            raiseDao(3167);
        }
        // Only the written columns are taken from the buffer; the others keep the set's values.
        for (int k : cols)
            s.cells.set(index, k, c.buffer.at(k));
    }
    c.lastModified = index;
    c.cancelEdit();
    if (!s.listeners.empty())
        s.notify(RecordsetNotice{RecordsetChange::Changed, bookmarkText(s, index), *this}, nullptr);
}

void Recordset::CancelUpdate()
{
    Cursor& c = cur();
    if (c.editMode == dbEditNone)
        raiseDao(3020);
    c.cancelEdit();
    tellOwn(c, *this, RecordsetChange::Cancelled);
}

// Deletes the current row in the file and marks it in the set. The position stays on it: reading
// it raises 3167, while MoveNext and MovePrevious go on from there.
void Recordset::Delete()
{
    Cursor& c = cur();
    RowSet& s = *c.set;
    requireUpdatable(s);
    c.current();
    c.cancelEdit();
    detail::ConnectionState& cs = s.db->connectionState();
    cs.conn->beforeWrite();
    const quint64 before = s.stampBeforeWrite();
    {
        sqlite3_stmt* st = cs.statement(QStringLiteral("DELETE FROM ") + s.baseTableSql
                                        + QStringLiteral(" WHERE rowid = ?1"));
        detail::StatementUse use(st);
        sqlite3_bind_int64(st, 1, s.rows[size_t(c.pos)].rowid);
        stepWrite(cs, st);
    }
    // Brings the epoch up to date before marking, so that this delete does not make the other rows
    // look stale.
    s.stampAfterWrite(before, c.pos);
    s.markDeleted(c.pos);
    if (!s.listeners.empty())
        s.notify(RecordsetNotice{RecordsetChange::Deleted, bookmarkText(s, c.pos), *this}, nullptr);
}

// ---------------------------------------------------------------------------
// Requery, Filter, Sort

void Recordset::Requery()
{
    // Loads the same query again and goes to its first row; on an empty result sync has set the
    // position to Empty. All listeners are told, as the other positions have lost their place too.
    Cursor& c = cur();
    RowSet& s = *c.set;
    c.cancelEdit();
    s.load();
    c.sync();
    if (!s.rows.empty())
        c.landOn(0);
    if (!s.listeners.empty())
        s.notify(RecordsetNotice{RecordsetChange::Requeried, {}, *this}, nullptr);
}

QString Recordset::Filter() const { return cur().filter; }
// Does not change the rows of this recordset; the text is used by OpenRecordset. The same holds
// for setSort.
void Recordset::setFilter(const QString& criteria) { cur().filter = criteria; }
QString Recordset::Sort() const { return cur().sort; }
void Recordset::setSort(const QString& orderBy) { cur().sort = orderBy; }

// Opens a new set from the same source and parameters, narrowed by this position's filter and
// ordered by its sort.
Recordset Recordset::OpenRecordset(int type, int options) const
{
    Cursor& c = cur();
    refuseForwardOnly(*c.set);
    const RowSet& s = *c.set;
    // Without a type given the new set has this one's, except that a table gives a dynaset, as the
    // table type is refused just below.
    if (type == -1)
        type = s.type == dbOpenTable ? dbOpenDynaset : s.type;
    if (type == dbOpenTable)
        raiseDao(3001);
    QString filter = s.filter;
    // Both filters must hold. A > 1 on the set and B = 2 here give (A > 1) AND (B = 2); the
    // brackets keep an OR inside either from reaching over the AND.
    if (!c.filter.trimmed().isEmpty())
        filter = filter.trimmed().isEmpty() ? c.filter
                                            : QStringLiteral("(") + filter + QStringLiteral(") AND (") + c.filter
                                                  + QLatin1Char(')');
    // The sort replaces the set's own; the two are not joined.
    const QString sort = c.sort.trimmed().isEmpty() ? s.sort : c.sort;
    return Recordset(detail::openCursor(s.db, s.source, s.params, type, options, filter, sort));
}

jet::Fields Recordset::Fields() const
{
    cur();
    jet::Fields f;
    // The collection shares the cursor and holds no row of its own.
    f.m_cursor = d;
    return f;
}

// The field gets the cursor and a column number counted from 0; any other index raises 3265.
Field Recordset::operator()(int index) const
{
    const RowSet& s = *cur().set;
    if (index < 0 || index >= s.columns.size())
        raiseDao(3265);
    return Field(d, index);
}

Field Recordset::operator()(const QString& name) const
{
    const int i = cur().set->columnIndex(name);
    if (i < 0)
        raiseDao(3265);
    return Field(d, i);
}

// Does not go through cur(), so closing twice, or after the database was closed, raises nothing
// here.
void Recordset::Close()
{
    if (!d || d->closed)
        return;
    d->cancelEdit();
    // Set before the notice goes out, so a listener that uses this position already finds it
    // closed.
    d->closed = true;
    // A forward-only set lets go of its statement (and the file's read lock) now.
    d->set->endStream();
    d->set->notify(RecordsetNotice{RecordsetChange::Closed, {}, *this}, d.get());
}

// Registers a callback for this position. It stays until the returned Subscription is reset or the
// cursor is destroyed. The Subscription holds the set only weakly and so does not keep it alive.
Subscription Recordset::subscribe(std::function<void(const RecordsetNotice&)> callback) const
{
    Cursor& c = cur();
    RowSet& s = *c.set;
    Subscription sub;
    sub.m_set = c.set;
    sub.m_id = s.nextListenerId++;
    s.listeners.push_back(RowSet::Listener{sub.m_id, &c, std::move(callback)});
    return sub;
}

} // namespace jet
