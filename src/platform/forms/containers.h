#pragma once
// Controls that hold others: frames (option buttons in one frame form one
// group), three-dimensional panels whose caption doubles as a display box,
// and the tab control with a page per tab. Controls placed on a container
// take it (or a tab page) as their container; their twips are relative to it.

#include "platform/forms/control.h"

#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>

namespace forms {

class Frame : public QGroupBox, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QGroupBox)

public:
    Frame(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::Frame; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    bool threeD() const { return m_threeD; }
    void setThreeD(bool on) { m_threeD = on; }

    QString defaultValue() const override { return caption(); }
    void setDefaultValue(const QString& value) override { setCaption(value); }

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_threeD = false;
};

class Panel : public QFrame, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QFrame)

public:
    enum Bevel { bvNone = 0, bvInset = 1, bvRaised = 2 };
    Panel(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::Panel; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // vbLeftJustify, vbRightJustify or vbCenter (the default).
    void setAlignment(int alignment);
    int bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(int bevel);
    void setBevelWidth(int pixels);
    // A caption wider than the panel is drawn in a smaller type, down to
    // half the panel's own, so that it shows whole (a sum under a narrow
    // grid column); one too wide even so is cut at its start with an
    // ellipsis, never shown as another text. Off by default.
    bool fitsCaption() const { return m_fitCaption; }
    void setFitCaption(bool on);
    // The type, the room (pixels, in the panel) and the text the caption is
    // drawn with at the panel's present size.
    QFont captionFont() const;
    QRect captionRect() const;
    QString shownCaption() const;

    QString defaultValue() const override { return m_caption; }
    void setDefaultValue(const QString& value) override { setCaption(value); }

    Event<> Click;

    Control* cloneElement(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyBevel();
    QString m_caption;
    int m_alignment = 2;
    int m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    bool m_fitCaption = false;
};

class TabControl : public QTabWidget, public Control {
    Q_OBJECT
    FORMS_WIDGET_CONTROL(QTabWidget)

public:
    TabControl(QWidget* container, const QString& name, int index = -1);

    ControlKind kind() const override { return ControlKind::TabControl; }
    QObject* object() override { return this; }
    QWidget* widget() override { return this; }

    // Sets the number of tabs (pages are added or removed at the end).
    void setTabs(int count);
    int tabs() const { return count(); }
    QWidget* page(int tab) const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    void setTabEnabled(int tab, bool on) { QTabWidget::setTabEnabled(tab, on); }
    void setTabVisible(int tab, bool on) { QTabWidget::setTabVisible(tab, on); }

    // The Tab property; a change runs Click(previous tab).
    int tab() const { return currentIndex(); }
    void setTab(int tab);

    QString defaultValue() const override { return QString::number(tab()); }
    void setDefaultValue(const QString& value) override;

    Event<int> Click; // PreviousTab

    Control* cloneElement(int index) const override;

private:
    int m_previous = 0;
    bool m_settingTab = false;
};

} // namespace forms
