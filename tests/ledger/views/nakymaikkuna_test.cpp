// The two view windows: their design columns, and the sum panels standing
// under the money columns as wide as them.

#include "ledger/views/nakymaikkuna.h"

#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/ohjelmatesti.h"

#include <cmath>

using namespace kolvek;

namespace {

// Each test takes a view window's form, turns its grid's columns into one line of text and
// compares that with the expected design. It then shows the window and measures the two sum panels
// against the grid. The main window frmMDI is shown before each test, once the base fixture is set
// up.
class Nakymaikkunat : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        forms::get<frmMDI>().Show();
    }

    // Writes each column as caption=field(width), with " $" added when the column has a number
    // format. Joined in grid order, so a moved, missing or extra column fails the comparison as
    // well. The mark tells that a format is set, not which one.
    static QString sarakkeet(const forms::DataGrid& gridi)
    {
        QStringList s;
        for (int i = 0; i < gridi.columnCount(); ++i) {
            const forms::GridColumn& c = gridi.Columns(i);
            s << c.caption() + u'=' + c.dataField() + u'(' + QString::number(std::lround(c.width())) + u')'
                     + (c.numberFormat().isEmpty() ? QString() : QStringLiteral(" $"));
        }
        return s.join(QStringLiteral(", "));
    }

    // The panels stand under their columns: as wide, one after the other.
    static void paneelitSarakkeidenAlla(forms::Form& ikkuna, const forms::DataGrid& gridi, int sarake,
                                        const forms::Panel& laskutettu, const forms::Panel& avoinna)
    {
        ikkuna.Show();
        EXPECT_NEAR(laskutettu.width(), gridi.Columns(sarake).width(), 30);
        EXPECT_NEAR(avoinna.width(), gridi.Columns(sarake + 1).width(), 30);
        EXPECT_NEAR(avoinna.left() - laskutettu.left(), gridi.Columns(sarake).width(), 30);
        EXPECT_GT(laskutettu.top(), gridi.top() + gridi.height() - 30);
    }
};

TEST_F(Nakymaikkunat, OneCustomersWindowHasItsDesignColumnsAndSums)
{
    frmAsAvoimet& f = forms::get<frmAsAvoimet>();
    EXPECT_EQ(f.caption(), QStringLiteral("Asiakkaan avoimet laskut"));
    EXPECT_EQ(sarakkeet(*f.grdAvoimetLaskut),
              QStringLiteral("Asiakas=zAsiakkaan nimi(2619), As.no=zAsiakasnumero(1296), Ls.no=zLaskunnumero(1429), "
                             "Laskun pvm=zLaskun pvm(2090), Eräpäivä=zEräpäivä(1693), Laskutettu=zLaskutettu mk(2090) $, "
                             "Avoinna=zAvoinna mk(2090) $, Ylipäiviä=zYlipäiviä(1296)"));
    paneelitSarakkeidenAlla(f, *f.grdAvoimetLaskut, 5, *f.pnlLaskutettu, *f.pnlAvoinna);
}

TEST_F(Nakymaikkunat, OverdueWindowHasItsDesignColumnsAndSums)
{
    frmEraantyneetLaskut& f = forms::get<frmEraantyneetLaskut>();
    EXPECT_EQ(f.caption(), QStringLiteral("Erääntyneet laskut"));
    EXPECT_EQ(sarakkeet(*f.grdEraantyneetLaskut),
              QStringLiteral("Asiakas=zAsiakkaan nimi(2752), As.no=zAsiakasnumero(1164), Ls.no=zLaskunnumero(1826), "
                             "Eräpäivä=zEräpäivä(1826), Laskutettu=zLaskutettu mk(2090) $, Avoinna=zAvoinna mk(1826) $, "
                             "Ylipäiviä=zYlipäiviä(1296), Karhuja=zPeritty kertaa(1296), "
                             "Karhupvm=zViimeisin perintäpäivä(1693)"));
    // Counted from zero, column 4 is Laskutettu and column 5 Avoinna.
    paneelitSarakkeidenAlla(f, *f.grdEraantyneetLaskut, 4, *f.pnlLaskutettu, *f.pnlAvoinna);
}

} // namespace
