#pragma once
// What the two paid-late windows share: frmMyohassaMaksetut (every
// customer) and frmMyMaAsJakso (one customer) show the same table of a view
// database with the same controls and menus; they differ in the columns,
// a few captions, the search word, the list printout and the refresh key.
//
// The menu items report as the main window's item of the same name does,
// with its call-site number, under the window's own name.

#include "ledger/views/nakymaikkuna.h"
#include "ledger/views/nakymavalikot.h"
#include "platform/forms/form.h"

namespace forms {
class ColumnPanels;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

struct MyohassaIkkunanKuvaus {
    const char* nimi;
    const char* hakusana;        // HakuKonteksti of "&Etsi ..."
    const char* etsiNimi;        // the search item's control name
    const char* jarjestaOtsikko; // the caption of mnuAakkosta
    const char* uudistus;        // UudistaNakyvatTiedot's key after a delete
    void (*luettelo)();          // "&Luettelo"
    bool yksiAsiakas;            // one customer's list: no customer number
};

class MyohassaIkkuna : public forms::Form, public NakymanValikot {
    Q_OBJECT

public:
    explicit MyohassaIkkuna(const MyohassaIkkunanKuvaus& kuvaus);

    forms::DataControl* datMyohassaMaksetut;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdMyohassaMaksetut;
    forms::Panel* pnlLaskutettu;
    forms::Panel* pnlSuoritusta;
    forms::Panel* pnlYlikorkoa;
    forms::Panel* pnlAvoinna;
    forms::Panel* pnlKorko;
    forms::ColumnPanels* Summapaneelit;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void grdMyohassaMaksetut_ColResize(int sarake, int& peru);
};

} // namespace kolvek
