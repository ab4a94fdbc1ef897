// A grid's building, its columns and layout, its rows and current cell,
// editing and writing, and the changes its source reports.

#include "platform/forms/gridbase_p.h"

#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"

#include <QScrollBar>

namespace forms {

namespace {

// Drives a table view over rows it does not hold: counts, values, bookmarks and writes are asked
// of the derived class through virtual functions. Text from the cell editor goes through
// commitCell into m_pending, which holds the edits of one row by column, and from there through
// commitRow to sourceWrite. The current cell lives in m_row and m_col, and syncView carries it
// over to the view. Row changes must be wrapped in their begin and end calls, and rows count as
// present only between sourceReady and sourceGone.
constexpr int selectorPixels = 16;

// Being noreturn, it lets a caller index m_columns right after its range test. setText also raises
// it when the grid has no columns.
[[noreturn]] void badColumn()
{
    vb::raise(6149);
}

} // namespace

// ---------------------------------------------------------------------------
// The grid

GridBase::GridBase(QWidget* container, const QString& name, int index)
    : QFrame(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setFrameShape(QFrame::NoFrame);
    m_model = new GridModel(this);
    m_view = new GridView(this, this);
    m_view->setObjectName(key());
    m_ctrlTab = new GridCtrlTab(this);
    // m_ready is still false here, so rowsShown answers 0 and the source's pure virtual functions
    // are not reached before the derived class is built.
    m_view->setModel(m_model);
    m_view->setFrameShape(QFrame::Box);
    m_view->setLineWidth(1);
    // The view's own selection stays off; selected rows are kept as bookmarks in m_selection.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setAlternatingRowColors(false);
    QHeaderView* v = m_view->verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setFixedWidth(selectorPixels);
    v->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    v->setMinimumSectionSize(QFontMetrics(font()).height() + 2);
    v->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* h = m_view->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setDefaultAlignment(Qt::AlignCenter | Qt::AlignVCenter);
    // A column can be dragged down to one pixel but not to zero, the size columnResized takes for
    // a hidden section.
    h->setMinimumSectionSize(1);
    fitView();
    setFocusProxy(m_view);

    // Connected before columnGeometryChanged below, and slots run in the order they were
    // connected: ColResize has run, and a cancelled drag is undone, before listeners measure the
    // columns.
    connect(h, &QHeaderView::sectionResized, this, [this](int c, int oldSize, int newSize) {
        columnResized(c, oldSize, newSize);
    });
    connect(h, &QHeaderView::sectionClicked, this, [this](int c) { guarded([&] { HeadClick(c); }); });
    connect(h, &QHeaderView::sectionResized, this, &GridBase::columnGeometryChanged);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridBase::columnGeometryChanged);

    hookWidget(m_view);
    hookWidget(m_view->viewport());
    v->viewport()->installEventFilter(this);
    registerWidget();
}

// The view is deleted by hand ahead of the columns. Left to Qt's parent ownership it would go in
// the base destructor, when m_columns and the other members no longer exist.
GridBase::~GridBase()
{
    sourceGone();
    delete m_view;
    m_view = nullptr;
    qDeleteAll(m_columns);
    m_columns.clear();
}

// Once the derived destructor has finished, a call to a source function would hit a pure virtual.
// Clearing m_ready makes rowsShown answer 0 and isNewRow answer false, and the filters and
// connections come off so that the view's teardown does not call back. The destructor calls this
// again, which does no harm.
void GridBase::sourceGone()
{
    if (!m_view)
        return;
    m_ready = false;
    qApp->removeEventFilter(m_ctrlTab);
    m_view->removeEventFilter(this);
    m_view->viewport()->removeEventFilter(this);
    m_view->verticalHeader()->viewport()->removeEventFilter(this);
    if (QLineEdit* e = m_view->editor())
        e->removeEventFilter(this);
    disconnect(m_view->horizontalHeader(), nullptr, this, nullptr);
    disconnect(m_view->horizontalScrollBar(), nullptr, this, nullptr);
}

void GridBase::fitView()
{
    // The view fills the grid at once, also in a form not shown yet (a
    // layout would wait for the show), so that rows shown and scrolling
    // hold from the start.
    if (m_view && m_view->geometry() != rect())
        m_view->setGeometry(rect());
}

void GridBase::resizeEvent(QResizeEvent* event)
{
    // The signal goes out last, after fitView, so listeners read positions from the new layout.
    QFrame::resizeEvent(event);
    fitView();
    emit columnGeometryChanged();
}

void GridBase::moveEvent(QMoveEvent* event)
{
    QFrame::moveEvent(event);
    emit columnGeometryChanged();
}

QWidget* GridBase::focusTarget()
{
    return m_view;
}

QWidget* GridBase::colorWidget()
{
    return m_view;
}

long GridBase::defaultBackColor() const
{
    return vbWindowBackground;
}

bool GridBase::sourceNumeric(int col) const
{
    (void)col;
    return false;
}

// ---- columns ----

GridColumn& GridBase::Columns(int index) const
{
    if (index < 0 || index >= m_columns.size())
        badColumn();
    return *m_columns.at(index);
}

GridColumn& GridBase::addColumn(int index)
{
    // An index equal to the count is allowed and appends the column.
    if (index < 0 || index > m_columns.size())
        badColumn();
    m_model->beginReset();
    auto* c = new GridColumn(this, index);
    m_columns.insert(index, c);
    // Each column carries its own index, so those to the right of the new one must be renumbered
    // before the model is read again.
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns.at(i)->m_index = i;
    m_model->endReset();
    // The header keeps width and visibility by position, and positions from index on now belong to
    // other columns, so the settings are applied again across the grid.
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    syncView();
    return *c;
}

void GridBase::removeColumn(int index)
{
    if (index < 0 || index >= m_columns.size())
        badColumn();
    m_model->beginReset();
    delete m_columns.takeAt(index);
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns.at(i)->m_index = i;
    m_pending.remove(index);
    m_pendingRead.remove(index);
    m_model->endReset();
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    // Removing the last of four columns while on it takes m_col from 3 to 2; with no columns left
    // it becomes 0.
    m_col = qBound(0, m_col, qMax(0, columnCount() - 1));
    syncView();
}

// Leaves the model inside a reset, so finishColumns must follow. The editor closes first because
// its index points into the old columns.
void GridBase::resetColumns(const QStringList& fields)
{
    m_view->closeEditorNow();
    m_model->beginReset();
    qDeleteAll(m_columns);
    m_columns.clear();
    for (int i = 0; i < fields.size(); ++i) {
        auto* c = new GridColumn(this, i);
        c->m_caption = fields.at(i);
        c->m_dataField = fields.at(i);
        m_columns.append(c);
    }
    // Pending edits are keyed by column index and mean nothing for the new columns. m_pendingRead
    // may keep old values, since setPending clears it before the first new edit.
    m_pending.clear();
    m_pendingRow = -1;
}

void GridBase::finishColumns()
{
    m_model->endReset();
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    m_col = qBound(0, m_col, qMax(0, columnCount() - 1));
    syncView();
}

void GridBase::applyColumn(int col)
{
    if (col < 0 || col >= m_columns.size())
        return;
    const GridColumn& c = *m_columns.at(col);
    // Hiding and resizing make the header emit sectionResized. The flag keeps columnResized from
    // taking that for a drag, which would overwrite m_width with rounded pixels and fire
    // ColResize.
    m_resizingFromCode = true;
    m_view->setColumnHidden(col, !c.m_visible);
    if (c.m_visible)
        m_view->horizontalHeader()->resizeSection(col, qMax(0, pixels(qRound(c.m_width))));
    m_resizingFromCode = false;
}

void GridBase::columnResized(int col, int oldSize, int newSize)
{
    if (m_resizingFromCode || col < 0 || col >= m_columns.size())
        return;
    GridColumn& c = *m_columns.at(col);
    // Size 0 comes from hiding a section; ignoring it keeps the width the column gets back when
    // shown again.
    if (!c.m_visible || newSize == 0)
        return;
    // The new width is stored before the event so the handler can read it. The old one is kept in
    // twips, not recomputed from oldSize: 1000 twips at 15 a pixel is no whole number of pixels
    // and would come back changed.
    const double before = c.m_width;
    c.m_width = twips(newSize);
    int cancel = 0;
    guarded([&] { ColResize(col, cancel); });
    if (cancel) {
        c.m_width = before;
        m_resizingFromCode = true;
        m_view->horizontalHeader()->resizeSection(col, oldSize);
        m_resizingFromCode = false;
    }
}

// ---- rows and the current cell ----

void GridBase::sourceReady()
{
    // Setting m_ready takes the row count from 0 to the real one, so it happens inside a reset for
    // the view to learn of it.
    m_model->beginReset();
    m_ready = true;
    m_model->endReset();
}

int GridBase::rowsShown() const
{
    if (!m_ready)
        return 0;
    // With 5 source rows and adding allowed this is 6: rows 0 to 4 hold data and row 5 is the
    // new-row line.
    return sourceRowCount() + (newRowShown() ? 1 : 0);
}

bool GridBase::newRowShown() const
{
    return m_allowAddNew && sourceCanAdd();
}

void GridBase::setAllowAddNew(bool on)
{
    if (on == m_allowAddNew)
        return;
    // The new-row line's index equals the source's row count. An edit pending on it is dropped,
    // not written, when the line goes.
    const int rows = sourceRowCount();
    if (!on && m_pendingRow == rows)
        clearPending();
    if (sourceCanAdd()) {
        if (on)
            m_model->beginAppend(rows, rows);
        else
            m_model->beginRemove(rows);
    }
    // rowsShown depends on this flag, so it changes between the model's begin and end calls, as Qt
    // requires for inserted and removed rows.
    m_allowAddNew = on;
    if (sourceCanAdd()) {
        if (on)
            m_model->endAppend();
        else
            m_model->endRemove();
    }
    // If the current row was the new-row line, 5 in a grid of 5 rows, it falls back to 4, the last
    // data row. No RowColChange is fired for this.
    if (m_row >= rowsShown())
        m_row = qMax(0, rowsShown() - 1);
    syncView();
}

void GridBase::setRecordSelectors(bool on)
{
    m_recordSelectors = on;
    m_view->verticalHeader()->setVisible(on);
}

bool GridBase::columnHeaders() const
{
    // isHidden reports the setting itself; isVisible would answer false in a form that has not
    // been shown.
    return !m_view->horizontalHeader()->isHidden();
}

void GridBase::setColumnHeaders(bool on)
{
    m_view->horizontalHeader()->setVisible(on);
}

int GridBase::leftMargin() const
{
    int px = m_view->frameWidth();
    // Before the grid is shown, the header's isVisible is false even with selectors on, so the
    // setting decides instead.
    if (m_view->verticalHeader()->isVisible() || (m_recordSelectors && !isVisible()))
        px += m_view->verticalHeader()->width();
    return twips(px);
}

int GridBase::columnLeft(int col) const
{
    if (col < 0 || col >= m_columns.size())
        badColumn();
    if (!m_columns.at(col)->m_visible)
        return -1;
    return leftMargin() + twips(m_view->horizontalHeader()->sectionViewportPosition(col));
}

int GridBase::row() const
{
    ensureRows();
    // Negative when the current row is scrolled off above: row 3 with row 10 on top gives -7.
    return m_row - topRow();
}

void GridBase::setRow(int row)
{
    ensureRows();
    // With row 10 on top, setting 2 moves to row 12. Rows above the top one cannot be reached this
    // way, as a negative row is refused.
    const int target = topRow() + row;
    if (row < 0 || target < 0 || target >= rowsShown())
        vb::raise(6148);
    moveTo(target, m_col, false);
}

void GridBase::setCol(int col)
{
    ensureRows();
    if (col < 0 || col >= columnCount())
        badColumn();
    moveTo(m_row, col, false);
}

vb::Variant GridBase::bookmark() const
{
    ensureRows();
    // Covers both the new-row line and a grid without rows.
    if (m_row < 0 || m_row >= sourceRowCount())
        return vb::Variant::Null();
    return sourceBookmark(m_row);
}

void GridBase::setBookmark(const vb::Variant& bookmark)
{
    ensureRows();
    const int r = sourceRowOf(bookmark);
    if (r < 0)
        vb::raise(6148);
    moveTo(r, m_col, false);
}

vb::Variant GridBase::rowBookmark(int row) const
{
    ensureRows();
    const int r = topRow() + row;
    if (row < 0 || r >= sourceRowCount())
        return vb::Variant::Null();
    return sourceBookmark(r);
}

int GridBase::topRow() const
{
    const_cast<GridBase*>(this)->fitView();
    if (rowsShown() == 0)
        return 0;
    // The header answers -1 when no row lies at its top edge, which is read as row 0.
    const int r = m_view->verticalHeader()->logicalIndexAt(0);
    return r < 0 ? 0 : r;
}

void GridBase::setTopRow(int row)
{
    ensureRows();
    // qMax lets 0 through in an empty grid.
    if (row < 0 || row >= qMax(1, rowsShown()))
        vb::raise(6148);
    // A scroll bar cuts a value to its present range, so the view gets its size and layout before
    // the value is set.
    fitView();
    m_view->settle();
    m_view->verticalScrollBar()->setValue(row);
}

int GridBase::leftCol() const
{
    const QHeaderView* h = m_view->horizontalHeader();
    const int offset = h->offset();
    if (offset <= 0)
        return 0;
    int left = 0;
    // Each shown column that starts left of the scroll offset pushes the answer past it. With
    // 81-pixel columns, offset 81 gives 1, and so does offset 50, where column 0 is partly cut
    // off.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c)->m_visible && h->sectionPosition(c) < offset)
            left = c + 1;
    }
    return qMin(left, qMax(0, columnCount() - 1));
}

void GridBase::setLeftCol(int col)
{
    if (col < 0 || col >= columnCount())
        badColumn();
    // The bar's value counts shown columns: going to column 3 with column 1 hidden sets it to 2.
    int shownBefore = 0;
    for (int c = 0; c < col; ++c) {
        if (m_columns.at(c)->m_visible)
            ++shownBefore;
    }
    fitView();
    m_view->settle();
    m_view->horizontalScrollBar()->setValue(shownBefore);
}

int GridBase::visibleRows() const
{
    const_cast<GridBase*>(this)->fitView();
    const int h = m_view->viewport()->height();
    const int step = m_view->verticalHeader()->defaultSectionSize();
    // Counts the whole rows that fit, whether or not that many exist: 100 pixels at 19 a row give
    // 5.
    return step > 0 ? qMax(0, h / step) : 0;
}

int GridBase::visibleCols() const
{
    const QHeaderView* h = m_view->horizontalHeader();
    const int width = m_view->viewport()->width();
    int n = 0;
    for (int c = leftCol(); c < m_columns.size(); ++c) {
        if (!m_columns.at(c)->m_visible)
            continue;
        // A column counts once its left edge is inside the viewport, so one cut off at the right
        // is included, unlike a partial row in visibleRows.
        if (h->sectionViewportPosition(c) >= width)
            break;
        ++n;
    }
    return n;
}

int GridBase::approxCount() const
{
    ensureRows();
    return sourceRowCount();
}

void GridBase::Scroll(int cols, int rows)
{
    fitView();
    m_view->settle();
    QScrollBar* hb = m_view->horizontalScrollBar();
    QScrollBar* vb = m_view->verticalScrollBar();
    // The bars stop at their ends, so scrolling too far raises no error.
    hb->setValue(hb->value() + cols);
    vb->setValue(vb->value() + rows);
}

bool GridBase::cellEditable(int row, int col) const
{
    if (col < 0 || col >= m_columns.size() || m_columns.at(col)->m_locked || !sourceCanEdit())
        return false;
    // The new-row line can be edited even when m_allowUpdate is off; that flag governs existing
    // rows.
    return isNewRow(row) ? newRowShown() : m_allowUpdate;
}

QString GridBase::displayText(int col, const vb::Variant& value) const
{
    if (value.isBlank())
        return QString();
    const QString& f = m_columns.at(col)->m_numberFormat;
    // A value the column's format cannot take is shown unformatted instead of raising an error
    // while the cell is displayed.
    try {
        return f.isEmpty() ? value.toString() : vb::Format(value, f);
    } catch (const vb::Error&) {
        return value.toStringOr();
    }
}

QString GridBase::cellTextOf(int row, int col) const
{
    // Pending text is shown as typed, without the number format. It is tested before the row range
    // because the new-row line has pending text but no source value.
    if (row == m_pendingRow && m_pending.contains(col))
        return m_pending.value(col);
    if (row < 0 || row >= sourceRowCount())
        return QString();
    return displayText(col, sourceValue(row, col));
}

// Gives the value without the column's number format, so that commitCell compares like with like
// and does not mistake formatting for an edit.
QString GridBase::editTextOf(int row, int col) const
{
    if (row == m_pendingRow && m_pending.contains(col))
        return m_pending.value(col);
    if (row < 0 || row >= sourceRowCount())
        return QString();
    const vb::Variant v = sourceValue(row, col);
    try {
        return v.toStringOr();
    } catch (const vb::Error&) {
        return QString();
    }
}

vb::Variant GridBase::valueOf(int row, int col) const
{
    // A pending edit comes back as a string Variant, whatever type the source holds.
    if (row == m_pendingRow && m_pending.contains(col))
        return vb::Variant(m_pending.value(col));
    if (row < 0 || row >= sourceRowCount())
        return vb::Variant::Null();
    return sourceValue(row, col);
}

QString GridBase::text() const
{
    ensureRows();
    // During BeforeColUpdate the text being stored comes first, then that of an open editor, then
    // the pending or stored text.
    if (atCommitCell())
        return m_commitText;
    if (QLineEdit* e = editorAtCurrent())
        return e->text();
    if (m_columns.isEmpty() || rowsShown() == 0)
        return QString();
    return cellTextOf(m_row, m_col);
}

void GridBase::setText(const QString& text)
{
    ensureRows();
    // Inside BeforeColUpdate this rewrites what commitCell is about to store. With an editor open
    // only its text changes, and nothing is pending until the edit ends. Otherwise the text
    // becomes pending at once, without the column events.
    if (atCommitCell()) {
        m_commitText = text;
        return;
    }
    if (QLineEdit* e = editorAtCurrent()) {
        e->setText(text);
        return;
    }
    if (m_columns.isEmpty())
        badColumn();
    setPending(m_row, m_col, text);
}

QLineEdit* GridBase::editorAtCurrent() const
{
    QLineEdit* e = m_view->editor();
    if (!e)
        return nullptr;
    const QModelIndex i = m_view->editorIndex();
    // The editor may stand on another cell than m_row and m_col, and its text must not pass for
    // the current cell's.
    return i.row() == m_row && i.column() == m_col ? e : nullptr;
}

bool GridBase::editActive() const
{
    return m_view->editor() != nullptr;
}

void GridBase::setEditActive(bool on)
{
    if (on) {
        if (!m_view->editor())
            m_view->openEditor();
        return;
    }
    finishCellEdit(true);
}

bool GridBase::dataChanged() const
{
    // Text typed in an open editor does not count until commitCell has made it pending.
    return m_pendingRow >= 0 && m_pendingRow == m_row;
}

void GridBase::setPending(int row, int col, const QString& text)
{
    if (row < 0 || row >= rowsShown() || col < 0 || col >= columnCount())
        vb::raise(6148);
    // There is room for one pending row, so another row's edit is written first. If that write
    // throws, the new text is not stored.
    if (m_pendingRow >= 0 && m_pendingRow != row)
        commitRow();
    if (m_pending.isEmpty())
        m_pendingRead.clear();
    // Read at the first edit of a column and left alone by later ones, so it stays the value from
    // before the editing began.
    if (!m_pending.contains(col) && row < sourceRowCount())
        m_pendingRead.insert(col, sourceValue(row, col));
    m_pendingRow = row;
    m_pending.insert(col, text);
    m_model->rowChanged(row);
}

std::optional<vb::Variant> GridBase::pendingReadValue(int col) const
{
    if (m_pending.isEmpty() || !m_pendingRead.contains(col))
        return std::nullopt;
    return m_pendingRead.value(col);
}

void GridBase::clearPending()
{
    // The row is remembered so that it can be repainted with the source's values once the edit is
    // gone.
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    if (row >= 0)
        m_model->rowChanged(row);
}

bool GridBase::commitCell(int row, int col, const QString& text)
{
    // Unchanged text counts as stored: no events fire and no edit becomes pending, so leaving an
    // untouched cell does not cause a write.
    if (text == editTextOf(row, col))
        return true;
    const vb::Variant oldValue = valueOf(row, col);
    int cancel = 0;
    // While this is set, text and setText work on m_commitText at this cell, and finishCellEdit
    // and settlePending return at once, so a handler cannot start a second commit. It must be
    // cleared on a throw too.
    m_inCellCommit = true;
    m_commitRow = row;
    m_commitCol = col;
    m_commitText = text;
    try {
        BeforeColUpdate(col, oldValue, cancel);
    } catch (...) {
        m_inCellCommit = false;
        throw;
    }
    m_inCellCommit = false;
    if (cancel)
        return false;
    // Takes m_commitText, not text, because the handler may have rewritten it.
    setPending(row, col, m_commitText);
    AfterColUpdate(col);
    return true;
}

void GridBase::commitRow()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    // Asked before the write, which raises the row count: with 5 rows, row 5 is new now but an
    // ordinary row afterwards.
    const bool added = isNewRow(row);
    // A copy, because the source may report a reset during the write, and that clears m_pending.
    const QMap<int, QString> edits = m_pending;
    bool written = false;
    m_writing = true;
    try {
        // An exception leaves the edit pending, so it can be corrected and tried again; a plain
        // false drops it.
        written = sourceWrite(row, edits);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    if (!written) {
        clearPending();
        return;
    }
    // A new row was appended by the source; the grid stands on it now.
    m_pendingRow = -1;
    m_pending.clear();
    m_model->rowChanged(row);
    if (added)
        AfterInsert();
}

void GridBase::writeFailed()
{
    handleUncaughtError();
}

void GridBase::Update()
{
    if (!finishCellEdit(true))
        return;
    commitRow();
}

bool GridBase::finishCellEdit(bool keepOnRefusal)
{
    QLineEdit* e = m_view->editor();
    // Inside BeforeColUpdate the outer call still owns the editor and will finish it, so there is
    // nothing to do here.
    if (!e || m_inCellCommit)
        return true;
    const QModelIndex i = m_view->editorIndex();
    bool stored = false;
    try {
        stored = commitCell(i.row(), i.column(), e->text());
    } catch (...) {
        if (!keepOnRefusal)
            m_view->closeEditorNow();
        throw;
    }
    if (stored) {
        m_view->closeEditorNow();
        return true;
    }
    if (keepOnRefusal) {
        // The editor is fetched again because a handler may have closed it during the commit.
        if (QLineEdit* still = m_view->editor()) {
            still->setText(editTextOf(i.row(), i.column()));
            still->selectAll();
            still->setFocus(Qt::OtherFocusReason);
        }
    } else {
        m_view->closeEditorNow();
    }
    return false;
}

void GridBase::Refresh()
{
    m_view->closeEditorNow();
    clearPending();
    m_model->allChanged();
    m_view->viewport()->update();
}

bool GridBase::moveTo(int row, int col, bool fromUser)
{
    if (row == m_row && col == m_col)
        return true;
    // A refused cell stops a user's move and keeps the editor open. A move from code goes on, with
    // the editor closed and its text dropped.
    if (!m_inCellCommit && !finishCellEdit(fromUser) && fromUser)
        return false;
    // Taken before the write and the move, while m_row still names the row being left.
    const vb::Variant lastRow = bookmark();
    const int lastCol = m_col;
    const bool rowChanges = row != m_row;
    const bool toNewRow = isNewRow(row);
    if (rowChanges && hasPending()) {
        if (fromUser) {
            try {
                // After a failed write the user stays on the row with the edit still pending; in a
                // move from code the error goes to the caller.
                commitRow();
            } catch (...) {
                writeFailed();
                return false;
            }
        } else {
            commitRow();
        }
        if (toNewRow)
            row = sourceRowCount();   // a new row written moves the new-row line down
    }
    const int before = m_row;
    // Bounded again because the write and its events may have changed the number of rows.
    m_row = qBound(0, row, qMax(0, rowsShown() - 1));
    m_col = qBound(0, col, qMax(0, columnCount() - 1));
    syncView();
    m_model->rowChanged(before);
    m_model->rowChanged(m_row);
    // The source moves before RowColChange fires, so a handler finds it on the new row already. A
    // move between columns skips this but still fires the event.
    if (rowChanges)
        sourceCurrentChanged(m_row);
    RowColChange(lastRow, lastCol);
    return true;
}

void GridBase::followSource(int row)
{
    if (row < 0 || row >= rowsShown() || row == m_row)
        return;
    const vb::Variant lastRow = bookmark();
    const int lastCol = m_col;
    try {
        // The source has already moved, so neither a refused cell nor a failed write can hold the
        // grid back: errors are reported, the edit is dropped and the grid follows.
        // sourceCurrentChanged is not called, as it would move the source again.
        finishCellEdit(false);
    } catch (...) {
        handleUncaughtError();
    }
    if (hasPending()) {
        const bool toNewRow = isNewRow(row);
        try {
            commitRow();
        } catch (...) {
            writeFailed();
            clearPending();
        }
        if (toNewRow)
            row = sourceRowCount();
    }
    const int before = m_row;
    m_row = qBound(0, row, qMax(0, rowsShown() - 1));
    syncView();
    m_model->rowChanged(before);
    m_model->rowChanged(m_row);
    RowColChange(lastRow, lastCol);
}

void GridBase::settlePending(bool write)
{
    // During the grid's own write the source's edit is part of that write, and settling here would
    // start it a second time.
    if (m_writing || m_inCellCommit)
        return;
    if (!write) {
        m_view->closeEditorNow();
        clearPending();
        return;
    }
    try {
        finishCellEdit(false);
    } catch (...) {
        handleUncaughtError();
    }
    if (hasPending()) {
        try {
            commitRow();
        } catch (...) {
            writeFailed();
            clearPending();
        }
    }
}

void GridBase::syncView()
{
    if (!m_view || rowsShown() == 0 || columnCount() == 0)
        return;
    const QModelIndex i = m_model->index(qBound(0, m_row, rowsShown() - 1), qBound(0, m_col, columnCount() - 1));
    m_syncing = true;
    // NoUpdate moves the current index without selecting anything.
    if (m_view->currentIndex() != i)
        m_view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    fitView();
    m_view->settle();
    m_view->scrollTo(i);
    m_syncing = false;
}

// ---- changes from the source ----

void GridBase::beginSourceReset()
{
    m_view->closeEditorNow();
    // Cleared directly, without the repaint clearPending asks for, since the reset that follows
    // renews the view.
    m_pendingRow = -1;
    m_pending.clear();
    m_model->beginReset();
}

void GridBase::endSourceReset()
{
    m_model->endReset();
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    // A grid on row 8 that comes back with 4 rows and no new-row line stands on row 3. No event
    // tells of the change.
    m_row = qBound(0, m_row, qMax(0, rowsShown() - 1));
    syncView();
}

void GridBase::sourceValuesChanged()
{
    m_view->closeEditorNow();
    m_pendingRow = -1;
    m_pending.clear();
    // Reports new values but no new count, so it fits only when the number of rows is unchanged.
    m_model->allChanged();
}

void GridBase::beginSourceAppend(int first, int last)
{
    m_model->beginAppend(first, last);
}

void GridBase::endSourceAppend(int first, int last)
{
    m_model->endAppend();
    // Rows go in before the new-row line. A row the grid wrote itself is
    // the row it stands on; otherwise the grid stays where it was.
    if (!m_writing) {
        // With 5 rows and rows 5 and 6 added, a grid on the new-row line moves from 5 to 7 and is
        // on that line again. After its own write it stays on 5, now the written row. A pending
        // row of -1 lies below first and is left alone.
        const int n = last - first + 1;
        if (m_row >= first)
            m_row += n;
        if (m_pendingRow >= first)
            m_pendingRow += n;
    }
    syncView();
}

void GridBase::beginSourceRemove(int row)
{
    if (row < 0 || row >= sourceRowCount())
        return;
    // Must run while the source still has the row: its bookmark is needed to take it out of the
    // selection.
    const vb::Variant bm = sourceBookmark(row);
    for (int i = 0; i < m_selection.m_items.size(); ++i) {
        if (m_selection.m_items.at(i).identical(bm)) {
            m_selection.m_items.removeAt(i);
            break;
        }
    }
    if (row == m_pendingRow) {
        if (m_view->editor())
            m_view->closeEditorNow();
        m_pendingRow = -1;
        m_pending.clear();
    } else if (row < m_pendingRow) {
        // The edit follows its row: pending on row 4, it is on row 3 once row 2 is gone.
        --m_pendingRow;
    }
    m_model->beginRemove(row);
}

void GridBase::endSourceRemove(int row)
{
    m_model->endRemove();
    // A removal above keeps the grid on the same record. If the current row itself went, the next
    // one takes its index, or the bound below picks the last row shown.
    if (row < m_row)
        --m_row;
    m_row = qBound(0, m_row, qMax(0, rowsShown() - 1));
    syncView();
    m_model->rowChanged(m_row);
}

void GridBase::sourceRowChanged(int row)
{
    m_model->rowChanged(row);
}

} // namespace forms
