#pragma once
// The main window with child windows inside it: a QMainWindow holding a
// QMdiArea. A child form (setMdiChild in its constructor) opens inside it,
// maximised when the active child is. The active child's menus replace the
// main window's own while it is active; a child without menus leaves the
// main window's menus up.

#include "platform/forms/form.h"

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace forms {

enum Arrangement { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };

class MdiForm : public Form {
    Q_OBJECT

public:
    explicit MdiForm(const QString& name);
    ~MdiForm() override;

    // The MDI form that is loaded (the program has one); when none is and a
    // loader has been set, the loader loads it.
    static MdiForm* instance();
    // The MDI form if one exists, never loading one.
    static MdiForm* current();
    static void setLoader(std::function<MdiForm*()> loader);

    QMdiArea* area() const { return m_area; }
    // The children shown in the area, in the order they were first shown.
    QList<Form*> children() const;
    Form* activeChild() const; // the ActiveForm of the main window
    // The caption the program gave the main window. While the active child
    // is maximised the title bar shows the child's after it ("Kolvek
    // Laskutus - Yritys – [Avoimet laskut]"), and caption() answers both.
    QString ownCaption() const;
    void Arrange(int arrangement);

    // Shows the menus of the active child, or the main window's own.
    void updateMenus();

private:
    friend class Form;
    friend bool Unload(Form* form, int mode);

    QMdiSubWindow* attach(Form* child);
    void detach(Form* child);
    bool unloadWithChildren(int mode);
    void subWindowActivated(QMdiSubWindow* sub);

    QMdiArea* m_area = nullptr;
    QList<QMdiSubWindow*> m_subs;
    QList<QAction*> m_shownMenus;
};

} // namespace forms
