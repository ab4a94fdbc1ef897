#pragma once
// "Maksuerälaskutus", the schedule: its load builds the instalments of
// frmOsamaksu1's plan into "~osamaks.tmp" and shows them; the user chooses
// the window's customer or every customer of a card file. "&Luo" hides it
// for the run, which reads the choice and the schedule through `dat`;
// "&Keskeytä" unloads it.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmOsamaksu2 : public forms::Form {
public:
    frmOsamaksu2();

    forms::DataControl* dat;
    forms::DataGrid* grd;
    forms::OptionButton* optAsiakkaalle;
    forms::OptionButton* optKaikille;
    forms::TextBox* txtAsiakaskortisto;
    forms::CommandButton* cmdSelaa;
    forms::CommandButton* cmdLuo;
    forms::CommandButton* cmdKeskeyta;
    forms::CommonDialog* CommonDialog1;

private:
    // No handler of its own: a schedule that cannot be made fails the
    // showing of the window, and the run reports it.
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cmdSelaa_Click();
    void cmdLuo_Click();
    void cmdKeskeyta_Click();
};

} // namespace kolvek
