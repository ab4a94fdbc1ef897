#pragma once
// What the tests of the ledger's windows share: a menu's items as one text
// (support/valikkopuu.h), a window's top menus, and the one-customer open view opened for a
// customer through its customer dialog.

#include "ledger/dialogs/frmKysyAsno.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/seams.h"
#include "support/valikkopuu.h"

#include <QStringList>

namespace testtuki {

inline QStringList ylimmatValikot(const forms::Form& w)
{
    QStringList t;
    for (const forms::MenuItem* m : w.topMenus())
        t << m->caption();
    return t;
}

// The main window's open view must be shown: it proposes the customer.
inline kolvek::frmAsAvoimet& asiakkaanAvoimet(const QString& asiakas)
{
    forms::seams::setModalDriver(QStringLiteral("frmKysyAsno"), [asiakas](forms::Form& f) {
        auto& d = static_cast<kolvek::frmKysyAsno&>(f);
        d.txtAsno->setText(asiakas);
        d.cmdOK->Click();
    });
    kolvek::NaytaAsAvoimet();
    forms::seams::clearModalDriver(QStringLiteral("frmKysyAsno"));
    return forms::get<kolvek::frmAsAvoimet>();
}

} // namespace testtuki
