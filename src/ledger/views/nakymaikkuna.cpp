/*
 * Builds the grid columns and sum panels of the view windows and lays them out. Nothing is
 * remembered between calls, so AsetteleNakymaikkuna works out every position afresh from the
 * client size it finds.
 */
#include "ledger/views/nakymaikkuna.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/sumpanels.h"

namespace kolvek {

namespace {

constexpr int Summakaista = 300;
constexpr int Summapaneelin = 275;
// The sum band is laid out only above this client height.
constexpr int PieninKorkeus = 325;

} // namespace

void LisaaNakymanSarakkeet(forms::DataGrid& gridi, std::initializer_list<NakymanSarake> sarakkeet)
{
    int i = 0;
    for (const NakymanSarake& s : sarakkeet) {
        // Numbering starts at 0 on every call, so the list's order becomes the column order.
        forms::GridColumn& sarake = gridi.addColumn(i++);
        sarake.setCaption(QString::fromUtf8(s.otsikko));
        sarake.setDataField(QString::fromUtf8(s.kentta));
        sarake.setWidth(s.leveys);
        if (s.raha) {
            sarake.setNumberFormat(QStringLiteral("### ### ### ##0.00"));
            sarake.setAlignment(forms::dbgRight);
        }
    }
    gridi.setAllowAddNew(false);
    gridi.setAllowDelete(false);
    gridi.setAllowUpdate(false);
}

forms::Panel* UusiSummapaneeli(forms::Form& ikkuna, const QString& nimi)
{
    auto* paneeli = new forms::Panel(&ikkuna, nimi);
    paneeli->setBevelOuter(forms::Panel::bvInset);
    paneeli->setAlignment(forms::vbRightJustify);
    return paneeli;
}

void AsetteleNakymaikkuna(forms::Form& ikkuna, forms::Panel& SSPanel1, forms::DataGrid& gridi,
                          forms::ColumnPanels& summat)
{
    const int korkeus = ikkuna.scaleHeight();
    // At 325 or less the panel's height would be zero or negative, so the earlier layout stays as
    // it was.
    if (korkeus <= PieninKorkeus)
        return;
    SSPanel1.move(0, 0, ikkuna.scaleWidth(), korkeus - PieninKorkeus);
    gridi.move(0, 0, SSPanel1.width(), SSPanel1.height());
    // At a client height of 5000 the grid ends at 4675 and the sum panels take 4700 to 4975, which
    // leaves 25 free above and below them.
    summat.setBand(korkeus - Summakaista, Summapaneelin);
}

} // namespace kolvek
