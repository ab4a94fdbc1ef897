/*
 * Builds each amount heading from the bound field's name, not from the present caption, so running
 * it again gives the same heading.
 */
#include "shared/grids/rahaotsikot.h"

#include "platform/forms/datagrid.h"
#include "shared/values/valuutta.h"

namespace kolvek {

void se_RahasarakkeidenOtsikot(forms::DataGrid& gridi)
{
    for (int i = 0; i < gridi.columnCount(); ++i) {
        forms::GridColumn& sarake = gridi.Columns(i);
        const QString nimi = sarake.dataField();
        if (nimi.toLower().endsWith(QLatin1String("mk")))
            sarake.setCaption(nimi.left(nimi.size() - 2) + fe_Rahayksikko());
    }
}

} // namespace kolvek
