#pragma once
// The main window "KOLVEK LASKUTUS": the frame of every work phase, whose
// child windows are the work windows. A launcher loads a new one for each
// phase; every switch and the quit unload it. Only the program closes it:
// the close box is refused.

#include "platform/forms/mdi.h"

namespace forms {
class CommandButton;
class CommonDialog;
class DataControl;
class KeyState;
class MenuItem;
class Panel;
} // namespace forms

namespace kolvek {

class frmMDI : public forms::MdiForm {
    Q_OBJECT

public:
    frmMDI();

    forms::Panel* SSPanel1;
    forms::CommandButton* cmdTauko;
    forms::DataControl* datLaskenta;
    forms::DataControl* datApu;
    forms::Panel* pnlJatka;
    forms::CommandButton* cmdJatka;
    forms::KeyState* capsLockState;
    forms::KeyState* numLockState;
    forms::KeyState* insertState;
    forms::KeyState* scrollLockState;
    forms::CommonDialog* CommonDialog1;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuTiedostoLopeta;
    forms::MenuItem* mnuTyovaihe;
    forms::MenuItem* mnuTyovaiheAk;
    forms::MenuItem* mnuTyovaiheTk;
    forms::MenuItem* mnuTyovaiheMr;
    forms::MenuItem* mnuTyovaiheLs;
    forms::MenuItem* mnuTyovaihePika;
    forms::MenuItem* mnuTyovaihePikaTasta;
    forms::MenuItem* mnuTyovaihePikaValitusta;
    forms::MenuItem* mnuYritys;
    forms::MenuItem* mnuYritysVaihdaTietokanta;
    forms::MenuItem* mnuYritysVaihdaYritys;
    forms::MenuItem* mnuOhje;
    forms::MenuItem* mnuOhjeAihe;
    forms::MenuItem* mnuOhjeSisallys;
    forms::MenuItem* mnuOhjeEtsi;
    forms::MenuItem* mnuOhjeOhje;
    forms::MenuItem* mnuOhjeViiva1;
    forms::MenuItem* mnuTukisivut;
    forms::MenuItem* mnuOhjeViiva2;
    forms::MenuItem* mnuOhjeTietoja;

    // The desktop session ends whatever the program says: the work-session
    // stamp is ended and the databases closed, once. The session manager's
    // quit and the application's last moments call it.
    void IstuntoPaattyy();

private:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void cmdTauko_Click();
    void cmdJatka_Click();

    bool m_istuntoPaattynyt = false;
};

} // namespace kolvek
