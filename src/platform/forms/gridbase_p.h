#pragma once
// The grid's own model, cell editor and view, shared by the grid's source
// files.

#include "platform/forms/dispatch.h"
#include "platform/forms/gridbase.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <array>

namespace forms {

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
        GridBase* grid = m_grid;
        QObject::connect(e, &QLineEdit::textEdited, e, [grid] { guarded([grid] { grid->Change(); }); });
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

// The grid's headers. The view asks their size at every change of rows,
// and Qt measures every caption again whenever anything touched the
// header; that was most of the cost of a row added or deleted. The record
// selectors have a fixed width, and the captions' size is kept until a
// caption, the font or the sections change.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As the view's own headers are made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return {maximumWidth(), length()};
        if (!model())
            return QHeaderView::sizeHint();
        QString key = font().key();
        key += QChar(u'\x1f') + QString::number(length());
        const int n = count();
        for (int i = 0; i < n; ++i) {
            key += QChar(u'\x1f');
            if (isSectionHidden(i))
                key += QChar(u'\x1e');
            else
                key += model()->headerData(i, orientation(), Qt::DisplayRole).toString();
        }
        if (key != m_key || !m_size.isValid()) {
            m_key = key;
            m_size = QHeaderView::sizeHint();
        }
        return m_size;
    }

private:
    mutable QString m_key;
    mutable QSize m_size;
};

class GridView : public QTableView {
public:
    GridView(GridBase* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
    {
        setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
        setVerticalHeader(new GridHeader(Qt::Vertical, this));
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
    // Laid out again only when something they depend on changed: a batch
    // run settles the grids after every row it touches.
    void settle()
    {
        if (settledKey() == m_settled)
            return;
        updateGeometries();
        m_settled = settledKey();
    }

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
    std::array<int, 10> settledKey() const
    {
        const QAbstractItemModel* m = model();
        return {m ? m->rowCount() : -1,
                m ? m->columnCount() : -1,
                horizontalHeader()->length(),
                verticalHeader()->length(),
                horizontalHeader()->isVisible() ? 1 : 0,
                verticalHeader()->isVisible() ? 1 : 0,
                viewport()->width(),
                viewport()->height(),
                width(),
                height()};
    }
    std::array<int, 10> m_settled{};

    GridBase* m_grid;
    GridDelegate* m_delegate;
    bool m_keepEditing = false;
};

// ---------------------------------------------------------------------------
// Ctrl+Tab would reach an MDI area's application-wide filter (its move
// between windows) before the grid's own filters: while the grid has the
// focus this filter, installed after that one, hands the key to the grid.

class GridCtrlTab : public QObject {
public:
    explicit GridCtrlTab(GridBase* grid) : QObject(grid), m_grid(grid) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!(ke->modifiers() & Qt::ControlModifier) || (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab))
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!m_grid->m_view || (w != m_grid->m_view && !m_grid->m_view->isAncestorOf(w)))
            return false;
        return m_grid->handleKey(watched, ke);
    }

private:
    GridBase* m_grid;
};

} // namespace forms
