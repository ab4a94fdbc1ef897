#pragma once
// "Rivitila": the row view of the register work phases. One grid over the
// shared register record set KortistoRs, one card per row, edited in place,
// and the register's whole menu bar. Shown and unloaded by the mode's
// NaytaLapsiIkkunat and KoPoistaLapsiIkkunat only; its close box does nothing.

#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

namespace kolvek {

class frmRivitila : public forms::Form {
public:
    frmRivitila();

    forms::Panel* SSPanel1 = nullptr;
    forms::DataControl* datKortisto = nullptr;
    forms::DataGrid* grdRivitila = nullptr;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void datKortisto_Reposition();
};

} // namespace kolvek
