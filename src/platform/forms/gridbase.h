#pragma once
// What the bound and the unbound data grids share.
//
// Columns have a caption, a width in twips, visibility, alignment, locking,
// a number format and a data field. The current cell is Row and Col, Row
// counted from the first row shown as it was; past the last row stands the
// new-row line when rows may be added. Editing a cell runs BeforeColUpdate
// (Cancel keeps the cell editing, its text back at the stored value) and
// AfterColUpdate; the edited row is written when the grid leaves the row,
// loses the focus or is told to (Update), and Refresh drops an edit not yet
// written. The Delete key deletes the selected rows (SelBookmarks), asking
// BeforeDelete once for them all, then AfterDelete; a row the source
// refuses to delete is told as a refused write, and it and the rows after
// it stay, selected. Key, mouse and focus events are the
// control's own; GotFocus and LostFocus fire when the focus enters or
// leaves the whole grid, not when it moves into a cell's editor. Ctrl+Tab
// and Ctrl+Shift+Tab leave the grid (the cell edit stored), also in an MDI
// child window, so that a program may keep Tab for moving between cells.

#include "platform/forms/control.h"
#include "platform/runtime/variant.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QLineEdit;

namespace forms {

class GridBase;
class GridCtrlTab;
class GridDelegate;
class GridModel;
class GridView;

// Alignment of a column: the data kind decides with dbgGeneral (numbers
// right, everything else left).
enum GridAlignment { dbgLeft = 0, dbgRight = 1, dbgCenter = 2, dbgGeneral = 3 };

class GridColumn {
public:
    int ColIndex() const { return m_index; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // Twips; a width set from code is kept as given, a width the user drags
    // is the pixels in twips.
    double width() const { return m_width; }
    void setWidth(double twips);
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool locked() const { return m_locked; }
    void setLocked(bool on) { m_locked = on; }
    // A vb::Format pattern or a named format ("General Number").
    QString numberFormat() const { return m_numberFormat; }
    void setNumberFormat(const QString& format);
    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field);

    // The cell of the current row: Text as shown, Value as stored (an edit
    // not yet written counts). Setting either edits the current row.
    QString text() const;
    void setText(const QString& text);
    vb::Variant value() const;
    void setValue(const vb::Variant& value);
    // The cell of any row, by its bookmark.
    QString cellText(const vb::Variant& bookmark) const;
    vb::Variant cellValue(const vb::Variant& bookmark) const;

private:
    friend class GridBase;
    friend class GridModel;
    GridColumn(GridBase* grid, int index) : m_grid(grid), m_index(index) {}

    GridBase* m_grid;
    int m_index;
    QString m_caption;
    double m_width = 1215;
    bool m_visible = true;
    int m_alignment = dbgGeneral;
    bool m_locked = false;
    QString m_numberFormat;
    QString m_dataField;
};

// The selected rows, by bookmark, in the order they were selected.
class SelBookmarks {
public:
    int Count() const { return int(m_items.size()); }
    // 9 for an index outside 0 .. Count - 1.
    vb::Variant Item(int index) const;
    vb::Variant operator()(int index) const { return Item(index); }
    void Add(const vb::Variant& bookmark);
    void Remove(int index);
    bool contains(const vb::Variant& bookmark) const;

private:
    friend class GridBase;
    explicit SelBookmarks(GridBase* grid) : m_grid(grid) {}
    GridBase* m_grid;
    QList<vb::Variant> m_items;
};

class GridBase : public QFrame, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QFrame)

public:
    ~GridBase() override;

    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    int columnCount() const { return int(m_columns.size()); }
    // Columns(i): 6149 outside 0 .. count - 1.
    GridColumn& Columns(int index) const;
    // A column added at index (the later ones move right) or removed.
    GridColumn& addColumn(int index);
    void removeColumn(int index);

    // The current row counted from the first row shown; setting it moves
    // the current row (6148 when there is no such row; the new-row line
    // counts when rows may be added).
    int row() const;
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    // The current row's bookmark (Null on the new-row line), and moving to
    // the row of a bookmark.
    vb::Variant bookmark() const;
    void setBookmark(const vb::Variant& bookmark);
    // The bookmark of a row counted from the first row shown (Null past the
    // last row).
    vb::Variant rowBookmark(int row) const;
    // The first row shown, counted from the first row (the view position).
    int topRow() const;
    void setTopRow(int row);
    // The first column shown (LeftCol) and the counts that fit.
    int leftCol() const;
    void setLeftCol(int col);
    int visibleRows() const;
    int visibleCols() const;
    // Rows the grid holds (the new-row line not counted).
    int approxCount() const;

    // The current cell's text: while it is being edited, the text typed.
    QString text() const;
    void setText(const QString& text);
    bool editActive() const;
    void setEditActive(bool on);
    // Whether the current row has an edit not yet written.
    bool dataChanged() const;

    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool on);
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool on) { m_allowUpdate = on; }
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    // A data-entry grid: Tab and Shift+Tab store the cell and go to the
    // next or the previous shown column, past a row's last column to the
    // next row's first and before its first to the row above's last; Enter
    // stores the cell and moves on as Tab does. Where the grid's events
    // moved the cursor while the cell was stored, it stays there. Off, Tab
    // leaves the grid and Enter only stores the cell.
    bool entryNavigation() const { return m_entryNavigation; }
    void setEntryNavigation(bool on) { m_entryNavigation = on; }
    bool recordSelectors() const { return m_recordSelectors; }
    void setRecordSelectors(bool on);
    // The row of column captions.
    bool columnHeaders() const;
    void setColumnHeaders(bool on);
    // Width in twips of the border and the record selectors, left of
    // column 0's cells.
    int leftMargin() const;
    // Left edge of a column in twips from the grid's left edge, as shown
    // now (scrolling counts); -1 for a hidden column.
    int columnLeft(int col) const;

    SelBookmarks& selBookmarks() { return m_selection; }
    const SelBookmarks& selBookmarks() const { return m_selection; }

    // Reads the rows anew; an edit not yet written is dropped.
    virtual void Refresh();
    // Ends the cell edit (BeforeColUpdate, AfterColUpdate) and writes the
    // current row's edit. Errors of the write reach the caller.
    void Update();
    // Scrolls by columns and rows.
    void Scroll(int cols, int rows);

    Event<int, const vb::Variant&, int&> BeforeColUpdate; // ColIndex, OldValue, Cancel
    Event<int> AfterColUpdate;                             // ColIndex
    Event<> AfterInsert;
    Event<int&> BeforeDelete;                              // Cancel
    Event<> AfterDelete;
    Event<const vb::Variant&, int> RowColChange;           // LastRow (bookmark), LastCol
    Event<int&> SelChange;                                 // Cancel
    Event<int, int&> ColResize;                            // ColIndex, Cancel
    Event<int> HeadClick;                                  // ColIndex
    Event<> Click;
    // The text of the cell being edited was changed by typing.
    Event<> Change;

signals:
    // The columns moved on the screen: resized, hidden, shown, scrolled
    // sideways, or the grid itself moved or resized.
    void columnGeometryChanged();

protected:
    GridBase(QWidget* container, const QString& name, int index);

    QWidget* focusTarget() override;
    QWidget* colorWidget() override;
    long defaultBackColor() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // The rows' source.
    virtual int sourceRowCount() const = 0;
    virtual vb::Variant sourceValue(int row, int col) const = 0;
    virtual vb::Variant sourceBookmark(int row) const = 0;
    virtual int sourceRowOf(const vb::Variant& bookmark) const = 0;   // -1 when none
    // Writes the edited cells of a row (row == sourceRowCount(): a new
    // row). False when the source refused.
    virtual bool sourceWrite(int row, const QMap<int, QString>& edits) = 0;
    // Deletes a row; the source removes it (rowsRemoved) itself.
    virtual void sourceDelete(const vb::Variant& bookmark) = 0;
    // The grid's current row moved (row == sourceRowCount(): the new-row
    // line) by the user or by code on the grid.
    virtual void sourceCurrentChanged(int row) { (void)row; }
    // The source's own data kind of a column (for dbgGeneral): true when
    // the column's values are numbers.
    virtual bool sourceNumeric(int col) const;
    // Whether rows may be added at all (a source without rows to add to).
    virtual bool sourceCanAdd() const { return true; }
    virtual bool sourceCanEdit() const { return true; }

    // The derived grid is built: the source may be asked from now on.
    void sourceReady();
    // The derived grid is going: the source is asked no more and no event
    // of the view reaches the grid (call first in the derived destructor).
    void sourceGone();
    // Called before the grid's rows are used from code or shown: a source
    // that reads its rows late reads them here.
    virtual void prepareRows() {}
    // A column's data field changed (bound grids find its field).
    virtual void dataFieldChanged(int col) { (void)col; }

    // For the sources, around their own changes of the rows: all rows read
    // anew (the edit not yet written is dropped), rows added at the end,
    // a row removed, a row's values changed.
    void beginSourceReset();
    void endSourceReset();
    // All rows read anew and the same rows came: their values change in
    // place, as after a reset but without laying the view out again.
    void sourceValuesChanged();
    void beginSourceAppend(int first, int last);
    void endSourceAppend(int first, int last);
    void beginSourceRemove(int row);
    void endSourceRemove(int row);
    void sourceRowChanged(int row);
    // The source moved its own current row (the record set moved): the
    // grid follows without moving the source again; a pending edit of the
    // row left is written first (a failure is reported, the edit dropped).
    void followSource(int row);
    // The source began an edit or a new record of its own: the grid's edit
    // not yet written is written as when the source moves (write), or, when
    // the source dropped its edit, dropped. Nothing while the grid itself
    // is storing a cell or a row.
    void settlePending(bool write);
    void clearPending();
    bool hasPending() const { return m_pendingRow >= 0; }
    int pendingRow() const { return m_pendingRow; }
    // The value a column of the pending row held when the grid's edit of it
    // began (none for a new row): what the user saw before typing.
    std::optional<vb::Variant> pendingReadValue(int col) const;
    int currentRowIndex() const { return m_row; }
    // Writes the pending row; errors reach the caller.
    void commitRow();
    // Call inside a catch block: the row the grid wrote on its own (the
    // user left it, or the source moved or began an edit) was not written,
    // or a row the Delete key deleted was not deleted. By default the error
    // is one no handler caught.
    virtual void writeFailed();
    // The program's events that the source decides on.
    void fireRowColChange(const vb::Variant& lastRow, int lastCol) { RowColChange(lastRow, lastCol); }
    // Columns anew, one per name (caption and data field); the model is
    // reset until finishColumns.
    void resetColumns(const QStringList& fields);
    void finishColumns();
    void setCurrentRowQuietly(int row) { m_row = row; }
    // A value as the cell shows it (the column's format).
    QString displayText(int col, const vb::Variant& value) const;

private:
    friend class GridColumn;
    friend class GridModel;
    friend class GridView;
    friend class GridDelegate;
    friend class GridCtrlTab;
    friend class SelBookmarks;

    QLineEdit* editorAtCurrent() const;
    void fitView();
    void ensureRows() const { const_cast<GridBase*>(this)->prepareRows(); }
    int rowsShown() const;      // data rows + the new-row line
    bool newRowShown() const;
    bool isNewRow(int row) const { return m_ready && row == sourceRowCount(); }
    QString editTextOf(int row, int col) const;
    vb::Variant valueOf(int row, int col) const;
    QString cellTextOf(int row, int col) const;
    bool cellEditable(int row, int col) const;
    // Moves the current cell; false when the row's edit could not be
    // written (user moves) — code moves raise instead.
    bool moveTo(int row, int col, bool fromUser);
    void syncView();
    void setPending(int row, int col, const QString& text);
    // The cell editor's commit: BeforeColUpdate and AfterColUpdate; false
    // when cancelled.
    bool commitCell(int row, int col, const QString& text);
    void deleteSelected();
    void selectorClicked(int row, Qt::KeyboardModifiers modifiers);
    void focusEntered();
    void focusLeft();
    // Ends an open cell edit: stored (true), or refused and, unless
    // keepOnRefusal, dropped with the editor closed.
    bool finishCellEdit(bool keepOnRefusal);
    // Tab, Shift+Tab and Enter of a data-entry grid.
    void moveOnFromCell(bool forward);
    // The first shown column from col on in the direction (1 or -1); -1
    // when there is none.
    int shownColumnFrom(int col, int step) const;
    void applyColumn(int col);
    void columnResized(int col, int oldSize, int newSize);
    bool handleKey(QObject* watched, QKeyEvent* event);
    void hookWidget(QWidget* w);
    void selectionChanged();

    QList<GridColumn*> m_columns;
    GridModel* m_model = nullptr;
    GridView* m_view = nullptr;
    GridCtrlTab* m_ctrlTab = nullptr;
    SelBookmarks m_selection{this};
    int m_row = 0;
    int m_col = 0;
    int m_pendingRow = -1;
    QMap<int, QString> m_pending;
    QMap<int, vb::Variant> m_pendingRead;   // meaningful while m_pending is not empty
    bool m_allowAddNew = false;
    bool m_allowUpdate = true;
    bool m_allowDelete = false;
    bool m_recordSelectors = true;
    bool m_entryNavigation = false;
    bool m_hasFocus = false;
    bool m_syncing = false;
    bool m_resizingFromCode = false;
    bool m_inViewKey = false;
    bool m_pressOnCurrent = false;
    bool m_writing = false;
    bool m_ready = false;
    bool m_replacingKey = false;
    // The key event the cell editor saw last: when the editor leaves it,
    // it comes up to the view, where it was handled already.
    const QKeyEvent* m_keyAtEditor = nullptr;
    // The text BeforeColUpdate sees and may rewrite.
    bool m_inCellCommit = false;
    int m_commitRow = -1;
    int m_commitCol = -1;
    QString m_commitText;
    bool atCommitCell() const { return m_inCellCommit && m_row == m_commitRow && m_col == m_commitCol; }
};

} // namespace forms
