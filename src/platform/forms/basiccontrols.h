#pragma once
// Text boxes, labels, command buttons, check boxes, option buttons, image
// controls and picture boxes. Every one is created with its container, its
// name and its index in a control array (-1 for none). Setting a value from
// code runs the same handler a user's change runs (Change, Click).

#include "platform/forms/control.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace forms {

enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class TextBox : public QWidget, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QWidget)

public:
    TextBox(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::TextBox; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    // A multi-line box's text has CR LF between its lines.
    QString text() const;
    void setText(const QString& text);

    bool multiLine() const { return m_multi != nullptr; }
    void setMultiLine(bool on);
    enum ScrollBars { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };
    void setScrollBars(int bars);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool locked() const { return m_locked; }
    void setLocked(bool on);
    void setPasswordChar(const QString& c);
    void setAlignment(int alignment);

    // Positions count characters from 0, as SelStart did.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);

    QString defaultValue() const override { return text(); }
    void setDefaultValue(const QString& value) override { setText(value); }

    QWidget* editor() const;

    Event<> Change;
    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    QWidget* colorWidget() override { return editor(); }
    QWidget* focusTarget() override { return editor(); }
    long defaultBackColor() const override;

private:
    void build(bool multi);
    void userChanged();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    int m_maxLength = 0;
    bool m_locked = false;
    bool m_settingText = false;
    int m_scrollBars = 0;
};

class Label : public QLabel, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QLabel)

public:
    Label(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::Label; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return m_caption; }
    // Runs Change at once, before returning: labels are the program's
    // command channels between windows.
    void setCaption(const QString& caption);
    void setAlignment(int alignment);
    void setAutoSize(bool on);
    // 0: transparent, 1: opaque.
    void setBackStyle(int style);
    void setBorderStyle(int style);

    QString defaultValue() const override { return m_caption; }
    void setDefaultValue(const QString& value) override { setCaption(value); }

    Event<> Change;
    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_autoSize = false;
};

class CommandButton : public QPushButton, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QPushButton)

public:
    CommandButton(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::CommandButton; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Enter anywhere in the form presses the default button, Esc the
    // cancel button; one of each per form.
    bool isDefault() const { return m_isDefault; }
    void setDefault(bool on);
    bool isCancel() const { return m_isCancel; }
    void setCancel(bool on);
    // Value = True presses the button from code.
    void setValue(bool on);
    void press() { setValue(true); }
    // A caption too long for one line breaks at its blanks, as the old
    // buttons did.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    QString defaultValue() const override { return QStringLiteral("False"); }
    void setDefaultValue(const QString& value) override;

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isDefault = false;
    bool m_isCancel = false;
    bool m_wordWrap = false;
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QCheckBox)

public:
    enum Value { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
    CheckBox(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::CheckBox; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int value() const;
    // A change runs Click.
    void setValue(int value);
    // The three-dimensional kind of the old toolkit.
    bool threeD() const { return m_threeD; }
    void setThreeD(bool on) { m_threeD = on; }

    QString defaultValue() const override { return QString::number(value()); }
    void setDefaultValue(const QString& value) override;

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void nextCheckState() override;

private:
    bool m_threeD = false;
};

class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QRadioButton)

public:
    OptionButton(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::OptionButton; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool value() const { return isChecked(); }
    // True clears the other buttons of the same container and runs Click.
    void setValue(bool on);
    bool threeD() const { return m_threeD; }
    void setThreeD(bool on) { m_threeD = on; }

    QString defaultValue() const override { return value() ? QStringLiteral("True") : QStringLiteral("False"); }
    void setDefaultValue(const QString& value) override;

    Event<> Click;

    Control* cloneElement(int index) const override;

private:
    bool m_threeD = false;
};

// A picture; Stretch scales it to the control.
class Image : public QLabel, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QLabel)

public:
    Image(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::Image; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    // LoadPicture: 53 for a missing file, 481 for one that is no picture;
    // "" clears.
    void loadPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    void setStretch(bool on);

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QPixmap m_picture;
    bool m_stretch = false;
};

// A framed box holding a picture, and a container for other controls.
class PictureBox : public QFrame, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QFrame)

public:
    PictureBox(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::PictureBox; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    void loadPicture(const QString& path);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

// The picture in a file, for Image and PictureBox.
QPixmap LoadPicture(const QString& path);

} // namespace forms
