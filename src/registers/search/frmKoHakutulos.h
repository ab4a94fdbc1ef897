#pragma once
// "Hakutulos": the hits of the common search (Hae) in a grid bound to a set
// opened from KortistoRs; a row is taken back to the searching window, and
// the hits are printed or copied to the clipboard. Cells may be edited (the
// searched table changes), rows are neither added nor deleted.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"

namespace kolvek {

class frmKoHakutulos : public forms::Form {
public:
    frmKoHakutulos();

    forms::CommandButton* cmdValitse;
    forms::CommandButton* cmdPeruuta;
    forms::DataControl* datHakutulos;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdHakutulos;

    forms::MenuItem* mnuTiedosto;
    forms::MenuItem* mnuValitse;
    forms::MenuItem* mnuSulje;
    forms::MenuItem* mnuTulosta;
    forms::MenuItem* mnuPaperille;
    forms::MenuItem* mnuRivitVierekkain;
    forms::MenuItem* mnuYksiRivi;
    forms::MenuItem* mnuKaikkiRivit;
    forms::MenuItem* mnuLeikepoydalleLista;
    forms::MenuItem* mnuLeikepoydalleKortit;

    // Hidden in the design; nothing shows them.
    forms::MenuItem* mnuMuokkaa;
    forms::MenuItem* mnuTiedosto2;
    forms::MenuItem* mnuTulosta2;
    forms::MenuItem* mnuOsoitteisto;
    forms::MenuItem* mnuOsoitteistoRuudulle;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void valitse();
    void peruuta();
    void sulje();
    void grdHakutulos_ColResize(int sarake, int& peru);
    void mnuPaperille_Click();
    void mnuRivitVierekkain_Click();
    void mnuYksiRivi_Click();
    void mnuKaikkiRivit_Click();
    void mnuLeikepoydalleLista_Click();
    void mnuLeikepoydalleKortit_Click();
    void mnuOsoitteistoRuudulle_Click();
};

} // namespace kolvek
