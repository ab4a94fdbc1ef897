#pragma once
// Combo and list boxes: items with item data, ListIndex, the selected text,
// and the Sorted property in the Finnish order (case-insensitive, Å Ä Ö
// after Z). Setting ListIndex from code runs Click; setting a combo box's
// text runs Change.

#include "platform/forms/control.h"

#include <QComboBox>
#include <QListWidget>

namespace forms {

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QComboBox)

public:
    // Style: 0 drop-down with an edit box, 1 simple, 2 drop-down list.
    enum Style { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
    ComboBox(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::ComboBox; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    int style() const { return m_style; }
    void setStyle(int style);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);

    // At -1 (the end) or at the index; a sorted box puts it in order.
    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const;
    void setList(int index, const QString& item);
    long itemData(int index) const;
    void setItemData(int index, long value);
    int newIndex() const { return m_newIndex; }

    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    // The edit box's text, or the selected item's.
    QString text() const;
    // A drop-down list selects the item with that text (error 383 when
    // there is none); the others take the text into their edit box.
    void setText(const QString& text);
    // The first item equal to the text, case-insensitive; -1 when none.
    int findItem(const QString& text) const;

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);

    QString defaultValue() const override { return text(); }
    void setDefaultValue(const QString& value) override { setText(value); }

    Event<> Click;
    Event<> Change;
    Event<> DropDown;

    Control* cloneElement(int index) const override;

protected:
    void showPopup() override;
    QWidget* focusTarget() override { return this; }

private:
    void hookEditor();

    int m_style = vbComboDropdown;
    bool m_sorted = false;
    int m_newIndex = -1;
    bool m_settingFromCode = false;
};

class ListBox : public QListWidget, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QListWidget)

public:
    // 0 one item, 1 simple, 2 extended selection.
    ListBox(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::ListBox; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    bool sorted() const { return m_sorted; }
    void setSorted(bool on);
    void setMultiSelect(int mode);

    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const;
    void setList(int index, const QString& item);
    long itemData(int index) const;
    void setItemData(int index, long value);
    int newIndex() const { return m_newIndex; }
    bool selected(int index) const;
    void setSelected(int index, bool on);
    int selCount() const;
    int topIndex() const;
    void setTopIndex(int index);

    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The selected item's text ("" when none). Setting it selects the first
    // item with that text, case-insensitive; none found leaves it as it is.
    QString text() const;
    void setText(const QString& text);
    int findItem(const QString& text) const;

    QString defaultValue() const override { return text(); }
    void setDefaultValue(const QString& value) override { setText(value); }

    Event<> Click;

    Control* cloneElement(int index) const override;

private:
    bool m_sorted = false;
    int m_newIndex = -1;
    bool m_settingFromCode = false;
};

// The place a new item takes in a list sorted in the Finnish order.
int sortedInsertPosition(const QStringList& items, const QString& item);

} // namespace forms
