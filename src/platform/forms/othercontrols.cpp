/*
 * Builds the controls on Qt objects and passes Qt's signals on to the program's events through
 * guarded. Text values come in by setDefaultValue, which goes on to the same typed setter that
 * code calls, so both routes obey the same checks. Setters that check a range raise 380 before
 * they change anything; text that cannot be parsed raises 13. When code sets a scroll bar, a
 * masked box or a key state, the setter runs Change itself instead of leaving it to a Qt signal.
 */
#include "platform/forms/othercontrols.h"

#include "platform/forms/colors.h"
#include "platform/forms/dispatch.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"

#include <QSignalBlocker>

namespace forms {

namespace {
// Takes the words in English or Finnish in any letter case, else a whole number: "-1" and "5" are
// true, "0" is false. Empty text and "1.5" are no whole numbers and raise 13.
bool parseTruth(const QString& value)
{
    const QString t = value.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("Epätosi"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        vb::raise(13);
    return n != 0;
}
} // namespace

// ---- Timer ----

Timer::Timer(QWidget* container, const QString& name, int index) : QObject(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    connect(&m_timer, &QTimer::timeout, this, [this] { guarded([this] { Tick(); }); });
}

void Timer::setInterval(int ms)
{
    if (ms < 0 || ms > 65535)
        vb::raise(380);
    m_interval = ms;
    restart();
}

void Timer::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

// Stopping first means that each call begins a full new period. An interval of 0 must not reach
// QTimer, which would then fire on every pass of the event loop. The seams are asked only here, so
// setRealTimers reaches an existing timer at its next setInterval or setEnabled.
void Timer::restart()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0 && (!seams::active() || seams::realTimers()))
        m_timer.start(m_interval);
}

void Timer::fireTick()
{
    if (m_enabled && m_interval > 0)
        Tick();
}

void Timer::setDefaultValue(const QString& value)
{
    setEnabled(parseTruth(value));
}

Control* Timer::cloneElement(int index) const
{
    auto* c = new Timer(form() ? form()->client() : nullptr, name(), index);
    // A new Timer starts out enabled, so calling setInterval here could start it before the
    // original's Enabled is copied. Writing the field leaves the one start to setEnabled below.
    c->m_interval = m_interval;
    c->setTag(tag());
    c->setEnabled(m_enabled);
    return c;
}

// ---- VScrollBar ----

VScrollBar::VScrollBar(QWidget* container, const QString& name, int index)
    : QScrollBar(Qt::Vertical, containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setRange(0, 32767);
    // Dragging also gives valueChanged at each step, which isSliderDown filters out: a drag from
    // 10 to 40 runs Scroll on the way and Change once, on release. A range change that forces the
    // value to move does run Change here, as the flag is down then.
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (!m_settingFromCode && !isSliderDown())
            guarded([this] { Change(); });
    });
    connect(this, &QScrollBar::sliderMoved, this, [this](int) { guarded([this] { Scroll(); }); });
    connect(this, &QScrollBar::sliderReleased, this, [this] { guarded([this] { Change(); }); });
    hookEvents(this);
}

void VScrollBar::setValue(int v)
{
    if (v < qMin(minimum(), maximum()) || v > qMax(minimum(), maximum()))
        vb::raise(380);
    if (v == value())
        return;
    // Qt emits valueChanged inside its setValue. The flag silences the handler above, so that
    // Change runs once, from the last line here.
    m_settingFromCode = true;
    QScrollBar::setValue(v);
    m_settingFromCode = false;
    Change();
}

void VScrollBar::setDefaultValue(const QString& value)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    if (!ok)
        vb::raise(13);
    setValue(v);
}

Control* VScrollBar::cloneElement(int index) const
{
    auto* c = new VScrollBar(parentWidget(), name(), index);
    c->setRange(minimum(), maximum());
    c->setSingleStep(singleStep());
    c->setPageStep(pageStep());
    c->copyCommon(*this);
    return c;
}

// ---- MaskedEdit ----

MaskedEdit::MaskedEdit(QWidget* container, const QString& name, int index)
    : QLineEdit(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    // Qt gives textEdited for the user's editing alone, so a text set by code gets its Change from
    // setText.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_settingFromCode)
            guarded([this] { Change(); });
    });
    hookEvents(this);
}

long MaskedEdit::defaultBackColor() const
{
    return vbWindowBackground;
}

// Rewrites the old notation as a Qt input mask: "##.##" becomes "00\.00;_". The Qt letters chosen
// allow a place to stay empty.
void MaskedEdit::setMask(const QString& mask)
{
    m_mask = mask;
    QString qt;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '#': qt += QLatin1Char('0'); break;
        case '?': qt += QLatin1Char('a'); break;
        case 'A':
        case 'a': qt += QLatin1Char('n'); break;
        case '&':
        case 'C': qt += QLatin1Char('x'); break;
        case '>':
        case '<': qt += c; break;
        case '\\':
            // Takes the escaped character along, so that it isn't read as a placeholder in the
            // next round. A backslash that ends the mask is dropped.
            if (i + 1 < mask.size())
                qt += QLatin1Char('\\') + mask.at(++i);
            break;
        default:
            // Literals are escaped because many mean something to Qt: a plain "0" in the old mask
            // would otherwise turn into a digit place.
            qt += QLatin1Char('\\');
            qt += c;
        }
    }
    // The "_" after the semicolon is the sign for an unfilled place, and clipText looks for the
    // same sign. No mask at all must be given as an empty string, which turns masking off.
    setInputMask(mask.isEmpty() ? QString() : qt + QStringLiteral(";_"));
}

// Walks the mask and the shown text side by side, keeping the filled placeholders: mask "##-##"
// showing "12-3_" gives "123".
QString MaskedEdit::clipText() const
{
    if (m_mask.isEmpty())
        return text();
    QString out;
    // With a mask, text() leaves the blanks out, and the positions would no longer match the mask.
    const QString t = displayText();
    qsizetype pos = 0;
    for (qsizetype i = 0; i < m_mask.size() && pos < t.size(); ++i) {
        const QChar c = m_mask.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<'))
            continue;
        // An escaped literal is two characters in the mask but one on the screen; the case signs
        // above take no place on the screen.
        if (c == QLatin1Char('\\')) {
            ++i;
            ++pos;
            continue;
        }
        const bool placeholder = QStringLiteral("#?Aa&C").contains(c);
        if (placeholder && t.at(pos) != QLatin1Char('_'))
            out += t.at(pos);
        ++pos;
    }
    return out;
}

// Runs Change even when the text is the same as before, unlike the scroll bar's setValue.
void MaskedEdit::setText(const QString& text)
{
    m_settingFromCode = true;
    QLineEdit::setText(text);
    m_settingFromCode = false;
    Change();
}

Control* MaskedEdit::cloneElement(int index) const
{
    auto* c = new MaskedEdit(parentWidget(), name(), index);
    c->setMask(m_mask);
    c->m_format = m_format;
    c->copyCommon(*this);
    return c;
}

// ---- KeyState ----

KeyState::KeyState(QWidget* container, const QString& name, int index)
    : QLabel(containerWidget(container)), Control(container, name, index)
{
    setObjectName(key());
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QLabel::setAlignment(Qt::AlignCenter);
    refresh();
    hookEvents(this);
}

void KeyState::setStyle(int style)
{
    if (style < 0 || style > 3)
        vb::raise(380);
    m_style = style;
    refresh();
}

// Asked from the key model each time and not stored, so controls with the same Style give the same
// value.
bool KeyState::value() const
{
    return lockKeyState(static_cast<LockKey>(m_style));
}

void KeyState::setValue(bool on)
{
    if (on == value())
        return;
    setLockKeyState(static_cast<LockKey>(m_style), on);
    refresh();
    Change();
}

void KeyState::setDefaultValue(const QString& value)
{
    setValue(parseTruth(value));
}

// Being enabled is what shows the state: the label is disabled while its key is off.
void KeyState::refresh()
{
    static const char* const names[4] = {"CAPS", "NUM", "INS", "SCRL"};
    setText(QString::fromLatin1(names[m_style & 3]));
    setEnabled(value());
}

Control* KeyState::cloneElement(int index) const
{
    auto* c = new KeyState(parentWidget(), name(), index);
    c->setStyle(m_style);
    c->copyCommon(*this);
    return c;
}

} // namespace forms
