/*
 * Shows the rows of a Data control's record set by keeping one bookmark per row, in record set
 * order, and fetching field values only when GridBase asks for a cell. reload fills that list
 * through a clone; after that notice keeps it in step with each move, change, addition or deletion
 * the record set reports. Writes and deletes go through fresh clones, and their effect comes back
 * to the grid as notices. Only sourceCurrentChanged moves the record set itself, with m_moving set
 * so that the grid does not follow its own move. The bookmark list, the look-up table and the
 * value cache are keyed by row and must change together.
 */
#include "platform/forms/datagrid.h"

#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"

#include <QEvent>
#include <QScopedValueRollback>

namespace forms {

namespace {

bool isTextType(int type)
{
    return type == jet::dbText || type == jet::dbMemo;
}

bool isNumberType(int type)
{
    switch (type) {
    case jet::dbByte:
    case jet::dbInteger:
    case jet::dbLong:
    case jet::dbCurrency:
    case jet::dbSingle:
    case jet::dbDouble:
        return true;
    default:
        return false;
    }
}

} // namespace

DataGrid::DataGrid(QWidget* container, const QString& name, int index) : GridBase(container, name, index)
{
    // Called here because virtual calls reach this class's overrides only once GridBase's
    // constructor has finished.
    sourceReady();
}

DataGrid::~DataGrid()
{
    // The counterpart of sourceReady, made while this class's overrides and members still exist;
    // in GridBase's destructor they are gone.
    sourceGone();
    // m_data is a QPointer: it is null once the Data control has been destroyed, and there is then
    // nothing to sign off from.
    if (m_data)
        m_data->removeGrid(this);
}

void DataGrid::setDataSource(DataControl* source)
{
    if (m_data == source)
        return;
    if (m_data)
        m_data->removeGrid(this);
    m_data = source;
    if (m_data)
        m_data->addGrid(this);
    recordsetReplaced();
}

void DataGrid::recordsetReplaced()
{
    // Columns already laid out are kept and only the rows are read. ReBind ends in a reload of its
    // own, hence the return.
    if (columnCount() == 0) {
        ReBind();
        return;
    }
    reload();
}

void DataGrid::ReBind()
{
    QStringList names;
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (rs) {
        try {
            const jet::Fields f = rs.Fields();
            for (int i = 0; i < f.Count(); ++i)
                names.append(f.Item(i).Name());
        } catch (const vb::Error&) {
            // A failure half way drops the names read so far, so the grid gets no columns rather
            // than some of them.
            names.clear();
        }
    }
    resetColumns(names);
    finishColumns();
    reload();
}

void DataGrid::Refresh()
{
    reload();
}

void DataGrid::reload()
{
    // Everything read from the former record set is dropped before the new one is touched, so
    // without a record set the grid ends up empty. The reset must be closed on every path, which
    // is why errors are caught inside it.
    beginSourceReset();
    m_bookmarks.clear();
    forgetRows();
    m_cache.clear();
    m_fieldNames.clear();
    m_fieldTypes.clear();
    m_reader = jet::Recordset();
    m_updatable = false;
    int current = 0;
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (rs) {
        try {
            const jet::Fields f = rs.Fields();
            for (int i = 0; i < f.Count(); ++i) {
                m_fieldNames.append(f.Item(i).Name().toCaseFolded());
                m_fieldTypes.append(f.Item(i).Type());
            }
            m_updatable = rs.Updatable();
            // Cell values are read through this clone, which has a position of its own, so
            // painting does not move the record set.
            m_reader = rs.Clone();
            // The record set's own record found on the way, so that no
            // look-up table is needed for it.
            const QString own = currentBookmarkOf(rs);
            int ownRow = -1;
            jet::Recordset walker = rs.Clone();
            // Bof and Eof together mean an empty set, where MoveFirst would have no record to go
            // to.
            if (!(walker.Bof() && walker.Eof())) {
                walker.MoveFirst();
                while (!walker.Eof()) {
                    QString bm = walker.Bookmark();
                    // The list's size before the append is the index this record gets: if the
                    // third record is the current one, two bookmarks are stored and ownRow becomes
                    // 2.
                    if (ownRow < 0 && !own.isEmpty() && bm == own)
                        ownRow = int(m_bookmarks.size());
                    m_bookmarks.append(std::move(bm));
                    walker.MoveNext();
                }
            }
            current = currentSourceRow(ownRow);
        } catch (const vb::Error&) {
            // A closed record set or database: the grid stands empty.
            m_bookmarks.clear();
            forgetRows();
            m_fieldNames.clear();
            m_fieldTypes.clear();
            m_reader = jet::Recordset();
            m_updatable = false;
            current = 0;
        }
    }
    // The row was taken from the record set's own position, so the record set needs no move in
    // return.
    setCurrentRowQuietly(current);
    endSourceReset();
}

QString DataGrid::currentBookmarkOf(const jet::Recordset& rs)
{
    try {
        if (rs.Eof() || rs.Bof())
            return {};
        return rs.Bookmark();
    } catch (const vb::Error&) {
        return {};
    }
}

int DataGrid::currentSourceRow(int ownRow) const
{
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (!rs)
        return 0;
    try {
        // Past the end of a set of 5 records this gives 5, one beyond the last row, 4. An empty
        // set has Bof true as well and gets 0 from the next test.
        if (rs.Eof() && !rs.Bof())
            return int(m_bookmarks.size());   // the new-row line, when there is one
        if (rs.Bof())
            return 0;
        return ownRow < 0 ? 0 : ownRow;
    } catch (const vb::Error&) {
        return 0;
    }
}

// Gives -1 for a bookmark the grid has no row for. The separate flag, not the table's emptiness,
// tells whether it was built, so a grid without rows is not rebuilt on each call.
int DataGrid::rowOfBookmark(const QString& bookmark) const
{
    if (!m_rowOfBuilt) {
        m_rowOf.reserve(m_bookmarks.size());
        for (int i = 0; i < m_bookmarks.size(); ++i)
            m_rowOf.insert(m_bookmarks.at(i), i);
        m_rowOfBuilt = true;
    }
    return m_rowOf.value(bookmark, -1);
}

// Needed whenever rows shift or are replaced. The flag must fall with the table, or look-ups would
// search an empty table and find nothing.
void DataGrid::forgetRows()
{
    m_rowOf.clear();
    m_rowOfBuilt = false;
}

void DataGrid::notice(const jet::RecordsetNotice& n)
{
    switch (n.change) {
    case jet::RecordsetChange::Moved: {
        // The grid caused this move itself in sourceCurrentChanged and stands on the row already.
        if (m_moving)
            return;
        int r = -1;
        // No bookmark means no current record. Only a position past the end of a filled set, in a
        // grid that allows adding, leads to the new-row line; otherwise r stays -1 and the grid
        // keeps its row.
        if (!n.bookmark.isEmpty()) {
            r = rowOfBookmark(n.bookmark);
        } else {
            try {
                jet::Recordset rs = m_data->Recordset();
                if (rs.Eof() && !rs.Bof() && allowAddNew())
                    r = int(m_bookmarks.size());
            } catch (const vb::Error&) {
                r = -1;
            }
        }
        if (r >= 0)
            followSource(r);
        return;
    }
    case jet::RecordsetChange::Changed: {
        const int r = rowOfBookmark(n.bookmark);
        if (r >= 0) {
            m_cache.remove(r);
            sourceRowChanged(r);
        }
        return;
    }
    case jet::RecordsetChange::Added: {
        // A bookmark already listed would appear as a second row. The look-up also builds the
        // table if need be, so the single insert below keeps it complete.
        if (!m_reader || rowOfBookmark(n.bookmark) >= 0)
            return;
        const int r = int(m_bookmarks.size());
        beginSourceAppend(r, r);
        m_rowOf.insert(n.bookmark, r);
        m_bookmarks.append(n.bookmark);
        endSourceAppend(r, r);
        return;
    }
    case jet::RecordsetChange::Deleted: {
        const int r = rowOfBookmark(n.bookmark);
        if (r < 0)
            return;
        beginSourceRemove(r);
        m_bookmarks.removeAt(r);
        // Rows below the deleted one move up: with row 2 gone, the former row 3 is row 2. Table
        // and cache, both keyed by row number, would then point at the wrong records.
        forgetRows();
        m_cache.clear();
        endSourceRemove(r);
        return;
    }
    case jet::RecordsetChange::Requeried:
    case jet::RecordsetChange::Closed:
        reload();
        return;
    case jet::RecordsetChange::AddingNew:
    case jet::RecordsetChange::Editing: {
        // Tells sourceWrite to leave the record set where it is while the pending edit is written,
        // and is restored even if that write throws.
        const QScopedValueRollback<bool> settling(m_settling, true);
        settlePending(true);
        return;
    }
    case jet::RecordsetChange::Cancelled:
        settlePending(false);
        return;
    case jet::RecordsetChange::Updating:
        return;
    }
}

// Gives -1 for a column out of range, without a data field, or naming a field the record set
// lacks. Both sides are case-folded, so "Name" matches "NAME".
int DataGrid::fieldOf(int col) const
{
    if (col < 0 || col >= columnCount())
        return -1;
    const QString f = Columns(col).dataField();
    if (f.isEmpty())
        return -1;
    return int(m_fieldNames.indexOf(f.toCaseFolded()));
}

void DataGrid::resolveFields()
{
    // No map from columns to fields is stored, since fieldOf looks the name up at each call; only
    // the cached values have to go.
    m_cache.clear();
}

void DataGrid::dataFieldChanged(int col)
{
    (void)col;
    resolveFields();
}

// Reads a whole record at once, in field order, so the other cells of the row come from the cache.
// The row must have a bookmark, which sourceValue checks first. The returned reference points into
// the cache and must be used before the cache changes again.
const QList<vb::Variant>& DataGrid::rowValues(int row) const
{
    auto it = m_cache.constFind(row);
    if (it != m_cache.cend())
        return it.value();
    if (!m_reader)
        vb::raise(91);
    jet::Recordset reader = m_reader;
    reader.setBookmark(m_bookmarks.at(row));
    QList<vb::Variant> values;
    values.reserve(m_fieldTypes.size());
    for (int i = 0; i < m_fieldTypes.size(); ++i)
        values.append(reader(i).Value());
    // Emptied as a whole when over the limit, so it holds at most 513 rows.
    if (m_cache.size() > 512)
        m_cache.clear();
    return m_cache.insert(row, values).value();
}

vb::Variant DataGrid::sourceValue(int row, int col) const
{
    const int f = fieldOf(col);
    // The new-row line has no bookmark, so its cells are Null, as are those of columns without a
    // field.
    if (f < 0 || row < 0 || row >= m_bookmarks.size())
        return vb::Variant::Null();
    return rowValues(row).value(f, vb::Variant::Null());
}

vb::Variant DataGrid::sourceBookmark(int row) const
{
    if (row < 0 || row >= m_bookmarks.size())
        return vb::Variant::Null();
    return vb::Variant(m_bookmarks.at(row));
}

int DataGrid::sourceRowOf(const vb::Variant& bookmark) const
{
    if (bookmark.isBlank())
        return -1;
    return rowOfBookmark(bookmark.toString());
}

bool DataGrid::sourceNumeric(int col) const
{
    const int f = fieldOf(col);
    return f >= 0 && isNumberType(m_fieldTypes.at(f));
}

bool DataGrid::sourceCanAdd() const
{
    return m_reader && m_updatable;
}

bool DataGrid::sourceCanEdit() const
{
    return m_reader && m_updatable;
}

// Stores the edits, given as column and text, in one record; a row at or beyond the end of the
// list means a new one. On failure writeOrCancel drops the begun AddNew or Edit, and the error is
// both kept for writeFailed and thrown on.
bool DataGrid::sourceWrite(int row, const QMap<int, QString>& edits)
{
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (!rs)
        vb::raise(91);
    m_refusal.reset();
    jet::Recordset w;
    const bool adding = row >= m_bookmarks.size();
    try {
        w = rs.Clone();
        if (adding) {
            w.AddNew();
        } else {
            w.setBookmark(m_bookmarks.at(row));
            w.Edit();
        }
        detail::writeOrCancel(w, [&] {
            // A cell whose field another program (or set) changed after the
            // grid showed it would write over that change: nothing of the
            // row is stored. Fields the user left alone may have changed.
            if (!adding) {
                for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
                    const int f = fieldOf(it.key());
                    const std::optional<vb::Variant> read = pendingReadValue(it.key());
                    // Compared as text against what was read, not what was typed: read "10", typed
                    // "12", stored by now "11" is refused, while a stored "10" lets the 12
                    // through.
                    if (f >= 0 && read && w(f).Value().toStringOr() != read->toStringOr())
                        jet::sql::raiseJet(3197);
                }
            }
            for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
                const int f = fieldOf(it.key());
                if (f < 0)
                    continue;
                const QString& text = it.value();
                // An emptied cell stores Null, except in a text field.
                if (text.isEmpty() && !isTextType(m_fieldTypes.at(f)))
                    w(f).setValue(vb::Variant::Null());
                else
                    w(f).setValue(vb::Variant(text));
            }
            w.Update();
        });
    } catch (const vb::Error& e) {
        m_refusal = e;
        throw;
    }
    if (adding && !m_settling) {
        // The record set goes onto the row the grid stands on now (not
        // when that would drop the record set's own new record or edit).
        const int r = rowOfBookmark(w.LastModified());
        if (r >= 0 && r == currentRowIndex())
            sourceCurrentChanged(r);
    }
    return true;
}

void DataGrid::writeFailed()
{
    // Without a kept refusal the error did not come from the table, so the base class deals with
    // it.
    if (!m_refusal || !m_data) {
        GridBase::writeFailed();
        return;
    }
    // Copied and cleared before reporting, so that the refusal is reported once and a write made
    // by an Error handler starts without it.
    const vb::Error refusal = *m_refusal;
    m_refusal.reset();
    if (refusal.number() == 3197) {
        // Another program's change stands: the row shows it, and what was
        // typed over it is gone.
        const int row = pendingRow();
        // The pending row had to be fetched first, since clearing the edit gives it up. The event
        // comes last, when the grid already shows the stored record.
        clearPending();
        m_cache.clear();
        if (row >= 0 && row < int(m_bookmarks.size()))
            sourceRowChanged(row);
    }
    m_data->writeRefused(refusal.number(), refusal.description());
}

void DataGrid::sourceDelete(const vb::Variant& bookmark)
{
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (!rs)
        vb::raise(91);
    // The row is not taken out here: the Deleted notice does that. A bookmark that cannot be set
    // throws outside the try and is not kept as a refusal.
    jet::Recordset w = rs.Clone();
    w.setBookmark(bookmark.toString());
    try {
        w.Delete();
    } catch (const vb::Error& e) {
        m_refusal = e;
        throw;
    }
}

void DataGrid::sourceCurrentChanged(int row)
{
    jet::Recordset rs = m_data ? m_data->Recordset() : jet::Recordset();
    if (!rs)
        return;
    // Makes notice ignore the Moved this causes. It is lowered on an error too, or the grid would
    // stop following the record set.
    m_moving = true;
    try {
        if (row >= 0 && row < m_bookmarks.size()) {
            rs.setBookmark(m_bookmarks.at(row));
        } else if (!rs.Eof()) {
            // The new-row line: past the last record.
            rs.Move(rs.RecordCount() + 1);
        }
    } catch (...) {
        m_moving = false;
        throw;
    }
    m_moving = false;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // What is painted is read anew, so that changes made outside this
    // record set show.
    if (event->type() == QEvent::Paint)
        m_cache.clear();
    return GridBase::eventFilter(watched, event);
}

Control* DataGrid::cloneElement(int index) const
{
    auto* g = new DataGrid(parentWidget(), name(), index);
    g->copyCommon(*this);
    g->setAllowAddNew(allowAddNew());
    g->setAllowUpdate(allowUpdate());
    g->setAllowDelete(allowDelete());
    // Bound last, as this loads the rows at once and the settings are then in place.
    g->setDataSource(m_data);
    return g;
}

PickListGrid::PickListGrid(QWidget* container, const QString& name, int index) : DataGrid(container, name, index) {}

// Needed as an override because DataGrid's version would create a plain DataGrid, with another
// kind.
Control* PickListGrid::cloneElement(int index) const
{
    auto* g = new PickListGrid(parentWidget(), name(), index);
    g->copyCommon(*this);
    g->setAllowAddNew(allowAddNew());
    g->setAllowUpdate(allowUpdate());
    g->setAllowDelete(allowDelete());
    g->setDataSource(dataSource());
    return g;
}

} // namespace forms
