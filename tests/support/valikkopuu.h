#pragma once
// A window's menu as one line, for comparing a menu tree with its table.

#include "platform/forms/menu.h"

#include <QStringList>

namespace testtuki {

// "name=caption" of each item under the menu, "-" for a separator, "[...]"
// around a submenu's items.
inline QString valikkopuu(const forms::MenuItem& m)
{
    QStringList osat;
    for (const forms::MenuItem* e : m.items()) {
        QString t = e->caption() == QLatin1String("-") ? QStringLiteral("-") : e->name() + u'=' + e->caption();
        if (!e->items().isEmpty())
            t += u'[' + valikkopuu(*e) + u']';
        osat << t;
    }
    return osat.join(QStringLiteral(" | "));
}

} // namespace testtuki
