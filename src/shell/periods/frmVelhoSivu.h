#pragma once
// What the new-database wizard's pages share: the frame of the four steps
// with the page's own step in bold, and "&OK", "&Peruuta" and "Tauolle".
// "&OK" sets Peruttu to 0 and "&Peruuta" to -1; both hide the page. The
// caller sets the caption.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmVelhoSivu : public forms::Form {
public:
    // The steps in their order; the page's own one is shown in bold.
    enum Vaihe { Perustiedot = 0, Asiakaskortisto, Tuotekortisto, Tietokanta };

    forms::Frame* fraVaiheet;
    forms::Label* lblVaihe[4];
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;
    forms::CommandButton* cmdTauko;

protected:
    // lisakorkeus: twips the page adds below the steps for its own controls.
    frmVelhoSivu(const QString& nimi, Vaihe oma, int lisakorkeus = 0);
    // Where a page's own controls start.
    int lisaosanYla() const { return m_lisaosanYla; }

    virtual void cmdOK_Click();
    virtual void cmdPeruuta_Click();
    void cmdTauko_Click();

private:
    int m_lisaosanYla;
};

} // namespace kolvek
