#pragma once
// "Poista vanha lasku": the stored invoices in a sortable, searchable list;
// "Poista &lasku" deletes the current one after a question.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"

namespace kolvek {

class frmPoistaLasku : public forms::Form {
public:
    frmPoistaLasku();

    forms::DataControl* datLaskut;
    forms::DataGrid* grdLaskut;
    forms::Label* lblJarjesta;
    forms::ComboBox* lstJarjKentta;
    forms::Label* lblMukaan;
    forms::Frame* fraSuunta;
    forms::OptionButton* optDesc;
    forms::OptionButton* optAsc;
    forms::CommandButton* cmdEtsi;
    forms::CommandButton* cmdPoista;
    forms::CommandButton* cmdPeruuta;

    // The list the window shows, in the saved order; called before it is
    // shown.
    void naytaLista(const jet::Recordset& lista);
    // The list as sorted now.
    jet::Recordset PoistoListaRs;

private:
    void Form_Load() override;
    void jarjesta();
    void cmdEtsi_Click();
    void cmdPoista_Click();
    void cmdPeruuta_Click();
};

// The window's dialog state file laskpois.oma in the company folder.
QString PoistolistanTilatiedosto();

} // namespace kolvek
