// The amount columns of a grid headed with the company's unit word.

#include "shared/grids/rahaotsikot.h"

#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <memory>

using namespace kolvek;

namespace {

class Rahaotsikot : public testtuki::OhjelmaTesti {};

TEST_F(Rahaotsikot, FieldsEndingInMkAreHeadedWithTheUnitWord)
{
    // The unit word is headed in lower case however it is stored: "EURO" gives "euro".
    const struct {
        const char* yksikko;
        const char* odotettu;
    } tapaukset[] = {
        {"EURO", "Laskutettu euro|Kassa-euro|Summa euro|Nimi|Kuukausi|euro"},
        {"mk", "Laskutettu mk|Kassa-mk|Summa mk|Nimi|Kuukausi|mk"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        YrityksenRahayksikko = QString::fromLatin1(t.yksikko);
        // A new form and grid for each unit word, so captions rewritten in the first round cannot
        // affect the second.
        auto lomake = std::make_unique<forms::Form>(QStringLiteral("frmLista"));
        auto* gridi = new forms::DataGrid(lomake.get(), QStringLiteral("grid"));
        int i = 0;
        // An mk after a space, after a hyphen or alone is replaced, in either case, and the
        // character before it stays: "Kassa-mk" gives "Kassa-euro". Nimi and Kuukausi must come
        // out untouched.
        for (const char* kentta : {"Laskutettu mk", "Kassa-mk", "Summa MK", "Nimi", "Kuukausi", "mk"}) {
            forms::GridColumn& sarake = gridi->addColumn(i++);
            sarake.setDataField(QString::fromUtf8(kentta));
            sarake.setCaption(QString::fromUtf8(kentta));
        }
        // Captions start out equal to the field names, so a column the call skips still shows its
        // field name.
        se_RahasarakkeidenOtsikot(*gridi);
        QStringList otsikot;
        for (int c = 0; c < gridi->columnCount(); ++c)
            otsikot << gridi->Columns(c).caption();
        EXPECT_EQ(otsikot.join(u'|'), QString::fromUtf8(t.odotettu));
    }
}

} // namespace
