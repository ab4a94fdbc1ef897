/*
 * Builds the combo and list box controls on Qt's item widgets, with checked indexes and numbered
 * errors. User actions arrive through signal connections made in the constructors and hookEditor,
 * and run the event handlers through guarded. The setters for the list index and the combo text
 * block Qt's signals while they work and then call the event themselves, so one change runs one
 * event. Adding and removing items also blocks signals, so it runs no Click. Sorted boxes rely on
 * sortedInsertPosition, which needs a list that is already in order.
 */
#include "platform/forms/lists.h"

#include "platform/forms/dispatch.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace forms {

// Binary search over items already in the same order; an empty list gives 0. Adding "b" to a, b,
// b, c tests position 2, then 3, and returns 3.
int sortedInsertPosition(const QStringList& items, const QString& item)
{
    // After the equal ones: items that sort alike keep their adding order.
    qsizetype lo = 0, hi = items.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (vb::compareFinnish(items.at(mid), item) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<int>(lo);
}

namespace {
// With 3 items, index 3 is accepted for inserting (allowEnd) but not for reaching an existing
// item. Failure raises error 381.
void checkIndex(int index, int count, bool allowEnd)
{
    if (index < 0 || index > count || (!allowEnd && index == count))
        vb::raise(381);
}
} // namespace

// ---- ComboBox ----

ComboBox::ComboBox(QWidget* container, const QString& name, int index)
    : QComboBox(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setMaxVisibleItems(12);
    // Qt emits activated when the user picks an item, not when code changes the index.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_settingFromCode)
            guarded([this] { Click(); });
    });
    // A new QComboBox has no edit box, so this call creates and hooks it for the default style.
    setStyle(vbComboDropdown);
    hookEvents(this);
}

// The connection belongs to the present line edit. Qt discards that one when the box stops being
// editable, so this must run again for each new one. textEdited reports typing, not text set by
// code.
void ComboBox::hookEditor()
{
    if (QLineEdit* e = lineEdit()) {
        e->setObjectName(key());
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_settingFromCode)
                guarded([this] { Change(); });
        });
        hookEvents(e);
    }
}

void ComboBox::setStyle(int style)
{
    m_style = style;
    const bool editable = style != vbComboDropdownList;
    // Going between drop-down and simple changes nothing but the stored style, as both have an
    // edit box.
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable) {
        // Otherwise Enter in the edit box would add the typed text to the list. The completer can
        // be removed only once the line edit exists, hence after setEditable.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        hookEditor();
    }
}

// Affects later additions only; present items are not rearranged. Set it while the list is empty
// or in order, as the search in addItem depends on that.
void ComboBox::setSorted(bool on)
{
    m_sorted = on;
}

static QStringList itemsOf(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

void ComboBox::addItem(const QString& item, int index)
{
    int at = index;
    // An explicit index wins over Sorted.
    if (at < 0)
        at = m_sorted ? sortedInsertPosition(itemsOf(this), item) : count();
    else
        checkIndex(at, count(), true);
    // Qt may select the first item put into an empty box; neither that nor the restoring below may
    // look like a change.
    QSignalBlocker block(this);
    // Saved first because setting the current index also rewrites the edit box.
    const QString edit = isEditable() ? currentText() : QString();
    const int current = currentIndex();
    insertItem(at, item);
    setItemData(at, 0L);
    // Adding never changes what is chosen or typed.
    if (current < 0)
        setCurrentIndex(-1);
    if (isEditable())
        setEditText(edit);
    m_newIndex = at;
}

void ComboBox::removeItem(int index)
{
    checkIndex(index, count(), false);
    QSignalBlocker block(this);
    // Must be read before the removal, which shifts the current index. Qt would move on to a
    // neighbouring item; here nothing stays chosen.
    const bool wasCurrent = index == currentIndex();
    QComboBox::removeItem(index);
    if (wasCurrent)
        setCurrentIndex(-1);
}

void ComboBox::clear()
{
    QSignalBlocker block(this);
    QComboBox::clear();
    if (isEditable())
        setEditText({});
}

QString ComboBox::list(int index) const
{
    // Reading outside the list gives an empty text, whereas setList raises error 381.
    if (index < 0 || index >= count())
        return {};
    return itemText(index);
}

void ComboBox::setList(int index, const QString& item)
{
    checkIndex(index, count(), false);
    setItemText(index, item);
}

long ComboBox::itemData(int index) const
{
    checkIndex(index, count(), false);
    return QComboBox::itemData(index).toLongLong();
}

void ComboBox::setItemData(int index, long value)
{
    checkIndex(index, count(), false);
    // QVariant has no constructor for long, so the cast picks the 64-bit type that itemData reads
    // back.
    QComboBox::setItemData(index, static_cast<qlonglong>(value));
}

// -1 means no item. Setting the index it already has returns early and runs no Click.
void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        vb::raise(380);
    if (index == currentIndex())
        return;
    m_settingFromCode = true;
    {
        QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    m_settingFromCode = false;
    // Called after the blocker and the flag are released, so the handler sees the new index and
    // may itself change the box.
    Click();
}

QString ComboBox::text() const
{
    return currentText();
}

int ComboBox::findItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ComboBox::setText(const QString& text)
{
    if (!isEditable()) {
        const int i = findItem(text);
        if (i < 0)
            vb::raise(383);
        // A drop-down list therefore runs Click, not Change, and nothing if the item is already
        // current.
        setListIndex(i);
        return;
    }
    // This match is case-sensitive, unlike findItem: with the item "Abc", the text "abc" leaves
    // the index at -1 and stands as typed text.
    int exact = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) {
            exact = i;
            break;
        }
    }
    m_settingFromCode = true;
    {
        QSignalBlocker block(this);
        setCurrentIndex(exact);
        // Has to follow setCurrentIndex, which would overwrite the text.
        setEditText(text);
    }
    m_settingFromCode = false;
    Change();
}

int ComboBox::selStart() const
{
    const QLineEdit* e = lineEdit();
    if (!e)
        return 0;
    // Selecting moves the cursor to the end of the selection, so the start is taken from the
    // selection when there is one.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int start)
{
    if (QLineEdit* e = lineEdit()) {
        e->deselect();
        e->setCursorPosition(start);
    }
}

int ComboBox::selLength() const
{
    const QLineEdit* e = lineEdit();
    return e ? static_cast<int>(e->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int length)
{
    // Extends from the current start, so set the start first: start 2 and length 3 select
    // characters 2 to 4, counted from 0.
    if (QLineEdit* e = lineEdit())
        e->setSelection(selStart(), length);
}

void ComboBox::showPopup()
{
    // Runs before the list opens, so items added by the handler are there when it shows.
    guarded([this] { DropDown(); });
    QComboBox::showPopup();
}

Control* ComboBox::cloneElement(int index) const
{
    auto* c = new ComboBox(parentWidget(), name(), index);
    c->setStyle(m_style);
    c->m_sorted = m_sorted;
    for (int i = 0; i < count(); ++i) {
        // The base class calls copy the items in their present order, without sorting them again
        // or touching the new box's m_newIndex.
        c->QComboBox::addItem(itemText(i));
        c->QComboBox::setItemData(i, QComboBox::itemData(i));
    }
    c->copyCommon(*this);
    return c;
}

// ---- ListBox ----

ListBox::ListBox(QWidget* container, const QString& name, int index)
    : QListWidget(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Unlike the combo box's activated, this signal also fires when code changes the row, so the
    // setters have to block it.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_settingFromCode)
            guarded([this] { Click(); });
    });
    hookEvents(this);
    // Mouse events over the items go to the viewport rather than to the list widget, so both are
    // hooked.
    hookEvents(viewport());
}

void ListBox::setSorted(bool on)
{
    m_sorted = on;
}

void ListBox::setMultiSelect(int mode)
{
    setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                     : mode == 2 ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

void ListBox::addItem(const QString& item, int index)
{
    int at = index;
    if (at < 0) {
        if (m_sorted) {
            QStringList items;
            for (int i = 0; i < count(); ++i)
                items << QListWidget::item(i)->text();
            at = sortedInsertPosition(items, item);
        } else {
            at = count();
        }
    } else {
        checkIndex(at, count(), true);
    }
    QSignalBlocker block(this);
    auto* it = new QListWidgetItem(item);
    it->setData(Qt::UserRole, 0LL);
    insertItem(at, it);
    m_newIndex = at;
}

void ListBox::removeItem(int index)
{
    checkIndex(index, count(), false);
    QSignalBlocker block(this);
    const bool wasCurrent = index == currentRow();
    // takeItem hands the item over to the caller, who must delete it.
    delete takeItem(index);
    if (wasCurrent) {
        setCurrentRow(-1);
        clearSelection();
    }
}

void ListBox::clear()
{
    QSignalBlocker block(this);
    QListWidget::clear();
}

QString ListBox::list(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QListWidget::item(index)->text();
}

void ListBox::setList(int index, const QString& text)
{
    checkIndex(index, count(), false);
    QListWidget::item(index)->setText(text);
}

long ListBox::itemData(int index) const
{
    checkIndex(index, count(), false);
    return QListWidget::item(index)->data(Qt::UserRole).toLongLong();
}

void ListBox::setItemData(int index, long value)
{
    checkIndex(index, count(), false);
    QListWidget::item(index)->setData(Qt::UserRole, static_cast<qlonglong>(value));
}

bool ListBox::selected(int index) const
{
    checkIndex(index, count(), false);
    return QListWidget::item(index)->isSelected();
}

// Changes the selection but not the current row, so listIndex stays as it was and no Click runs.
void ListBox::setSelected(int index, bool on)
{
    checkIndex(index, count(), false);
    QListWidget::item(index)->setSelected(on);
}

int ListBox::selCount() const
{
    return static_cast<int>(selectedItems().size());
}

int ListBox::topIndex() const
{
    // Looks just inside the top left corner of the visible area; with no item there, as in an
    // empty list, the result is 0.
    const QModelIndex i = indexAt(QPoint(2, 2));
    return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int index)
{
    // An index outside the list is ignored, not raised as an error.
    if (index >= 0 && index < count())
        scrollToItem(QListWidget::item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        vb::raise(380);
    if (index == currentRow())
        return;
    m_settingFromCode = true;
    {
        QSignalBlocker block(this);
        setCurrentRow(index);
        // Current row and selection are separate in Qt, so having no current row does not by
        // itself deselect the items.
        if (index < 0)
            clearSelection();
        else if (selectionMode() == QAbstractItemView::SingleSelection)
            QListWidget::item(index)->setSelected(true);
    }
    viewport()->update();
    m_settingFromCode = false;
    Click();
}

QString ListBox::text() const
{
    const int r = currentRow();
    return r >= 0 ? QListWidget::item(r)->text() : QString();
}

int ListBox::findItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        if (QListWidget::item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ListBox::setText(const QString& text)
{
    const int i = findItem(text);
    if (i >= 0)
        setListIndex(i);
}

Control* ListBox::cloneElement(int index) const
{
    auto* c = new ListBox(parentWidget(), name(), index);
    c->m_sorted = m_sorted;
    c->setSelectionMode(selectionMode());
    // An item can belong to one list only, so the new box gets clones, which carry the text and
    // the item data.
    for (int i = 0; i < count(); ++i)
        c->QListWidget::addItem(QListWidget::item(i)->clone());
    c->copyCommon(*this);
    return c;
}

} // namespace forms
