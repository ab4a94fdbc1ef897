#pragma once
// The sum boxes of the screen report window (frmRuudulle): what each
// column's box shows, "" under a column whose box is hidden.

#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "shared/printing/frmRuudulle.h"

#include <QStringList>

namespace testtuki {

inline QStringList ruudunSummat()
{
    auto* ruutu = dynamic_cast<kolvek::frmRuudulle*>(forms::findForm(QStringLiteral("frmRuudulle")));
    if (!ruutu)
        return {QStringLiteral("<ei ikkunaa>")};
    QStringList summat;
    for (int i = 0; i < ruutu->grdRuudulle->columnCount(); ++i)
        summat << (ruutu->lblSumma(i)->visible() ? ruutu->lblSumma(i)->caption() : QString());
    return summat;
}

} // namespace testtuki
