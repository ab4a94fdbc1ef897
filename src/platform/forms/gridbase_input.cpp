// A grid's selection, deleting, and its focus, key and mouse events.

#include "platform/forms/dragdrop.h"
#include "platform/forms/gridbase_p.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace forms {

namespace {

// Gives the button as a bit of its own, 1, 2 or 4, for the mouse events; any other button counts
// as 0.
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

// ---- selection and deleting ----

void GridBase::selectionChanged()
{
    // Only repaints the cells and selectors. SelChange is raised by the mouse code before it
    // touches the list, since its handler can still cancel the change.
    m_view->bumpSelectors();
}

void GridBase::selectorClicked(int row, Qt::KeyboardModifiers modifiers)
{
    // Rows past the source's own, such as the new-row line, have no bookmark to select. A click
    // there only makes the row current, if it is shown at all.
    if (row < 0 || row >= sourceRowCount()) {
        if (row >= 0 && row < rowsShown())
            moveTo(row, m_col, true);
        return;
    }
    // The move comes first because it can be refused; then neither SelChange is raised nor the
    // selection touched.
    if (!moveTo(row, m_col, true))
        return;
    int cancel = 0;
    SelChange(cancel);
    if (cancel)
        return;
    const vb::Variant bm = sourceBookmark(row);
    // Ctrl toggles one row, a plain click replaces the whole list. With A and B selected,
    // Ctrl+click on B leaves A, Ctrl+click on C gives A, B and C, and a plain click on C leaves
    // only C.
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
    // The loop works on a copy, as the list itself is emptied before the first delete. The handler
    // below puts back what is left of the copy.
    const QList<vb::Variant> rows = m_selection.m_items;
    m_selection.m_items.clear();
    if (hasPending())
        clearPending();
    // Declared outside the try so the handler knows how far the loop came. If the second of three
    // rows fails, deleted is 1 and mid(1) selects the second and third again. A bookmark that no
    // longer has a row is skipped but still counted.
    qsizetype deleted = 0;
    try {
        for (; deleted < rows.size(); ++deleted) {
            if (sourceRowOf(rows[deleted]) >= 0)
                sourceDelete(rows[deleted]);
        }
    } catch (...) {
        // The rows not deleted stay selected.
        m_selection.m_items = rows.mid(deleted);
        writeFailed();
    }
    selectionChanged();
    if (rowsShown() > 0)
        sourceCurrentChanged(m_row);
    // AfterDelete is raised only when the loop got through the whole list, not after a partial
    // delete.
    if (deleted == rows.size())
        AfterDelete();
}

// ---- focus, keys and mouse ----

void GridBase::hookWidget(QWidget* w)
{
    w->installEventFilter(this);
}

void GridBase::focusEntered()
{
    // Focus moving between the view and a cell editor brings further FocusIn events; the flag lets
    // GotFocus through once until focusLeft() resets it.
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    // Qt asks the filter installed last first, so installing it anew at each entry puts it ahead
    // of application filters that were there before.
    qApp->installEventFilter(m_ctrlTab);
    guarded([this] { GotFocus(); });
}

void GridBase::focusLeft()
{
    if (!m_hasFocus)
        return;
    m_hasFocus = false;
    qApp->removeEventFilter(m_ctrlTab);
    // The open cell is finished before hasPending() is asked, so that text still in the editor can
    // go into the row written next. LostFocus comes last, after both.
    guarded([this] { finishCellEdit(false); });
    if (hasPending()) {
        // A row refused stays pending, to be corrected or cancelled (Esc).
        try {
            commitRow();
        } catch (...) {
            writeFailed();
        }
    }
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
        // Coming back from another window or a popup is no entry into the grid; FocusOut leaves
        // out the same two reasons, so the pair stays balanced.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusEntered();
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Qt has already set the new focus widget when FocusOut arrives. If it is the grid or a
        // child of it, such as the cell editor, the focus has not left.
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
        // The event's own position is relative to the viewport or header that got it, so it is
        // taken through global coordinates to the grid's and then turned into twips.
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
                detail::pressed(this, button, shift, me->globalPosition().toPoint());
            }
            // Presses and releases on the selectors end here, so the header does no section
            // selection of its own beside selectorClicked(). Double clicks pass on.
            return event->type() != QEvent::MouseButtonDblClick;
        }
        if (w != m_view->viewport())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            guarded([&] { MouseDown(button, shift, x, y); });
            const QModelIndex i = m_view->indexAt(me->position().toPoint());
            // Noted at the press, before the view moves its current cell. The first click on a
            // cell thus only goes there, and a second click on it opens the editor at release.
            m_pressOnCurrent = i.isValid() && i == m_view->currentIndex() && !m_view->editor();
            // A left press on a cell drops the row selection unless SelChange cancels; the press
            // itself still goes on to the view.
            if (me->button() == Qt::LeftButton && m_selection.Count() > 0 && i.isValid()) {
                int cancel = 0;
                guarded([&] { SelChange(cancel); });
                if (!cancel) {
                    m_selection.m_items.clear();
                    selectionChanged();
                }
            }
            detail::pressed(this, button, shift, me->globalPosition().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            guarded([&] { MouseUp(button, shift, x, y); });
            const QModelIndex i = m_view->indexAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton) {
                guarded([&] { Click(); });
                // The cell and editor are checked again because the Click handler, which has just
                // run, may have moved the current cell or opened an editor.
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

int GridBase::shownColumnFrom(int col, int step) const
{
    // Tests col itself first, then walks by step, which must not be 0. With columns 0 to 3 and 1
    // hidden, (1, 1) gives 2, (1, -1) gives 0, and (4, 1) gives -1 at once.
    for (int c = col; c >= 0 && c < m_columns.size(); c += step) {
        if (m_columns.at(c)->m_visible)
            return c;
    }
    return -1;
}

void GridBase::moveOnFromCell(bool forward)
{
    const int row = m_row;
    const int col = m_col;
    if (!finishCellEdit(true))
        return;
    // Storing the cell can run program code that moves the current cell. Such a move stands, and
    // no further step is added to it.
    if (m_row != row || m_col != col)
        return;
    const int step = forward ? 1 : -1;
    const int next = shownColumnFrom(col + step, step);
    if (next >= 0) {
        moveTo(row, next, true);
        return;
    }
    if (!forward) {
        // Going back from the first shown column leads to the last shown one of the row above; on
        // row 0 the cell stays where it is.
        if (row > 0)
            moveTo(row - 1, shownColumnFrom(columnCount() - 1, -1), true);
        return;
    }
    // Past the new-row line's end only a typed row goes on (written).
    const bool onwards = isNewRow(row) ? hasPending() : row + 1 < rowsShown();
    if (onwards)
        moveTo(row + 1, qMax(0, shownColumnFrom(0, 1)), true);
}

bool GridBase::handleKey(QObject* watched, QKeyEvent* ke)
{
    auto* w = static_cast<QWidget*>(watched);
    // Keys that handleKey() itself sends again must reach the editor or view directly; without
    // this flag they would raise KeyDown and KeyPress a second time.
    if (m_replacingKey)
        return false;
    QLineEdit* editor = m_view->editor();
    // Keys sent to the grid while a cell editor opened meanwhile (queued
    // key sending) belong to the editor, where the focus is.
    if (editor && w != editor && (w == m_view || w == m_view->viewport()) && keyTarget() == editor) {
        // A key the editor ignores travels up to its parents as the same event object. Recognising
        // it by address keeps it from being sent back to the editor in a loop.
        if (ke == m_keyAtEditor)
            return false;
        QKeyEvent again(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
        QCoreApplication::sendEvent(editor, &again);
        return true;
    }
    // Only the widget the keys are meant for raises events, so a key passing through its parents
    // as well is not reported twice.
    if (w != keyTarget())
        return false;
    const bool inEditor = editor && w == editor;
    m_keyAtEditor = inEditor ? ke : nullptr;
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
        // The handler can change code, and 0 swallows the key. The switch below runs on the
        // changed value, so a handler that turns Enter into Tab gets the Tab branch.
        guarded([&] { KeyDown(code, shift); });
        if (code == 0)
            return true;
    }
    // Asked again because the KeyDown handler may have opened or closed the editor.
    editor = m_view->editor();
    const bool editing = editor && w == editor;
    switch (code) {
    case vbKeyUp:
    case vbKeyDown:
    case vbKeyPageUp:
    case vbKeyPageDown:
        if (editing && (shift & (vbCtrlMask | vbAltMask)) == 0) {
            // A page is one row less than the visible ones, at least 1. With 10 visible of 20
            // rows, Page Down from row 5 goes to 14, then 23 is cut to 19.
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
        if ((editing || m_entryNavigation) && shift == 0) {
            // This branch returns before the common KeyPress further down, so it raises its own. A
            // handler that sets 0 stops the storing and the move, but the key is used up either
            // way.
            int ascii = 13;
            guarded([&] { KeyPress(ascii); });
            if (ascii != 0 && m_entryNavigation)
                guarded([&] { moveOnFromCell(true); });
            else if (ascii != 0)
                guarded([&] { finishCellEdit(true); });
            return true;
        }
        break;
    case vbKeyBack:
        // Backspace on a cell starts editing it, as a typed character does.
        if (!editing && !editor && cellEditable(m_row, m_col) && m_view->openEditor()) {
            // The Backspace is sent again to the editor just opened, so that it acts on the cell's
            // text.
            if (QLineEdit* e = m_view->editor()) {
                QKeyEvent again(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
                m_replacingKey = true;
                QCoreApplication::sendEvent(e, &again);
                m_replacingKey = false;
            }
            return true;
        }
        break;
    case vbKeyTab:
        // Ctrl+Tab leaves the grid, also one whose program keeps Tab for
        // moving between cells; a refused cell keeps it.
        if ((shift & (vbCtrlMask | vbAltMask)) == vbCtrlMask) {
            // Starts as false, so the focus stays in the grid unless finishCellEdit() reports that
            // the cell was stored.
            bool stored = false;
            guarded([&] { stored = finishCellEdit(true); });
            if (stored)
                focusNextPrevChild((shift & vbShiftMask) == 0);
            return true;
        }
        if (m_entryNavigation && (shift & (vbCtrlMask | vbAltMask)) == 0) {
            guarded([&] { moveOnFromCell((shift & vbShiftMask) == 0); });
            return true;
        }
        break;
    case vbKeyDelete:
        // While a cell is being edited, Delete belongs to its text; only outside the editor does
        // it delete the selected rows.
        if (!editing && shift == 0 && m_selection.Count() > 0) {
            guarded([&] { deleteSelected(); });
            return true;
        }
        break;
    case vbKeyEscape:
        // Esc in an open editor goes on to the editor; pressed outside it, Esc drops the row's
        // pending values.
        if (!editing && hasPending()) {
            clearPending();
            return true;
        }
        break;
    default:
        break;
    }
    // Taken from the event, not from code, so a change made in KeyDown does not alter the
    // character. Keys without one raise no KeyPress.
    const int original = keyAsciiOf(ke);
    if (!original)
        return false;
    int ascii = original;
    guarded([&] { KeyPress(ascii); });
    if (ascii == 0)
        return true;
    // A changed character is sent as a new key in place of the old one: if KeyPress turns 97 into
    // 65, an "A" goes to the same widget and the "a" is dropped. Values below 256 are read in the
    // ANSI code page, others as Unicode.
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
