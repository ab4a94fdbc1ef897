#include "platform/forms/gridbase.h"

#include "platform/forms/colors.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

namespace forms {

namespace {

constexpr int selectorPixels = 16;

[[noreturn]] void badColumn()
{
    vb::raise(6149, QStringLiteral("Invalid column number"));
}

int mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The table model: every question goes to the grid, and no error of the
// source crosses into Qt (an unusable source shows empty cells).

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridBase* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->rowsShown();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int r = index.row();
        const int c = index.column();
        try {
            switch (role) {
            case Qt::DisplayRole:
                return m_grid->cellTextOf(r, c);
            case Qt::EditRole:
                return m_grid->editTextOf(r, c);
            case Qt::TextAlignmentRole: {
                int a = m_grid->m_columns.at(c)->alignment();
                if (a == dbgGeneral)
                    a = m_grid->sourceNumeric(c) ? dbgRight : dbgLeft;
                const Qt::Alignment h = a == dbgRight ? Qt::AlignRight : a == dbgCenter ? Qt::AlignHCenter
                                                                                         : Qt::AlignLeft;
                return QVariant::fromValue(h | Qt::AlignVCenter);
            }
            case Qt::BackgroundRole:
                if (selected(r))
                    return m_grid->palette().brush(QPalette::Highlight);
                return {};
            case Qt::ForegroundRole:
                if (selected(r))
                    return m_grid->palette().brush(QPalette::HighlightedText);
                return {};
            default:
                return {};
            }
        } catch (...) {
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (orientation == Qt::Horizontal)
            return section < m_grid->columnCount() ? m_grid->m_columns.at(section)->caption() : QString();
        // The record selectors: the current row, a row being edited and
        // the new-row line.
        if (section == m_grid->m_row)
            return m_grid->m_pendingRow == section ? QStringLiteral("\u270e") : QStringLiteral("\u25b8");
        if (m_grid->isNewRow(section))
            return QStringLiteral("*");
        return QString();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid->cellEditable(index.row(), index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    // While the rows change, the view's own moves of its current index are
    // no moves of the grid's current row.
    void beginReset()
    {
        hold();
        beginResetModel();
    }
    void endReset()
    {
        endResetModel();
        release();
    }
    void beginAppend(int first, int last)
    {
        hold();
        beginInsertRows({}, first, last);
    }
    void endAppend()
    {
        endInsertRows();
        release();
    }
    void beginRemove(int row)
    {
        hold();
        beginRemoveRows({}, row, row);
    }
    void endRemove()
    {
        endRemoveRows();
        release();
    }
    void rowChanged(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        if (columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    void allChanged()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
    void captionsChanged()
    {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    void hold()
    {
        m_wasSyncing = m_grid->m_syncing;
        m_grid->m_syncing = true;
    }
    void release() { m_grid->m_syncing = m_wasSyncing; }

    bool selected(int row) const
    {
        if (m_grid->m_selection.Count() == 0 || m_grid->isNewRow(row))
            return false;
        return m_grid->m_selection.contains(m_grid->sourceBookmark(row));
    }

    GridBase* m_grid;
    bool m_wasSyncing = false;
};

// ---------------------------------------------------------------------------
// The cell editor: a line edit that takes the cell's text once (later model
// changes do not overwrite what is being typed); the grid does the storing.

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridBase* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setObjectName(QStringLiteral("gridEditor"));
        const QVariant a = index.data(Qt::TextAlignmentRole);
        if (a.isValid())
            e->setAlignment(a.value<Qt::Alignment>());
        m_editor = e;
        m_index = index;
        m_grid->hookWidget(e);
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor->property("kolvek_filled").toBool())
            return;
        editor->setProperty("kolvek_filled", true);
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    QLineEdit* editor() const { return m_editor; }
    QModelIndex editorIndex() const { return m_index; }

private:
    GridBase* m_grid;
    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_index;
};

// ---------------------------------------------------------------------------
// The view: moves of the current cell and the editor's commits go through
// the grid, which may refuse them.

class GridView : public QTableView {
public:
    GridView(GridBase* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
    {
        m_delegate = new GridDelegate(grid, this);
        setItemDelegate(m_delegate);
    }

    QLineEdit* editor() const { return m_delegate->editor(); }
    QModelIndex editorIndex() const { return m_delegate->editorIndex(); }

    // Closes the editor without storing (the edit was stored or dropped).
    void closeEditorNow()
    {
        if (QLineEdit* e = editor()) {
            m_keepEditing = false;
            const bool hadFocus = e->hasFocus();
            QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
            if (hadFocus)
                setFocus(Qt::OtherFocusReason);
        }
    }

    bool openEditor()
    {
        const QModelIndex i = currentIndex();
        if (!i.isValid())
            return false;
        return edit(i, AllEditTriggers, nullptr);
    }

    void bumpSelectors() { viewport()->update(); verticalHeader()->viewport()->update(); }
    // Scroll ranges as the present sizes give them (Qt updates them late).
    void settle() { updateGeometries(); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        const bool opened = QTableView::edit(index, trigger, event);
        // The grid sees the editor's keys before the delegate does, so
        // that Enter, Esc and Tab reach KeyDown.
        if (QLineEdit* e = editor()) {
            e->removeEventFilter(m_grid);
            e->installEventFilter(m_grid);
        }
        return opened;
    }

    void commitData(QWidget* editor) override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || e != this->editor() || m_grid->m_inCellCommit)
            return;
        const QModelIndex i = editorIndex();
        if (!i.isValid())
            return;
        bool ok = false;
        guarded([&] { ok = m_grid->commitCell(i.row(), i.column(), e->text()); });
        if (!ok) {
            m_keepEditing = true;
            e->setText(m_grid->editTextOf(i.row(), i.column()));
            e->selectAll();
        }
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (m_grid->m_inCellCommit)
            return;
        if (m_keepEditing) {
            m_keepEditing = false;
            QWidget* f = QApplication::focusWidget();
            if (!f || f == editor || m_grid->isAncestorOf(f)) {
                editor->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The focus went elsewhere: the cell keeps its stored value.
        }
        const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
        if (tab)
            m_grid->focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (m_grid->m_syncing || !current.isValid()) {
            QTableView::currentChanged(current, previous);
            return;
        }
        bool ok = false;
        guarded([&] { ok = m_grid->moveTo(current.row(), current.column(), true); });
        if (!ok) {
            m_grid->syncView();
            return;
        }
        QTableView::currentChanged(current, previous);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        m_grid->m_inViewKey = true;
        QTableView::keyPressEvent(event);
        m_grid->m_inViewKey = false;
    }

private:
    GridBase* m_grid;
    GridDelegate* m_delegate;
    bool m_keepEditing = false;
};

// ---------------------------------------------------------------------------
// Columns

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_grid->m_model)
        m_grid->m_model->captionsChanged();
}

void GridColumn::setWidth(double twips)
{
    if (twips < 0)
        vb::raise(380);
    m_width = twips;
    m_grid->applyColumn(m_index);
}

void GridColumn::setVisible(bool on)
{
    m_visible = on;
    m_grid->applyColumn(m_index);
}

void GridColumn::setAlignment(int alignment)
{
    if (alignment < dbgLeft || alignment > dbgGeneral)
        vb::raise(380);
    m_alignment = alignment;
    m_grid->m_model->allChanged();
}

void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    m_grid->m_model->allChanged();
}

void GridColumn::setDataField(const QString& field)
{
    m_dataField = field;
    m_grid->dataFieldChanged(m_index);
    m_grid->m_model->allChanged();
}

QString GridColumn::text() const
{
    m_grid->ensureRows();
    if (m_grid->atCommitCell() && m_index == m_grid->m_col)
        return m_grid->m_commitText;
    if (m_grid->rowsShown() == 0)
        return QString();
    return m_grid->cellTextOf(m_grid->m_row, m_index);
}

void GridColumn::setText(const QString& text)
{
    m_grid->ensureRows();
    if (m_grid->atCommitCell() && m_index == m_grid->m_col) {
        m_grid->m_commitText = text;
        return;
    }
    m_grid->setPending(m_grid->m_row, m_index, text);
}

vb::Variant GridColumn::value() const
{
    m_grid->ensureRows();
    if (m_grid->atCommitCell() && m_index == m_grid->m_col)
        return vb::Variant(m_grid->m_commitText);
    if (m_grid->rowsShown() == 0)
        return vb::Variant::Null();
    return m_grid->valueOf(m_grid->m_row, m_index);
}

void GridColumn::setValue(const vb::Variant& value)
{
    setText(value.isBlank() ? QString() : value.toString());
}

QString GridColumn::cellText(const vb::Variant& bookmark) const
{
    m_grid->ensureRows();
    const int r = m_grid->sourceRowOf(bookmark);
    if (r < 0)
        vb::raise(6148);
    return m_grid->cellTextOf(r, m_index);
}

vb::Variant GridColumn::cellValue(const vb::Variant& bookmark) const
{
    m_grid->ensureRows();
    const int r = m_grid->sourceRowOf(bookmark);
    if (r < 0)
        vb::raise(6148);
    return m_grid->valueOf(r, m_index);
}

// ---------------------------------------------------------------------------
// Selected rows

vb::Variant SelBookmarks::Item(int index) const
{
    if (index < 0 || index >= m_items.size())
        vb::raise(9);
    return m_items.at(index);
}

void SelBookmarks::Add(const vb::Variant& bookmark)
{
    if (!contains(bookmark))
        m_items.append(bookmark);
    m_grid->selectionChanged();
}

void SelBookmarks::Remove(int index)
{
    if (index < 0 || index >= m_items.size())
        vb::raise(9);
    m_items.removeAt(index);
    m_grid->selectionChanged();
}

bool SelBookmarks::contains(const vb::Variant& bookmark) const
{
    for (const vb::Variant& v : m_items) {
        if (v.identical(bookmark))
            return true;
    }
    return false;
}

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
    m_view->setModel(m_model);
    m_view->setFrameShape(QFrame::Box);
    m_view->setLineWidth(1);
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
    h->setMinimumSectionSize(1);
    fitView();
    setFocusProxy(m_view);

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

GridBase::~GridBase()
{
    sourceGone();
    delete m_view;
    m_view = nullptr;
    qDeleteAll(m_columns);
    m_columns.clear();
}

void GridBase::sourceGone()
{
    if (!m_view)
        return;
    m_ready = false;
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
    if (index < 0 || index > m_columns.size())
        badColumn();
    m_model->beginReset();
    auto* c = new GridColumn(this, index);
    m_columns.insert(index, c);
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns.at(i)->m_index = i;
    m_model->endReset();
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
    m_model->endReset();
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    m_col = qBound(0, m_col, qMax(0, columnCount() - 1));
    syncView();
}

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
    if (!c.m_visible || newSize == 0)
        return;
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
    m_model->beginReset();
    m_ready = true;
    m_model->endReset();
}

int GridBase::rowsShown() const
{
    if (!m_ready)
        return 0;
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
    const int rows = sourceRowCount();
    if (!on && m_pendingRow == rows)
        clearPending();
    if (sourceCanAdd()) {
        if (on)
            m_model->beginAppend(rows, rows);
        else
            m_model->beginRemove(rows);
    }
    m_allowAddNew = on;
    if (sourceCanAdd()) {
        if (on)
            m_model->endAppend();
        else
            m_model->endRemove();
    }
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
    return !m_view->horizontalHeader()->isHidden();
}

void GridBase::setColumnHeaders(bool on)
{
    m_view->horizontalHeader()->setVisible(on);
}

int GridBase::leftMargin() const
{
    int px = m_view->frameWidth();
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
    return m_row - topRow();
}

void GridBase::setRow(int row)
{
    ensureRows();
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
    const int r = m_view->verticalHeader()->logicalIndexAt(0);
    return r < 0 ? 0 : r;
}

void GridBase::setTopRow(int row)
{
    ensureRows();
    if (row < 0 || row >= qMax(1, rowsShown()))
        vb::raise(6148);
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
    hb->setValue(hb->value() + cols);
    vb->setValue(vb->value() + rows);
}

bool GridBase::cellEditable(int row, int col) const
{
    if (col < 0 || col >= m_columns.size() || m_columns.at(col)->m_locked || !sourceCanEdit())
        return false;
    return isNewRow(row) ? newRowShown() : m_allowUpdate;
}

QString GridBase::displayText(int col, const vb::Variant& value) const
{
    if (value.isBlank())
        return QString();
    const QString& f = m_columns.at(col)->m_numberFormat;
    try {
        return f.isEmpty() ? value.toString() : vb::Format(value, f);
    } catch (const vb::Error&) {
        return value.toStringOr();
    }
}

QString GridBase::cellTextOf(int row, int col) const
{
    if (row == m_pendingRow && m_pending.contains(col))
        return m_pending.value(col);
    if (row < 0 || row >= sourceRowCount())
        return QString();
    return displayText(col, sourceValue(row, col));
}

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
    if (row == m_pendingRow && m_pending.contains(col))
        return vb::Variant(m_pending.value(col));
    if (row < 0 || row >= sourceRowCount())
        return vb::Variant::Null();
    return sourceValue(row, col);
}

QString GridBase::text() const
{
    ensureRows();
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
    return m_pendingRow >= 0 && m_pendingRow == m_row;
}

void GridBase::setPending(int row, int col, const QString& text)
{
    if (row < 0 || row >= rowsShown() || col < 0 || col >= columnCount())
        vb::raise(6148);
    if (m_pendingRow >= 0 && m_pendingRow != row)
        commitRow();
    m_pendingRow = row;
    m_pending.insert(col, text);
    m_model->rowChanged(row);
}

void GridBase::clearPending()
{
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    if (row >= 0)
        m_model->rowChanged(row);
}

bool GridBase::commitCell(int row, int col, const QString& text)
{
    if (text == editTextOf(row, col))
        return true;
    const vb::Variant oldValue = valueOf(row, col);
    int cancel = 0;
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
    setPending(row, col, m_commitText);
    AfterColUpdate(col);
    return true;
}

void GridBase::commitRow()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    const bool added = isNewRow(row);
    const QMap<int, QString> edits = m_pending;
    bool written = false;
    m_writing = true;
    try {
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

void GridBase::Update()
{
    if (!finishCellEdit(true))
        return;
    commitRow();
}

bool GridBase::finishCellEdit(bool keepOnRefusal)
{
    QLineEdit* e = m_view->editor();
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
    if (!m_inCellCommit && !finishCellEdit(fromUser) && fromUser)
        return false;
    const vb::Variant lastRow = bookmark();
    const int lastCol = m_col;
    const bool rowChanges = row != m_row;
    const bool toNewRow = isNewRow(row);
    if (rowChanges && hasPending()) {
        if (fromUser) {
            try {
                commitRow();
            } catch (...) {
                handleUncaughtError();
                return false;
            }
        } else {
            commitRow();
        }
        if (toNewRow)
            row = sourceRowCount();   // a new row written moves the new-row line down
    }
    const int before = m_row;
    m_row = qBound(0, row, qMax(0, rowsShown() - 1));
    m_col = qBound(0, col, qMax(0, columnCount() - 1));
    syncView();
    m_model->rowChanged(before);
    m_model->rowChanged(m_row);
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
        finishCellEdit(false);
    } catch (...) {
        handleUncaughtError();
    }
    if (hasPending()) {
        const bool toNewRow = isNewRow(row);
        try {
            commitRow();
        } catch (...) {
            handleUncaughtError();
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
            handleUncaughtError();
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
    m_pendingRow = -1;
    m_pending.clear();
    m_model->beginReset();
}

void GridBase::endSourceReset()
{
    m_model->endReset();
    for (int i = 0; i < m_columns.size(); ++i)
        applyColumn(i);
    m_row = qBound(0, m_row, qMax(0, rowsShown() - 1));
    syncView();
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
        --m_pendingRow;
    }
    m_model->beginRemove(row);
}

void GridBase::endSourceRemove(int row)
{
    m_model->endRemove();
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

// ---- selection and deleting ----

void GridBase::selectionChanged()
{
    m_view->bumpSelectors();
}

void GridBase::selectorClicked(int row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= sourceRowCount()) {
        if (row >= 0 && row < rowsShown())
            moveTo(row, m_col, true);
        return;
    }
    if (!moveTo(row, m_col, true))
        return;
    int cancel = 0;
    SelChange(cancel);
    if (cancel)
        return;
    const vb::Variant bm = sourceBookmark(row);
    if (modifiers & Qt::ControlModifier) {
        bool removed = false;
        for (int i = 0; i < m_selection.m_items.size(); ++i) {
            if (m_selection.m_items.at(i).identical(bm)) {
                m_selection.m_items.removeAt(i);
                removed = true;
                break;
            }
        }
        if (!removed)
            m_selection.m_items.append(bm);
    } else {
        m_selection.m_items = {bm};
    }
    selectionChanged();
}

void GridBase::deleteSelected()
{
    if (!m_allowDelete || !sourceCanEdit() || m_selection.Count() == 0)
        return;
    int cancel = 0;
    BeforeDelete(cancel);
    if (cancel)
        return;
    const QList<vb::Variant> rows = m_selection.m_items;
    m_selection.m_items.clear();
    if (hasPending())
        clearPending();
    for (const vb::Variant& bm : rows) {
        if (sourceRowOf(bm) >= 0)
            sourceDelete(bm);
    }
    selectionChanged();
    if (rowsShown() > 0)
        sourceCurrentChanged(m_row);
    AfterDelete();
}

// ---- focus, keys and mouse ----

void GridBase::hookWidget(QWidget* w)
{
    w->installEventFilter(this);
}

void GridBase::focusEntered()
{
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    guarded([this] { GotFocus(); });
}

void GridBase::focusLeft()
{
    if (!m_hasFocus)
        return;
    m_hasFocus = false;
    guarded([this] { finishCellEdit(false); });
    if (hasPending())
        guarded([this] { commitRow(); });
    guarded([this] { LostFocus(); });
}

bool GridBase::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (w == m_view)
            guarded([this] { prepareRows(); });
        return false;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusEntered();
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == this || isAncestorOf(now)))
            return false;
        focusLeft();
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = mapFromGlobal(me->globalPosition().toPoint());
        const double x = p.x() * TwipsPerPixel;
        const double y = p.y() * TwipsPerPixel;
        const int shift = shiftStateOf(me->modifiers());
        const int button = mouseButtonOf(me->button());
        if (w == m_view->verticalHeader()->viewport()) {
            if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
                const int r = m_view->verticalHeader()->logicalIndexAt(me->position().toPoint());
                guarded([&] { MouseDown(button, shift, x, y); });
                guarded([&] { selectorClicked(r, me->modifiers()); });
            }
            return event->type() != QEvent::MouseButtonDblClick;
        }
        if (w != m_view->viewport())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            guarded([&] { MouseDown(button, shift, x, y); });
            const QModelIndex i = m_view->indexAt(me->position().toPoint());
            m_pressOnCurrent = i.isValid() && i == m_view->currentIndex() && !m_view->editor();
            if (me->button() == Qt::LeftButton && m_selection.Count() > 0 && i.isValid()) {
                int cancel = 0;
                guarded([&] { SelChange(cancel); });
                if (!cancel) {
                    m_selection.m_items.clear();
                    selectionChanged();
                }
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            guarded([&] { MouseUp(button, shift, x, y); });
            const QModelIndex i = m_view->indexAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton) {
                guarded([&] { Click(); });
                if (m_pressOnCurrent && i.isValid() && i == m_view->currentIndex() && !m_view->editor())
                    m_view->openEditor();
            }
            m_pressOnCurrent = false;
        } else if (me->button() == Qt::LeftButton) {
            guarded([&] { DblClick(); });
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool GridBase::handleKey(QObject* watched, QKeyEvent* ke)
{
    auto* w = static_cast<QWidget*>(watched);
    if (m_replacingKey)
        return false;
    QLineEdit* editor = m_view->editor();
    // Keys sent to the grid while a cell editor opened meanwhile (queued
    // key sending) belong to the editor, where the focus is.
    if (editor && w != editor && (w == m_view || w == m_view->viewport()) && keyTarget() == editor) {
        QKeyEvent again(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
        QCoreApplication::sendEvent(editor, &again);
        return true;
    }
    if (w != keyTarget())
        return false;
    const bool inEditor = editor && w == editor;
    // A key the view hands on to the editor it just opened was seen at the
    // view already.
    if (inEditor && m_inViewKey)
        return false;
    int code = keyCodeOf(ke);
    const int shift = shiftStateOf(ke->modifiers());
    if (ke->type() == QEvent::KeyRelease) {
        if (code) {
            guarded([&] { KeyUp(code, shift); });
            if (code == 0)
                return true;
        }
        return false;
    }
    if (code) {
        guarded([&] { KeyDown(code, shift); });
        if (code == 0)
            return true;
    }
    editor = m_view->editor();
    const bool editing = editor && w == editor;
    switch (code) {
    case vbKeyUp:
    case vbKeyDown:
    case vbKeyPageUp:
    case vbKeyPageDown:
        if (editing && (shift & (vbCtrlMask | vbAltMask)) == 0) {
            const int page = qMax(1, visibleRows() - 1);
            const int step = code == vbKeyUp ? -1 : code == vbKeyDown ? 1 : code == vbKeyPageUp ? -page : page;
            const int target = qBound(0, m_row + step, qMax(0, rowsShown() - 1));
            if (target != m_row)
                guarded([&] { moveTo(target, m_col, true); });
            return true;
        }
        break;
    case vbKeyReturn:
        // The cell is stored before the key returns (the delegate would
        // store it later), so that a key sent with waiting sees it stored.
        if (editing && shift == 0) {
            int ascii = 13;
            guarded([&] { KeyPress(ascii); });
            if (ascii != 0)
                guarded([&] { finishCellEdit(true); });
            return true;
        }
        break;
    case vbKeyBack:
        // Backspace on a cell starts editing it, as a typed character does.
        if (!editing && !editor && cellEditable(m_row, m_col) && m_view->openEditor()) {
            if (QLineEdit* e = m_view->editor()) {
                QKeyEvent again(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
                m_replacingKey = true;
                QCoreApplication::sendEvent(e, &again);
                m_replacingKey = false;
            }
            return true;
        }
        break;
    case vbKeyDelete:
        if (!editing && shift == 0 && m_selection.Count() > 0) {
            guarded([&] { deleteSelected(); });
            return true;
        }
        break;
    case vbKeyEscape:
        if (!editing && hasPending()) {
            clearPending();
            return true;
        }
        break;
    default:
        break;
    }
    const int original = keyAsciiOf(ke);
    if (!original)
        return false;
    int ascii = original;
    guarded([&] { KeyPress(ascii); });
    if (ascii == 0)
        return true;
    if (ascii != original) {
        const QChar ch = ascii < 256 ? vb::ansiChar(ascii) : QChar(ascii);
        QKeyEvent replacement(QEvent::KeyPress, ch.toUpper().unicode(), ke->modifiers(), QString(ch));
        m_replacingKey = true;
        QCoreApplication::sendEvent(watched, &replacement);
        m_replacingKey = false;
        return true;
    }
    return false;
}

} // namespace forms
