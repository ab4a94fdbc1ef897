#pragma once
// A form with the lifetime the program was written for: one instance per
// form class, loaded on first use (constructor, then Form_Load), shown
// modeless or modal, hidden (its controls keep their values for the caller)
// or unloaded. A modal Show runs a nested event loop until the form hides or
// unloads. The loaded forms are listed in load order.
//
// A form class creates its controls in its constructor, in the order the
// program lists them, and connects their events to its handlers:
//
//   class frmJakso : public forms::Form {
//   public:
//       forms::TextBox* txtAlku;
//       forms::CommandButton* cmdOK;
//       frmJakso() : Form("frmJakso") {
//           txtAlku = new forms::TextBox(this, "txtAlku");
//           cmdOK = new forms::CommandButton(this, "cmdOK");
//           cmdOK->setDefault(true);
//           cmdOK->Click.connect(this, &frmJakso::cmdOK_Click);
//       }
//   private:
//       void Form_Load() override;
//       void cmdOK_Click();
//   };
//
//   forms::get<frmJakso>().Show(forms::vbModal);  // loads it on first use

#include "platform/forms/control.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <typeindex>
#include <typeinfo>

class QEventLoop;

namespace forms {

class CommandButton;
class MenuItem;
class MdiForm;

enum ShowMode { vbModeless = 0, vbModal = 1 };
enum WindowStateValue { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// QueryUnload's UnloadMode.
enum UnloadMode {
    vbFormControlMenu = 0, // the close box or the window menu
    vbFormCode = 1,        // Unload from code
    vbAppWindows = 2,      // the session ending
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,     // a child because its MDI parent is closing
    vbFormOwner = 5,
};

class Form : public QMainWindow {
    Q_OBJECT

public:
    explicit Form(const QString& name);
    ~Form() override;

    const QString& name() const { return m_name; }
    // The area the controls live in, below the menu bar.
    QWidget* client() const { return m_client; }
    bool isLoaded() const { return m_loaded; }

    // Show: loads the form when needed. Modal: returns when the form hides
    // or unloads. Error 400 when a visible modeless form is shown modally.
    void Show(int modal = vbModeless);
    void Hide();
    bool visible() const;
    bool isModal() const { return m_modalLoop != nullptr; }

    QString caption() const;
    void setCaption(const QString& caption);
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // Outer geometry in twips (window frame included), the inner size in
    // twips (ScaleWidth, ScaleHeight), and the inner size set directly.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width = -1, int height = -1);
    int scaleWidth() const;
    int scaleHeight() const;
    void setClientSize(int widthTwips, int heightTwips);

    int windowState() const;
    void setWindowState(int state);

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    // The MDIChild property, fixed in the constructor.
    bool isMdiChild() const { return m_mdiChild; }
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int id) { m_helpContextId = id; }

    // The controls in creation order (run-time loaded elements last).
    const QList<Control*>& controls() const { return m_controls; }
    // By key: "name" or "name(i)"; nullptr when there is none.
    Control* control(const QString& key) const;
    Control* activeControl() const;

    CommandButton* defaultButton() const { return m_default; }
    CommandButton* cancelButton() const { return m_cancel; }

    // The top-level menu items in order.
    const QList<MenuItem*>& topMenus() const { return m_topMenus; }
    bool hasMenus() const;
    // Hides every menu item of that name (all elements of an array).
    void hideMenu(const QString& name);

    // The hidden QMdiSubWindow of an MDI child while it is shown.
    QWidget* subWindow() const { return m_subWindow; }

protected:
    // For an MDI child form, call from the constructor of the form class.
    void setMdiChild(bool on);

    // The form's events; a form class overrides those it handles.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel, (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    // With KeyPreview on, before the control that has the focus.
    virtual void Form_KeyDown(int& keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyUp(int& keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Control;
    friend class CommandButton;
    friend class MenuItem;
    friend class MdiForm;
    friend struct FormAccess;
    friend void Load(Form& form);
    friend bool Unload(Form* form, int mode);

    void addControl(Control* c);
    void removeControl(Control* c);
    // The controls with a widget in tab order, and the focus chain set to it.
    QList<Control*> tabOrder() const;
    void setTabOrder(const QList<Control*>& order);
    void addTopMenu(MenuItem* item);
    void removeTopMenu(MenuItem* item);
    void setDefaultButton(CommandButton* b);
    void setCancelButton(CommandButton* b);
    void showWindow();
    void runModal();
    QWidget* outer() const;
    // The unload steps after QueryUnload and Unload agreed.
    void finishUnload();
    void leaveModalLoop();
    void runQueryUnload(int& cancel, int mode) { Form_QueryUnload(cancel, mode); }
    void runUnload(int& cancel) { Form_Unload(cancel); }
    void runActivate() { Form_Activate(); }
    void runDeactivate() { Form_Deactivate(); }
    QSize frameExtra() const;
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect& pixels);

    QString m_name;
    QWidget* m_client = nullptr;
    QList<Control*> m_controls;
    QList<Control*> m_tabOrder;
    QList<MenuItem*> m_topMenus;
    QString m_tag;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_closingFromCode = false;
    bool m_keyPreview = false;
    bool m_mdiChild = false;
    bool m_destroying = false;
    int m_helpContextId = 0;
    int m_pendingState = vbNormal;
    CommandButton* m_default = nullptr;
    CommandButton* m_cancel = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    QPointer<QWidget> m_subWindow;
    QRect m_mdiGeometry; // an MDI child's place before it is first shown
};

// Loads a form made by hand (a second instance): registers it and runs
// Form_Load. Nothing happens for a loaded form.
void Load(Form& form);
// QueryUnload, then Unload; false when either cancelled. The form object is
// deleted later: take it again with get<T>() (which loads it anew).
bool Unload(Form* form, int mode = vbFormCode);
inline bool Unload(Form& form, int mode = vbFormCode) { return Unload(&form, mode); }

// The loaded forms in load order; unloadAll unloads them last to first and
// stops at a form that refuses (false). When the last loaded form unloads,
// the application's event loop ends (hidden forms keep the program alive).
QList<Form*> loadedForms();
bool unloadAll();
Form* findForm(const QString& name);
// The form that was activated last and is still shown (nullptr when none).
Form* activeForm();

namespace detail {
Form* defaultInstance(std::type_index type);
void setDefaultInstance(std::type_index type, Form* form);
// Makes the form the active one (Deactivate, Activate).
void activate(Form* form);
// Deletes every form at once without its events (the tests' clean slate).
void discardAllForms();
} // namespace detail

// The form class's own instance, loaded (constructor, Form_Load) on first
// use; after an Unload the next use loads a new one.
template<class T>
T& get()
{
    if (Form* f = detail::defaultInstance(std::type_index(typeid(T))))
        return static_cast<T&>(*f);
    T* f = new T();
    detail::setDefaultInstance(std::type_index(typeid(T)), f);
    Load(*f);
    return *f;
}

// Another instance of the form class (several list windows side by side).
template<class T>
T* newInstance()
{
    T* f = new T();
    Load(*f);
    return f;
}

} // namespace forms
