/*
 * Carries what the controls have in common: their place in a form, properties in twips and old
 * colour values, and the path from window events to handlers. A control registers with its form
 * when constructed; the derived constructor then calls hookEvents, which marks the widget with a
 * pointer to its control and installs an event filter. The filter runs the handlers before the
 * widget sees the event, and key handlers can change or swallow it. Properties are read from and
 * written to the widget, and a control without one gets neutral values. The destructor removes the
 * filters before it leaves the form.
 */
#include "platform/forms/control.h"

#include "platform/forms/colors.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/dragdrop.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace forms {

namespace {

// The dynamic property in which registerWidget stores the control's address and from which
// controlOf reads it back.
const char* const controlProperty = "forms_control";

// The values are bits, so that MouseMove can add them up: left and right held together give 3.
int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Feeds one control's events from the window system to its handlers.
class ControlHook : public QObject {
public:
    // The watched widget owns the hook, so it goes with the widget; the control's list holds
    // QPointers and notices that.
    ControlHook(Control* control, QWidget* watched) : QObject(watched), m_control(control) {}

    // True swallows the event, false lets the widget handle it. Focus and mouse events are passed
    // on whatever their handlers do.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The replacement key sent below comes back through this same filter. Without this test
        // KeyDown and KeyPress would run a second time for one keystroke.
        if (m_replacing)
            return false;
        Control* c = m_control;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another program or opening a popup is no focus
            // change inside the program.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            if (event->type() == QEvent::FocusIn)
                guarded([c] { c->GotFocus(); });
            else
                guarded([c] { c->LostFocus(); });
            return false;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            int code = keyCodeOf(ke);
            if (code) {
                const int shift = shiftStateOf(ke->modifiers());
                // The handler gets the code by reference. Setting it to 0 swallows the key, and
                // KeyPress does not run either; another non-zero value changes nothing here.
                guarded([c, &code, shift] { c->KeyDown(code, shift); });
                if (code == 0)
                    return true;
            }
            const int original = keyAsciiOf(ke);
            // Keys without a character run no KeyPress and go on to the widget.
            if (!original)
                return false;
            int ascii = original;
            guarded([c, &ascii] { c->KeyPress(ascii); });
            if (ascii == 0)
                return true;
            // A handler that turns 97 (a) into 65 (A) makes the widget receive a new key press
            // with the text "A" instead of the typed one. Qt names letter keys by their capital,
            // hence toUpper for the key while the text keeps its case. Codes below 256 go through
            // the ANSI code page, higher ones are taken as Unicode.
            if (ascii != original) {
                const QChar ch = ascii < 256 ? vb::ansiChar(ascii) : QChar(ascii);
                QKeyEvent replacement(QEvent::KeyPress, ch.toUpper().unicode(), ke->modifiers(), QString(ch));
                m_replacing = true;
                QCoreApplication::sendEvent(watched, &replacement);
                m_replacing = false;
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            int code = keyCodeOf(ke);
            if (code) {
                const int shift = shiftStateOf(ke->modifiers());
                guarded([c, &code, shift] { c->KeyUp(code, shift); });
                // As with KeyDown, 0 keeps the release from the widget.
                if (code == 0)
                    return true;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            QWidget* w = c->widget();
            QPointF p = me->position();
            // The hook may watch an inner widget, such as the tab control's tab bar. Handlers
            // expect positions relative to the control, so the point is mapped by way of the
            // screen.
            if (w && watched != w)
                p = w->mapFromGlobal(me->globalPosition());
            const double x = p.x() * TwipsPerPixel;
            const double y = p.y() * TwipsPerPixel;
            const int shift = shiftStateOf(me->modifiers());
            if (event->type() == QEvent::MouseButtonPress) {
                const int b = buttonOf(me->button());
                guarded([c, b, shift, x, y] { c->MouseDown(b, shift, x, y); });
                // Comes after MouseDown, so the handler has run by then; the position is in screen
                // pixels, not twips.
                detail::pressed(c, b, shift, me->globalPosition().toPoint());
            } else if (event->type() == QEvent::MouseButtonRelease) {
                const int b = buttonOf(me->button());
                guarded([c, b, shift, x, y] { c->MouseUp(b, shift, x, y); });
            } else if (event->type() == QEvent::MouseMove) {
                int b = 0;
                if (me->buttons() & Qt::LeftButton)
                    b |= 1;
                if (me->buttons() & Qt::RightButton)
                    b |= 2;
                guarded([c, b, shift, x, y] { c->MouseMove(b, shift, x, y); });
            } else if (me->button() == Qt::LeftButton) {
                guarded([c] { c->DblClick(); });
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    Control* m_control;
    bool m_replacing = false;
};

} // namespace

QString kindName(ControlKind kind)
{
    // Without a default case the compiler can warn about a kind that is missing here; such a value
    // gives an empty name. Some names differ from the enumerator, as SSPanel for Panel.
    switch (kind) {
    case ControlKind::TextBox: return QStringLiteral("TextBox");
    case ControlKind::Label: return QStringLiteral("Label");
    case ControlKind::CommandButton: return QStringLiteral("CommandButton");
    case ControlKind::CheckBox: return QStringLiteral("CheckBox");
    case ControlKind::OptionButton: return QStringLiteral("OptionButton");
    case ControlKind::ComboBox: return QStringLiteral("ComboBox");
    case ControlKind::ListBox: return QStringLiteral("ListBox");
    case ControlKind::Frame: return QStringLiteral("Frame");
    case ControlKind::Panel: return QStringLiteral("SSPanel");
    case ControlKind::PictureBox: return QStringLiteral("PictureBox");
    case ControlKind::Image: return QStringLiteral("Image");
    case ControlKind::Timer: return QStringLiteral("Timer");
    case ControlKind::VScrollBar: return QStringLiteral("VScrollBar");
    case ControlKind::TabControl: return QStringLiteral("SSTab");
    case ControlKind::MaskedEdit: return QStringLiteral("MaskEdBox");
    case ControlKind::KeyState: return QStringLiteral("MhState");
    case ControlKind::CommonDialog: return QStringLiteral("CommonDialog");
    case ControlKind::Menu: return QStringLiteral("Menu");
    case ControlKind::Data: return QStringLiteral("Data");
    case ControlKind::DataGrid: return QStringLiteral("DBGrid");
    case ControlKind::PickListGrid: return QStringLiteral("TDBGrid");
    }
    return {};
}

QWidget* containerWidget(QWidget* container)
{
    // Children of a form belong on its client widget; other containers, and null, are returned as
    // they are.
    if (auto* f = qobject_cast<Form*>(container))
        return f->client();
    return container;
}

// The widget itself is tested first, so a form finds itself. The climb ends at a window that is no
// form, so a separate window is not counted as part of its parent's form.
Form* formOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<const Form*>(w))
            return const_cast<Form*>(f);
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

// Climbs from an inner widget to the nearest marked one, so a tab bar leads to its tab control. It
// stops at the form, so that a widget outside it is not taken for the owner.
Control* controlOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(controlProperty);
        if (v.isValid())
            return reinterpret_cast<Control*>(v.value<quintptr>());
        if (qobject_cast<const Form*>(w))
            return nullptr;
    }
    return nullptr;
}

Control::Control(QWidget* container, const QString& name, int index)
    : m_form(formOf(container)), m_name(name), m_index(index)
{
    // The derived part does not exist yet: a virtual call on the control made from here reaches
    // Control's own version.
    if (m_form)
        m_form->addControl(this);
}

Control::Control(Form* form, const QString& name, int index) : m_form(form), m_name(name), m_index(index)
{
    if (m_form)
        m_form->addControl(this);
}

// In controls that list the widget as their first base, Control is destroyed before it, so the
// widget can still send events afterwards. A hook already deleted with its widget reads as null,
// and deleting null does nothing.
Control::~Control()
{
    // A focused widget destroyed after its control still loses the focus:
    // no handler of the gone control may run for it.
    for (const QPointer<QObject>& hook : std::as_const(m_hooks))
        delete hook.data();
    if (m_form)
        m_form->removeControl(this);
}

int Control::Index() const
{
    // Only elements of a control array have an index; -1 marks a single control.
    if (m_index < 0)
        vb::raise(343);
    return m_index;
}

QString Control::key() const
{
    // Element 2 of Text1 gives "Text1(2)", a single control just "Text1". Both arguments are
    // filled in one pass, so a percent sign in the name is left alone.
    return m_index < 0 ? m_name : QStringLiteral("%1(%2)").arg(m_name, QString::number(m_index));
}

void Control::setDefaultValue(const QString& value)
{
    (void)value;
    // Kinds with a default property override this; for the others the assignment is an error.
    vb::raise(438);
}

bool Control::visible() const
{
    const QWidget* w = widget();
    // Asks for the control's own state, not whether it can be seen: a control that was shown still
    // counts as visible while its form or tab page is hidden.
    return w && !w->isHidden();
}

void Control::setVisible(bool on)
{
    if (QWidget* w = widget())
        w->setVisible(on);
}

bool Control::enabled() const
{
    const QWidget* w = widget();
    // Unlike visible, this includes the parents: a control in a disabled frame reports false.
    return w && w->isEnabled();
}

void Control::setEnabled(bool on)
{
    if (QWidget* w = widget())
        w->setEnabled(on);
}

int Control::left() const
{
    const QWidget* w = widget();
    return w ? twips(w->x()) : 0;
}

int Control::top() const
{
    const QWidget* w = widget();
    return w ? twips(w->y()) : 0;
}

int Control::width() const
{
    const QWidget* w = widget();
    return w ? twips(w->width()) : 0;
}

int Control::height() const
{
    const QWidget* w = widget();
    return w ? twips(w->height()) : 0;
}

void Control::setLeft(int t)
{
    move(t, top());
}

void Control::setTop(int t)
{
    move(left(), t);
}

void Control::setWidth(int t)
{
    move(left(), top(), t, height());
}

void Control::setHeight(int t)
{
    move(left(), top(), width(), t);
}

// A negative width or height leaves that side as it is: with w = -1 and h = 600 only the height
// changes.
void Control::move(int l, int t, int w, int h)
{
    QWidget* wid = widget();
    if (!wid)
        return;
    wid->move(pixels(l), pixels(t));
    if (w >= 0 || h >= 0) {
        const int pw = w >= 0 ? pixels(w) : wid->width();
        const int ph = h >= 0 ? pixels(h) : wid->height();
        wid->resize(qMax(0, pw), qMax(0, ph));
    }
}

void Control::setFocus()
{
    QWidget* w = widget();
    QWidget* target = focusTarget();
    // Refuses a disabled or hidden control, and one out of sight in a visible window, such as on a
    // tab page at the back. While the window itself is not shown yet the call is allowed, and Qt
    // keeps the widget as the one to get the focus later.
    if (!w || !target || !w->isEnabled() || (w->window() && w->window()->isVisible() && !w->isVisible())
        || w->isHidden())
        vb::raise(5);
    target->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    QWidget* t = const_cast<Control*>(this)->focusTarget();
    if (!t)
        return false;
    QWidget* f = QApplication::focusWidget();
    // With no focus widget in the program, as when another program is active, the window's
    // remembered one counts. A child of the target, such as an inner editor, counts as the
    // control.
    if (!f && t->window())
        f = t->window()->focusWidget();
    return f && (f == t || t->isAncestorOf(f));
}

int Control::tabIndex() const
{
    return m_form ? int(m_form->tabOrder().indexOf(const_cast<Control*>(this))) : 0;
}

void Control::setTabIndex(int index)
{
    if (!m_form)
        return;
    if (index < 0)
        vb::raise(380);
    QList<Control*> order = m_form->tabOrder();
    // The control is taken out before the position is limited. In A, B, C, moving A to 1 gives B,
    // A, C; moving it to 9 puts it last, at 2.
    order.removeAll(this);
    order.insert(qMin(index, int(order.size())), this);
    m_form->setTabOrder(order);
}

long Control::defaultBackColor() const
{
    return vbButtonFace;
}

long Control::backColor() const
{
    // A negative stored value means that no colour was set, and the kind's default applies.
    return m_backColor >= 0 ? m_backColor : defaultBackColor();
}

void Control::setBackColor(long color)
{
    // Kept even without a widget to colour, so that backColor still reports it.
    m_backColor = color;
    QWidget* w = colorWidget();
    if (!w)
        return;
    QPalette p = w->palette();
    const QColor c = toQColor(color);
    // Widget classes paint their background from different roles: entry fields from Base, buttons
    // from Button, others from Window. Setting the three covers them alike.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without this a child widget that paints no background of its own would show its parent's.
    w->setAutoFillBackground(true);
}

long Control::foreColor() const
{
    return m_foreColor >= 0 ? m_foreColor : vbWindowText;
}

void Control::setForeColor(long color)
{
    m_foreColor = color;
    QWidget* w = colorWidget();
    if (!w)
        return;
    QPalette p = w->palette();
    const QColor c = toQColor(color);
    // Set without a colour group, each role changes for disabled widgets too. Panel's caption, for
    // one, is painted with WindowText.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QString Control::fontName() const
{
    const QWidget* w = widget();
    return w ? w->font().family() : QString();
}

namespace {
// font() gives a const reference, so the change is made on a copy and set back; the other font
// properties stay as they were.
template<class F>
void changeFont(QWidget* w, F change)
{
    if (!w)
        return;
    QFont f = w->font();
    change(f);
    w->setFont(f);
}
} // namespace

void Control::setFontName(const QString& name)
{
    changeFont(widget(), [&](QFont& f) { f.setFamily(name); });
}

double Control::fontSize() const
{
    const QWidget* w = widget();
    // Qt answers -1 for a font whose size was given in pixels.
    return w ? w->font().pointSizeF() : 0;
}

void Control::setFontSize(double points)
{
    changeFont(widget(), [&](QFont& f) { f.setPointSizeF(points); });
}

bool Control::fontBold() const
{
    const QWidget* w = widget();
    return w && w->font().bold();
}

void Control::setFontBold(bool on)
{
    changeFont(widget(), [&](QFont& f) { f.setBold(on); });
}

bool Control::fontItalic() const
{
    const QWidget* w = widget();
    return w && w->font().italic();
}

void Control::setFontItalic(bool on)
{
    changeFont(widget(), [&](QFont& f) { f.setItalic(on); });
}

// Cancel and end act only when this control is the one being dragged, so a call on another control
// leaves a running drag alone. An unknown action raises 5.
void Control::Drag(int action)
{
    switch (action) {
    case vbCancelDrag:
        if (dragSource() == this)
            detail::cancelDrag();
        break;
    case vbBeginDrag: detail::beginDrag(this, QCursor::pos()); break;
    case vbEndDrag:
        if (dragSource() == this)
            detail::dropAt(QCursor::pos());
        break;
    default: vb::raise(5);
    }
}

// Must be called from the derived class's constructor body or later: registerWidget calls the
// virtual widget(), which does not reach the derived version while the base is being built.
void Control::hookEvents(QWidget* w)
{
    if (!w)
        return;
    registerWidget();
    auto* hook = new ControlHook(this, w);
    m_hooks.append(hook);
    w->installEventFilter(hook);
}

void Control::registerWidget()
{
    // The mark goes on the control's own widget even when an inner one is watched; controlOf gets
    // there by climbing.
    if (QWidget* own = widget())
        own->setProperty(controlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

// Name and index are not copied, they come from the clone's constructor.
void Control::copyCommon(const Control& from)
{
    m_tag = from.m_tag;
    m_helpContextId = from.m_helpContextId;
    const QWidget* src = from.widget();
    QWidget* dst = widget();
    if (src && dst) {
        dst->setGeometry(src->geometry());
        dst->setFont(src->font());
        dst->setEnabled(src->isEnabled());
        // The clone lies exactly over its source, so it stays hidden until it is shown explicitly.
        dst->setVisible(false);
    }
    // Colours are copied only where they were set, so that an unset one goes on following the
    // default.
    if (from.m_backColor >= 0)
        setBackColor(from.m_backColor);
    if (from.m_foreColor >= 0)
        setForeColor(from.m_foreColor);
}

} // namespace forms
