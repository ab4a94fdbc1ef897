#pragma once
// "Haun tulos": the hits of invoice entry's own searches (customers by
// address parts, products by F8 in the row grid). A hit is taken by a
// double click or by Ctrl and the letter of its quick key; HakuKonteksti
// tells which side of the document takes it.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/jet/recordset.h"

namespace kolvek {

class frmLsHakutulos : public forms::Form {
public:
    frmLsHakutulos();

    forms::CommandButton* cmdNaytaKaikkiSarat;
    forms::DataControl* datHakutulos;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdHakutulos;

    // The hits: the record set bound to the grid, the grid's columns anew.
    void naytaHakutulos(const jet::Recordset& hakutulos);
    // The current hit taken as a double click takes it.
    void otaHakutulos();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize() override;
    void cmdNaytaKaikkiSarat_Click();
    void grdHakutulos_DblClick();
    void grdHakutulos_KeyUp(int& keyCode, int shift);
};

// The width file of the hit grid for the search context: lsasha.oma for the
// billing customer, levlshak.oma for the others (in the company folder).
QString HakutuloksenLeveystiedosto();

} // namespace kolvek
