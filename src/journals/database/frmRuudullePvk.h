#pragma once
// "Päiväkirja ruudulle": a journal's rows in a grid before it is printed.
// The user copies the rows, prints and leaves, or leaves without printing;
// the answer is the cancel flag Peruttu (se_RsRuudullePvk fills the window).

#include "platform/forms/form.h"

namespace jet {
class Recordset;
}

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
class Panel;
} // namespace forms

namespace kolvek {

class frmRuudullePvk : public forms::Form {
public:
    frmRuudullePvk();

    forms::DataControl* datRuudulle;
    forms::Panel* SSPanel1;
    forms::DataGrid* grdRuudulle;
    forms::CommandButton* cmdLeikepoydalle;
    forms::CommandButton* cmdPaperille;
    forms::CommandButton* cmdPoistu;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdLeikepoydalle_Click();
    void cmdPaperille_Click();
    void cmdPoistu_Click();
};

// Shows the journal's rows modally. No rows: "Ei tulostettavia rivejä." and
// Peruttu stays as it was; otherwise Peruttu is 0 after "&Paperille, poistu"
// and -1 after any other way out.
void se_RsRuudullePvk(jet::Recordset& rs);
} // namespace kolvek
