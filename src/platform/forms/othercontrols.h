#pragma once
// Timers, vertical scroll bars, masked edit boxes and the lock-key state
// indicators.

#include "platform/forms/control.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QScrollBar>
#include <QTimer>

namespace forms {

// Ticks every Interval milliseconds while Enabled (an Interval of 0 never
// ticks). While the test seams are on, only fireTick ticks it.
class Timer : public QObject, public Control {
    Q_OBJECT

public:
    Timer(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::Timer; }
    QObject* object() override { return this; }

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool on) override;
    bool visible() const override { return false; }
    void setVisible(bool) override {}

    // One tick now, as the timer would give it.
    void fireTick();

    QString defaultValue() const override { return m_enabled ? QStringLiteral("True") : QStringLiteral("False"); }
    void setDefaultValue(const QString& value) override;

    Event<> Tick; // the Timer event

    Control* cloneElement(int index) const override;

private:
    void restart();
    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

class VScrollBar : public QScrollBar, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QScrollBar)

public:
    VScrollBar(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::VScrollBar; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    int min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int smallChange() const { return singleStep(); }
    void setSmallChange(int v) { setSingleStep(v); }
    int largeChange() const { return pageStep(); }
    void setLargeChange(int v) { setPageStep(v); }
    int value() const { return QScrollBar::value(); }
    // A change runs Change; outside Min..Max is error 380.
    void setValue(int v);

    QString defaultValue() const override { return QString::number(value()); }
    void setDefaultValue(const QString& value) override;

    Event<> Change;
    Event<> Scroll;

    Control* cloneElement(int index) const override;

private:
    bool m_settingFromCode = false;
};

// An edit box with an input mask in the old notation (# digit, ? letter,
// A letter or digit, & any character, \ literal; other characters are
// literals) and a display format kept for the program.
class MaskedEdit : public QLineEdit, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QLineEdit)

public:
    MaskedEdit(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::MaskedEdit; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString mask() const { return m_mask; }
    void setMask(const QString& mask);
    QString format() const { return m_format; }
    void setFormat(const QString& format) { m_format = format; }
    QString text() const { return QLineEdit::text(); }
    // The text without the mask's literals.
    QString clipText() const;
    void setText(const QString& text);

    QString defaultValue() const override { return text(); }
    void setDefaultValue(const QString& value) override { setText(value); }

    Event<> Change;

    Control* cloneElement(int index) const override;

protected:
    long defaultBackColor() const override;

private:
    QString m_mask;
    QString m_format;
    bool m_settingFromCode = false;
};

// Shows and sets the state of a lock key (the program's own model of it:
// key sending never changes it).
class KeyState : public QLabel, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QLabel)

public:
    // Style: 0 Caps Lock, 1 Num Lock, 2 Insert, 3 Scroll Lock.
    KeyState(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::KeyState; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    int style() const { return m_style; }
    void setStyle(int style);
    bool value() const;
    void setValue(bool on);

    QString defaultValue() const override { return value() ? QStringLiteral("True") : QStringLiteral("False"); }
    void setDefaultValue(const QString& value) override;

    Event<> Change;

    Control* cloneElement(int index) const override;

private:
    void refresh();
    int m_style = 0;
};

} // namespace forms
