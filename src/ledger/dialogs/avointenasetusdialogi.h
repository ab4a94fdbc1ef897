#pragma once
// A setting dialog of the open-invoices view: "&OK" saves its file, rebuilds
// the open view while the dialog is still loaded (so the view reads the new
// setting), then unloads. The Part gives these dialogs no handler of their
// own: a failure is reported under the dialog's name and "cmdOK_Click", and
// the dialog stays open.

#include "invoicing/options/asetusdialogi.h"

namespace kolvek {

class AvointenAsetusdialogi : public Asetusdialogi {
protected:
    AvointenAsetusdialogi(const QString& nimi, const QString& otsikko, const QString& tiedosto, int kutsukohta);
    void cmdOK_Click() override;

private:
    int m_kutsukohta;
};

} // namespace kolvek
