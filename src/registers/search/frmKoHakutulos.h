#pragma once
// "Hakutulos": the hits of the common search (Hae) in a grid bound to a set
// opened from KortistoRs; a row is taken back to the searching window.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmKoHakutulos : public forms::Form {
public:
    frmKoHakutulos();

    forms::CommandButton* cmdValitse;
    forms::CommandButton* cmdPeruuta;
    forms::DataControl* datHakutulos;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdHakutulos;

private:
    void Form_Load() override;
};

} // namespace kolvek
