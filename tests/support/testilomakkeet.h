#pragma once
// Test forms for the window routines: an MDI main window, its children (one
// class per name, as the program has one per form) and a separate window.

#include "platform/forms/form.h"
#include "platform/forms/mdi.h"

namespace testtuki {

class frmMDI : public forms::MdiForm {
public:
    frmMDI() : MdiForm(QStringLiteral("frmMDI")) {}
};

// An MDI child; it refuses to close while `kielto` is set.
class frmLapsi : public forms::Form {
public:
    int kielto = 0;
    explicit frmLapsi(const QString& nimi) : Form(nimi) { setMdiChild(true); }

private:
    void Form_QueryUnload(int& cancel, int) override { cancel = kielto; }
};

class frmErillinen : public forms::Form {
public:
    frmErillinen() : Form(QStringLiteral("frmErillinen")) {}
};

} // namespace testtuki
