#pragma once
// Dragging one control onto another inside the program, as the old forms
// did: a drag carries the source control itself, and the control under the
// pointer where the left button is let go gets its DragDrop event with the
// source and the point (twips in the target).
//
// A control in automatic drag mode (setDragMode(vbAutomatic)) starts a drag
// on a left-button press without Shift; the press still does its own work
// first (a list selects the pressed item, a grid moves to the pressed row),
// so the drop finds that item or row current. Control::Drag starts, ends or
// cancels a drag from code. While a drag goes the pointer moves nothing
// under it (a list keeps its item, a grid its row), Esc cancels it, and a
// release where the press was is a click, not a drop.
//
//   lstKentta->setDragMode(forms::vbAutomatic);
//   txtSQL(i)->DragDrop += [](forms::Control* source, double, double) { ... };
//
// Tests drop without a mouse: a press sent to the source (or Drag()), then
// forms::dropOn(target).

#include <QPoint>

namespace forms {

class Control;

// The Drag actions (MsgBox has the name vbCancel).
enum DragAction { vbCancelDrag = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum DragModeValue { vbManual = 0, vbAutomatic = 1 };

// The control being dragged; nullptr when no drag goes.
Control* dragSource();

// The drop that letting the button go over `target` makes: the drag ends
// and the target's DragDrop runs with the source and x, y. A handler's
// error is reported as a user's action's is. False when no drag was going
// (nothing runs). A null target ends the drag with no drop.
bool dropOn(Control* target, double x = 0, double y = 0);

namespace detail {
// A mouse press the control's events saw (button and shift as MouseDown
// has them, the point on the screen): starts the drag of an automatic
// control.
void pressed(Control* control, int button, int shift, QPoint global);
void beginDrag(Control* control, QPoint global);
// Ends the drag with a drop on the control under the screen point.
void dropAt(QPoint global);
// Ends a going drag without a drop (the seams' reset, Drag(vbCancelDrag)).
void cancelDrag();
} // namespace detail

} // namespace forms
