/*
 * Translates Qt key events into the numeric key codes, shift masks and character codes that key
 * handlers work with. In the other direction, SendKeys has its text parsed into a list of strokes,
 * then looks up a target widget for each stroke and gives it a press and a release event. Parsing
 * ends before the first event goes out, so a malformed text sends nothing. The lock-key states at
 * the end are a separate array that neither direction reads or changes.
 */
#include "platform/forms/keys.h"

#include "platform/forms/form.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <array>

namespace forms {

// Letters, digits and function keys are mapped by their distance from the first of their run, as
// both numberings are consecutive there: C gives 65 + 2 = 67 and F5 gives 112 + 4 = 116.
int keyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    // Qt uses the same key value for a digit on the keypad and in the top row, so this modifier
    // tells them apart: 7 gives 96 + 7 = 103 on the keypad and 48 + 7 = 55 elsewhere.
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (keypad ? vbKeyNumpad0 : vbKey0) + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    // Qt reports Shift+Tab as Backtab; the Shift itself shows in shiftStateOf.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_NumLock: return vbKeyNumlock;
    case Qt::Key_ScrollLock: return vbKeyScrollLock;
    case Qt::Key_Asterisk: return keypad ? vbKeyMultiply : 0;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : vbKeyMinus;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 0;
    // On the keypad comma and period share the decimal code, so it does not matter which separator
    // the layout produces.
    case Qt::Key_Comma: return keypad ? vbKeyDecimal : vbKeyComma;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : vbKeyPeriod;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_Odiaeresis: return 192;
    case Qt::Key_Aring: return 221;
    default: return 0;
    }
}

// The masks are separate bits, so Shift+Alt gives 1 | 4 = 5. Other modifiers, such as the keypad
// one, are dropped.
int shiftStateOf(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0)
           | ((m & Qt::AltModifier) ? vbAltMask : 0);
}

int keyAsciiOf(const QKeyEvent* e)
{
    // Decided by the key before the text is looked at, so Enter gives 13 even when the event
    // carries no text or a line feed.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const ushort u = t.at(0).unicode();
    if (u == 127)
        return 0;
    // Control characters skip the code page conversion: Ctrl+C with the text character 3 gives 3.
    if (u < 32)
        return u;
    const int code = vb::ansiCode(t.at(0));
    return code < 0 ? '?' : code;
}

QWidget* keyTarget()
{
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (Form* f = activeForm()) {
        if (QWidget* w = f->focusWidget())
            return w;
        return f->client();
    }
    return nullptr;
}

namespace {

struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

struct Named {
    const char* name;
    int key;
    const char* text;
};

// The braced name is upper-cased before it is compared, so the names here must be upper case. F
// keys and lock names are handled before this table is searched.
const Named namedKeys[] = {
    {"ENTER", Qt::Key_Return, "\r"},  {"BS", Qt::Key_Backspace, "\b"},
    {"BKSP", Qt::Key_Backspace, "\b"}, {"BACKSPACE", Qt::Key_Backspace, "\b"},
    {"TAB", Qt::Key_Tab, "\t"},       {"ESC", Qt::Key_Escape, "\x1b"},
    {"ESCAPE", Qt::Key_Escape, "\x1b"}, {"UP", Qt::Key_Up, ""},
    {"DOWN", Qt::Key_Down, ""},       {"LEFT", Qt::Key_Left, ""},
    {"RIGHT", Qt::Key_Right, ""},     {"HOME", Qt::Key_Home, ""},
    {"END", Qt::Key_End, ""},         {"PGUP", Qt::Key_PageUp, ""},
    {"PGDN", Qt::Key_PageDown, ""},   {"INS", Qt::Key_Insert, ""},
    {"INSERT", Qt::Key_Insert, ""},   {"DEL", Qt::Key_Delete, ""},
    {"DELETE", Qt::Key_Delete, ""},   {"HELP", Qt::Key_Help, ""},
    {"BREAK", Qt::Key_Pause, ""},
};

// Lock keys are left alone: naming one sends nothing.
bool isLockName(const QString& n)
{
    return n == QLatin1String("CAPSLOCK") || n == QLatin1String("NUMLOCK")
           || n == QLatin1String("SCROLLLOCK");
}

// Without modifiers, "a" becomes Key_A with the text "a", and "A" becomes Key_A plus Shift with
// the text "A".
KeyStroke charStroke(QChar c, Qt::KeyboardModifiers mods)
{
    KeyStroke s;
    s.modifiers = mods;
    const QChar up = c.toUpper();
    if (up >= QLatin1Char('A') && up <= QLatin1Char('Z')) {
        s.key = Qt::Key_A + (up.unicode() - 'A');
        if (c.isUpper())
            s.modifiers |= Qt::ShiftModifier;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        s.key = Qt::Key_Return;
    } else {
        // Qt's key values for printable Latin-1 characters equal the upper-case character's code,
        // so "ä" becomes Key_Adiaeresis, which keyCodeOf knows.
        s.key = up.unicode();
    }
    // Ctrl with a letter carries its control character, C giving 67 - 65 + 1 = 3. Ctrl with
    // another character, or Alt, leaves the text empty.
    if (mods & Qt::ControlModifier) {
        if (up >= QLatin1Char('A') && up <= QLatin1Char('Z'))
            s.text = QChar(up.unicode() - 'A' + 1);
    } else if (!(mods & Qt::AltModifier)) {
        s.text = (mods & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    }
    return s;
}

// The callers count on this not returning: they go on to use positions and values that are invalid
// after a failed check.
void badKeys()
{
    vb::raise(5);
}

// One key or a braced name at position i; appends to out.
void parseOne(const QString& keys, qsizetype& i, Qt::KeyboardModifiers mods, QList<KeyStroke>& out)
{
    const QChar c = keys.at(i);
    if (c == QLatin1Char('~')) {
        out.append({Qt::Key_Return, mods, QStringLiteral("\r")});
        ++i;
        return;
    }
    if (c == QLatin1Char('{')) {
        // "{}}" is the closing brace itself.
        qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
        // For "{}}" at position 0 the closing brace is at 2 and the name is "}". A bare "{}" gives
        // -1 and so error 5.
        if (i + 1 < keys.size() && keys.at(i + 1) == QLatin1Char('}'))
            close = i + 2 < keys.size() && keys.at(i + 2) == QLatin1Char('}') ? i + 2 : -1;
        if (close < 0)
            badKeys();
        QString inner = keys.mid(i + 1, close - i - 1);
        // Moved past the brace before the name is examined, so the early return for lock names
        // still makes progress in parseKeys.
        i = close + 1;
        int count = 1;
        const qsizetype space = inner.lastIndexOf(QLatin1Char(' '));
        // A space at position 0 is the key itself, as in "{ }". In "{UP 3}" the space is at 2,
        // giving the count 3 and the name "UP".
        if (space > 0) {
            bool ok = false;
            count = inner.mid(space + 1).toInt(&ok);
            // A count of 0 is accepted and appends nothing.
            if (!ok || count < 0)
                badKeys();
            inner = inner.left(space);
        }
        const QString name = inner.toUpper();
        KeyStroke s;
        bool found = false;
        // Single characters come first, so "{F}" is the letter and "{+}" the plus sign.
        if (inner.size() == 1) {
            s = charStroke(inner.at(0), mods);
            found = true;
        } else if (isLockName(name)) {
            return;
        } else if (name.size() >= 2 && name.at(0) == QLatin1Char('F')) {
            bool ok = false;
            const int n = name.mid(1).toInt(&ok);
            if (ok && n >= 1 && n <= 16) {
                s = {Qt::Key_F1 + n - 1, mods, {}};
                found = true;
            }
        }
        if (!found) {
            for (const Named& k : namedKeys) {
                if (name == QLatin1String(k.name)) {
                    s = {k.key, mods, QString::fromLatin1(k.text)};
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            badKeys();
        for (int n = 0; n < count; ++n)
            out.append(s);
        return;
    }
    if (c == QLatin1Char('}') || c == QLatin1Char(')'))
        badKeys();
    out.append(charStroke(c, mods));
    ++i;
}

// Modifiers start afresh for each key or group: "+ab" shifts a alone, while "+(ab)" shifts both.
// Prefixes add up, so "^+a" has Ctrl and Shift.
QList<KeyStroke> parseKeys(const QString& keys)
{
    QList<KeyStroke> out;
    qsizetype i = 0;
    while (i < keys.size()) {
        Qt::KeyboardModifiers mods;
        while (i < keys.size()) {
            const QChar c = keys.at(i);
            if (c == QLatin1Char('+'))
                mods |= Qt::ShiftModifier;
            else if (c == QLatin1Char('^'))
                mods |= Qt::ControlModifier;
            else if (c == QLatin1Char('%'))
                mods |= Qt::AltModifier;
            else
                break;
            ++i;
        }
        // A modifier with no key after it is malformed.
        if (i >= keys.size())
            badKeys();
        if (keys.at(i) == QLatin1Char('(')) {
            ++i;
            while (i < keys.size() && keys.at(i) != QLatin1Char(')'))
                parseOne(keys, i, mods, out);
            if (i >= keys.size())
                badKeys();
            ++i;
        } else {
            parseOne(keys, i, mods, out);
        }
    }
    return out;
}

} // namespace

void SendKeys(const QString& keys, bool wait)
{
    const QList<KeyStroke> strokes = parseKeys(keys);
    for (const KeyStroke& s : strokes) {
        // Each key goes where the focus is when it arrives: an Enter may
        // move it on.
        QPointer<QWidget> target = keyTarget();
        if (!target)
            return;
        if (wait) {
            QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, s.text);
            QCoreApplication::sendEvent(target, &press);
            // Handling the press may have destroyed the widget, which clears the QPointer. The
            // release is then skipped and the next stroke looks up a new target.
            if (!target)
                continue;
            QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, s.text);
            QCoreApplication::sendEvent(target, &release);
        } else {
            // The event queue takes ownership of posted events, so they are made on the heap,
            // unlike the stack events above.
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, s.key, s.modifiers, s.text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, s.key, s.modifiers, s.text));
        }
    }
}

namespace {
std::array<bool, 4> g_locks = {false, true, true, false};
}

bool lockKeyState(LockKey key)
{
    // The mask keeps the index within the four entries, which stand in LockKey order; changing
    // their number means changing the mask too.
    return g_locks[static_cast<size_t>(key) & 3];
}

void setLockKeyState(LockKey key, bool on)
{
    g_locks[static_cast<size_t>(key) & 3] = on;
}

} // namespace forms
