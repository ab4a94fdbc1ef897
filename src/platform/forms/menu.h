#pragma once
// Menu items: named, with a caption ("&" for the access key, "-" for a
// separator), checked, enabled and visible, with submenus; numbered arrays
// through ControlArray<MenuItem>. A top-level item is created with its form,
// the others with their parent item. A top item's Click runs as it opens.

#include "platform/forms/control.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace forms {

class MenuItem : public QObject, public Control {
    Q_OBJECT

public:
    MenuItem(Form* form, const QString& name, int index = -1);
    MenuItem(MenuItem* parent, const QString& name, int index = -1);
    ~MenuItem() override;

    ControlKind kind() const override { return ControlKind::Menu; }
    QObject* object() override { return this; }

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool checked() const;
    void setChecked(bool on);
    bool visible() const override;
    void setVisible(bool on) override;
    bool enabled() const override;
    void setEnabled(bool on) override;
    // The "&Ikkuna" kind of item: its menu ends with the main window's
    // child windows.
    void setWindowList(bool on);

    QString defaultValue() const override { return m_caption; }
    void setDefaultValue(const QString& value) override { setCaption(value); }

    QAction* action() const { return m_action; }
    MenuItem* parentItem() const { return m_parent; }
    const QList<MenuItem*>& items() const { return m_items; }

    // Fires Click as a choice of the item would.
    void choose();

    Event<> Click;

    Control* cloneElement(int index) const override;
    void placeAfter(Control* element) override;

private:
    void createAction();
    QMenu* ensureMenu();
    void fillWindowList();
    QList<QAction*> containerActions() const;
    void insertInto(QAction* before);

    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    MenuItem* m_parent = nullptr;
    QList<MenuItem*> m_items;
    QString m_caption;
    bool m_windowList = false;
    QList<QAction*> m_windowActions;
};

} // namespace forms
