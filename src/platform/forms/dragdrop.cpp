#include "platform/forms/dragdrop.h"

#include "platform/forms/control.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {

// Watches the whole program while a drag goes: the pointer's moves are the
// drag's own, the release drops, Esc cancels.
class DragWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct DragState {
    Control* source = nullptr;
    QPointer<QObject> sourceObject; // tells when the source is gone
    QPoint start;
    bool moved = false;
    bool cursorSet = false;
    DragWatch* watch = nullptr;
};

DragState& drag()
{
    static DragState d;
    return d;
}

bool farFromStart(QPoint global)
{
    return (global - drag().start).manhattanLength() >= QApplication::startDragDistance();
}

// The source while it is there: a control of an unloaded form is gone
// even before its object is.
Control* liveSource()
{
    const DragState& d = drag();
    if (!d.sourceObject)
        return nullptr;
    Form* f = d.source->form();
    return !f || f->isLoaded() ? d.source : nullptr;
}

// Ends the drag and gives back what it carried (nullptr when the source is
// gone or none went).
Control* endDrag()
{
    DragState& d = drag();
    Control* source = liveSource();
    if (d.watch) {
        qApp->removeEventFilter(d.watch);
        d.watch->deleteLater();
    }
    if (d.cursorSet)
        QApplication::restoreOverrideCursor();
    d = DragState();
    return source;
}

void runDrop(Control* source, Control* target, double x, double y)
{
    if (source && target)
        guarded([&] { target->DragDrop(source, x, y); });
}

bool DragWatch::eventFilter(QObject* watched, QEvent* event)
{
    DragState& d = drag();
    if (!d.source || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!d.moved && farFromStart(global)) {
            d.moved = true;
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
            d.cursorSet = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        const QPoint global = me->globalPosition().toPoint();
        if (d.moved || farFromStart(global))
            detail::dropAt(global);
        else
            endDrag();
        // The release still reaches the widget that had the press.
        return false;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            endDrag();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

Control* dragSource()
{
    return liveSource();
}

bool dropOn(Control* target, double x, double y)
{
    if (!drag().source)
        return false;
    runDrop(endDrag(), target, x, y);
    return true;
}

namespace detail {

void pressed(Control* control, int button, int shift, QPoint global)
{
    if (button == 1 && !(shift & vbShiftMask) && control->dragMode() == vbAutomatic)
        beginDrag(control, global);
}

void beginDrag(Control* control, QPoint global)
{
    endDrag();
    DragState& d = drag();
    d.source = control;
    d.sourceObject = control->object();
    d.start = global;
    d.watch = new DragWatch;
    qApp->installEventFilter(d.watch);
}

void dropAt(QPoint global)
{
    if (!drag().source)
        return;
    Control* source = endDrag();
    QWidget* under = QApplication::widgetAt(global);
    Control* target = under ? controlOf(under) : nullptr;
    if (!target || !target->widget())
        return;
    const QPoint p = target->widget()->mapFromGlobal(global);
    runDrop(source, target, p.x() * double(TwipsPerPixel), p.y() * double(TwipsPerPixel));
}

void cancelDrag()
{
    endDrag();
}

} // namespace detail

} // namespace forms
