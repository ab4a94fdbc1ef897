#pragma once
// What every control of a form has: its name (and index in a control
// array), its kind, its default property as text, geometry in twips, colours
// and fonts, focus and the key, mouse and focus events. A control registers
// itself with its form when it is created, so the form lists its controls in
// creation order (the order the program's state files rely on).

#include "platform/forms/event.h"

#include <QList>
#include <QPointer>
#include <QString>

class QObject;
class QWidget;

namespace forms {

class Form;

enum class ControlKind {
    TextBox,
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    Frame,
    Panel,
    PictureBox,
    Image,
    Timer,
    VScrollBar,
    TabControl,
    MaskedEdit,
    KeyState,
    CommonDialog,
    Menu,
    Data,         // the Data control
    DataGrid,     // bound or unbound data grid
    PickListGrid, // the pick-list grid of the register lists
};

QString kindName(ControlKind kind);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;
    virtual QObject* object() = 0;
    // The visible widget; nullptr for timers, common dialogs and menus.
    virtual QWidget* widget() { return nullptr; }
    const QWidget* widget() const { return const_cast<Control*>(this)->widget(); }

    Form* form() const { return m_form; }
    const QString& name() const { return m_name; }
    int index() const { return m_index; } // -1 outside a control array
    bool inArray() const { return m_index >= 0; }
    // The Index property: error 343 for a control outside an array.
    int Index() const;
    // "name", or "name(i)" for an array element; also its objectName.
    QString key() const;

    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // The default property (Text, Caption, Value, ...) as text. Setting it
    // converts as the old platform did and raises 13 when it cannot.
    virtual QString defaultValue() const { return {}; }
    virtual void setDefaultValue(const QString& value);

    template<class T>
    T* as() { return dynamic_cast<T*>(this); }

    virtual bool visible() const;
    virtual void setVisible(bool on);
    virtual bool enabled() const;
    virtual void setEnabled(bool on);

    // Geometry in twips within the control's container.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width = -1, int height = -1);

    // Error 5 when the control cannot take the focus (hidden or disabled).
    void setFocus();
    bool hasFocus() const;
    // TabIndex: the place in the form's tab order among the controls that
    // have a widget (creation order until set). Setting it moves the others
    // up or down by one; a value past the end makes the control the last.
    int tabIndex() const;
    void setTabIndex(int index);

    long backColor() const;
    void setBackColor(long color);
    long foreColor() const;
    void setForeColor(long color);
    QString fontName() const;
    void setFontName(const QString& name);
    double fontSize() const;
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);

    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int id) { m_helpContextId = id; }

    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int> KeyDown; // KeyCode (0 swallows the key), Shift
    Event<int&, int> KeyUp;
    Event<int&> KeyPress;     // KeyAscii (0 swallows, another code replaces)
    Event<int, int, double, double> MouseDown; // Button, Shift, X, Y (twips)
    Event<int, int, double, double> MouseUp;
    Event<int, int, double, double> MouseMove;
    Event<> DblClick;
    // A control dropped on this one (dragdrop.h): Source, X, Y (twips).
    Event<Control*, double, double> DragDrop;

    // DragMode: vbManual, or vbAutomatic (a left-button press without
    // Shift starts dragging the control). Drag: vbBeginDrag, vbEndDrag
    // (drops where the pointer is) or vbCancelDrag.
    int dragMode() const { return m_dragMode; }
    void setDragMode(int mode) { m_dragMode = mode; }
    void Drag(int action = 1);

    // A new element of this control's array, loaded at run time: same
    // container and design properties, invisible until shown.
    virtual Control* cloneElement(int index) const = 0;
    // Places a freshly loaded element after another element of its array
    // (menus keep their items in order; widgets need nothing).
    virtual void placeAfter(Control* element) { (void)element; }

protected:
    // container: the form's client area, a frame, a panel or a tab page
    // (a Form itself stands for its client area).
    Control(QWidget* container, const QString& name, int index);
    Control(Form* form, const QString& name, int index);

    // Routes w's key, mouse and focus events to the events above.
    void hookEvents(QWidget* w);
    // Makes widget() known to controlOf() for a control that routes its
    // events itself.
    void registerWidget();
    // The widget whose palette carries the colours (the editor of a box).
    virtual QWidget* colorWidget() { return widget(); }
    virtual QWidget* focusTarget() { return widget(); }
    virtual long defaultBackColor() const;
    // Copies the design properties of another element (run-time load).
    void copyCommon(const Control& from);

private:
    friend class Form;
    Form* m_form = nullptr;
    QString m_name;
    int m_index = -1;
    QString m_tag;
    long m_backColor = -1;
    long m_foreColor = -1;
    int m_helpContextId = 0;
    int m_dragMode = 0;
    // The event hooks on this control's widgets: a widget can outlive the
    // control (a widget control's own Qt part is destroyed after it).
    QList<QPointer<QObject>> m_hooks;
};

// In a control that is also a Qt widget: the control's own focus, geometry
// (twips), visibility and enabling over the widget's same-named members.
#define FORMS_WIDGET_CONTROL(Base)                                                                 \
public:                                                                                            \
    using Control::hasFocus;                                                                       \
    using Control::height;                                                                         \
    using Control::move;                                                                           \
    using Control::setFocus;                                                                       \
    using Control::width;                                                                          \
    void setVisible(bool on) override { Base::setVisible(on); }                                    \
    void setEnabled(bool on) override { Base::setEnabled(on); }                                    \
                                                                                                   \
private:

// The widget that controls created in `container` get as their parent.
QWidget* containerWidget(QWidget* container);
// The form a widget belongs to: nullptr outside forms, and for a widget in
// a window of its own (a box or dialog over a form is not part of it).
Form* formOf(const QWidget* widget);
// The control whose widget is w or holds w.
Control* controlOf(const QWidget* w);

} // namespace forms
