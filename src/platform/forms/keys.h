#pragma once
// Key codes and shift states as the program's key handlers know them, and
// key sending: SendKeys delivers the keys to the focused control as key
// events, so lock keys (Caps, Num, Scroll, Insert) are never touched.

#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace forms {

enum KeyCode {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37,
    vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKeyA = 65, vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107,
    vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111, vbKeyF1 = 112,
    vbKeyF2 = 113, vbKeyF7 = 118, vbKeyF8 = 119, vbKeyNumlock = 144, vbKeyScrollLock = 145,
    vbKeyComma = 188, vbKeyMinus = 189, vbKeyPeriod = 190,
};

enum ShiftState { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

int keyCodeOf(const QKeyEvent* event);           // 0 when the key has no code
int shiftStateOf(Qt::KeyboardModifiers modifiers);
int keyAsciiOf(const QKeyEvent* event);          // 0 when the key gives no character

// The widget that keys go to: the focus widget, or the one that will have
// the focus in the active form when the window system has not activated it.
QWidget* keyTarget();

// The old SendKeys notation: letters as themselves, + Shift, ^ Ctrl, % Alt,
// (…) to group, ~ Enter, {ENTER} {BS} {TAB} {ESC} {UP} {DOWN} {LEFT}
// {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL} {F1}…{F16}, {+} {^} {%}
// {~} {(} {)} {{} {}} for the characters, {x n} for n repeats. With wait the
// keys are handled before SendKeys returns; otherwise they are queued.
// A malformed text raises error 5.
void SendKeys(const QString& keys, bool wait = false);

// The model of the lock-key states that the key-state controls show.
enum LockKey { CapsLock = 0, NumLock = 1, InsertLock = 2, ScrollLock = 3 };
bool lockKeyState(LockKey key);
void setLockKeyState(LockKey key, bool on);

} // namespace forms
