/*
 * Fetches a grid's rows from the form in buffers of 50, keeps copies, and answers the base grid's
 * value, bookmark and row look-ups from them. prepareRows starts the first read and Refresh
 * repeats it; both go through readAll, which either resets the source or only announces new
 * values. An edit travels the other way: sourceWrite hands the form a one-row buffer, then
 * rereadRow asks for that row again.
 */
#include "platform/forms/unboundgrid.h"

#include "platform/runtime/error.h"

#include <algorithm>

namespace forms {

namespace {

// Rows asked for in one read; the program's grids hold a handful.
constexpr int readRows = 50;
// A form that never stops filling buffers is not read past this.
constexpr int mostRows = 100000;

bool sameBookmark(const vb::Variant& a, const vb::Variant& b)
{
    if (a.isBlank() || b.isBlank())
        return a.isBlank() && b.isBlank();
    if (a.identical(b))
        return true;
    return a.isString() && b.isString() && a.text() == b.text();
}

} // namespace

// ---- RowBuffer ----

RowBuffer::RowBuffer(int rows, int columns)
    : m_rows(qMax(0, rows)), m_columns(qMax(0, columns)), m_count(m_rows),
      m_values(qsizetype(m_rows) * m_columns, vb::Variant::Null()), m_bookmarks(m_rows, vb::Variant::Null())
{
}

void RowBuffer::setRowCount(int count)
{
    if (count < 0 || count > m_rows)
        vb::raise(380);
    m_count = count;
}

void RowBuffer::check(int row, int col) const
{
    // The bounds are the rows asked for, not RowCount, so cells stay reachable after the form has
    // lowered the count.
    if (row < 0 || row >= m_rows || col < 0 || col >= m_columns)
        vb::raise(9);
}

vb::Variant RowBuffer::Value(int row, int col) const
{
    check(row, col);
    // Cells lie row after row: with 4 columns, row 2, column 1 is element 2 * 4 + 1 = 9.
    return m_values.at(qsizetype(row) * m_columns + col);
}

void RowBuffer::setValue(int row, int col, const vb::Variant& value)
{
    check(row, col);
    m_values[qsizetype(row) * m_columns + col] = value;
}

vb::Variant RowBuffer::Bookmark(int row) const
{
    check(row, 0);
    return m_bookmarks.at(row);
}

void RowBuffer::setBookmark(int row, const vb::Variant& bookmark)
{
    check(row, 0);
    m_bookmarks[row] = bookmark;
}

// ---- UnboundGrid ----

UnboundGrid::UnboundGrid(QWidget* container, const QString& name, int index) : GridBase(container, name, index)
{
    setAllowAddNew(false);
    sourceReady();
}

UnboundGrid::~UnboundGrid()
{
    sourceGone();
}

void UnboundGrid::prepareRows()
{
    // m_reading keeps a handler that touches the grid during a read from starting a second read
    // inside it.
    if (!m_read && !m_reading)
        readAll();
}

void UnboundGrid::Refresh()
{
    readAll();
}

void UnboundGrid::readAll()
{
    m_reading = true;
    QList<Row> rows;
    // Serves both a changed set of rows and a failed read. After a failure the rows got so far are
    // kept and m_read is set, so prepareRows does not ask the failing form again; Refresh does.
    // m_reading is cleared last, so nothing called during the reset can begin a read.
    const auto reset = [&] {
        beginSourceReset();
        m_rows = std::move(rows);
        m_read = true;
        endSourceReset();
        m_reading = false;
    };
    try {
        const int columns = columnCount();
        vb::Variant start = vb::Variant::Null();
        while (rows.size() < mostRows) {
            RowBuffer buf(readRows, columns);
            UnboundReadData(buf, start, false);
            const int n = buf.RowCount();
            for (int r = 0; r < n; ++r) {
                Row row;
                row.bookmark = buf.Bookmark(r);
                for (int c = 0; c < columns; ++c)
                    row.values.append(buf.Value(r, c));
                rows.append(row);
            }
            // A short buffer ends the reading: 120 rows come as 50, 50 and 20. Exactly 100 rows
            // take a third read that returns none, so the bookmark below is taken only from a full
            // buffer.
            if (n < readRows)
                break;
            start = buf.Bookmark(n - 1);
        }
    } catch (...) {
        reset();
        throw;
    }
    // The header grids are read again after every value the program sets:
    // the same rows only change their values.
    const bool samat = m_read && rows.size() == m_rows.size() &&
                       std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row& a, const Row& b) {
                           return a.bookmark.identical(b.bookmark) && a.values.size() == b.values.size();
                       });
    // A different count, order or bookmark needs the full reset; otherwise the values are swapped
    // in without one.
    if (!samat)
        return reset();
    m_rows = std::move(rows);
    sourceValuesChanged();
    m_reading = false;
}

int UnboundGrid::sourceRowCount() const
{
    return int(m_rows.size());
}

vb::Variant UnboundGrid::sourceValue(int row, int col) const
{
    if (row < 0 || row >= m_rows.size())
        return vb::Variant::Null();
    return m_rows.at(row).values.value(col, vb::Variant::Null());
}

vb::Variant UnboundGrid::sourceBookmark(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return vb::Variant::Null();
    return m_rows.at(row).bookmark;
}

int UnboundGrid::sourceRowOf(const vb::Variant& bookmark) const
{
    // sameBookmark counts two blanks as equal, so without this test a blank bookmark would find
    // the first row that has none.
    if (bookmark.isBlank())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (sameBookmark(m_rows.at(i).bookmark, bookmark))
            return i;
    }
    return -1;
}

bool UnboundGrid::sourceNumeric(int col) const
{
    // As the old grid did with values it was handed: numbers right.
    for (const Row& r : m_rows) {
        // The first value that is not blank decides for the whole column; a column of blanks is
        // not numeric.
        const vb::Variant v = r.values.value(col, vb::Variant::Null());
        if (!v.isBlank())
            return v.isNumericType();
    }
    return false;
}

bool UnboundGrid::sourceWrite(int row, const QMap<int, QString>& edits)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const int columns = columnCount();
    const vb::Variant where = m_rows.at(row).bookmark;
    RowBuffer buf(1, columns);
    buf.setBookmark(0, where);
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        if (it.key() < columns)
            buf.setValue(0, it.key(), vb::Variant(it.value()));
    }
    UnboundWriteData(buf, where);
    // The count starts at 1, so a handler that leaves it alone accepts the write.
    const bool stored = buf.RowCount() > 0;
    // After a refusal no edits are passed on, so the old values stay if the row cannot be read
    // again.
    rereadRow(row, stored ? edits : QMap<int, QString>());
    return stored;
}

void UnboundGrid::rereadRow(int row, const QMap<int, QString>& written)
{
    // The row as the form holds it now.
    const int columns = columnCount();
    // A read begins after its start bookmark, so the previous row's bookmark fetches this row: row
    // 3 is asked for with that of row 2, and row 0 with Null.
    const vb::Variant start = row > 0 ? m_rows.at(row - 1).bookmark : vb::Variant::Null();
    RowBuffer buf(1, columns);
    UnboundReadData(buf, start, false);
    Row& r = m_rows[row];
    // Another bookmark means the form answered with a different row, whose values must not land
    // here; the cells just written are then filled in from the edits.
    if (buf.RowCount() >= 1 && sameBookmark(buf.Bookmark(0), r.bookmark)) {
        for (int c = 0; c < columns && c < r.values.size(); ++c)
            r.values[c] = buf.Value(0, c);
    } else {
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            if (it.key() < r.values.size())
                r.values[it.key()] = vb::Variant(it.value());
        }
    }
    sourceRowChanged(row);
}

Control* UnboundGrid::cloneElement(int index) const
{
    // Only the settings and columns are carried over; the clone starts with m_read false and reads
    // rows of its own.
    auto* g = new UnboundGrid(parentWidget(), name(), index);
    g->copyCommon(*this);
    for (int c = 0; c < columnCount(); ++c) {
        GridColumn& n = g->addColumn(c);
        const GridColumn& o = Columns(c);
        n.setCaption(o.caption());
        n.setWidth(o.width());
        n.setVisible(o.visible());
        n.setAlignment(o.alignment());
        n.setLocked(o.locked());
        n.setNumberFormat(o.numberFormat());
    }
    return g;
}

} // namespace forms
