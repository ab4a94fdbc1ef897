#pragma once
// The payments of the work table KTL shown before the next step of the run.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
} // namespace forms

namespace kolvek {

class frmKTLtiedosto : public forms::Form {
public:
    frmKTLtiedosto();

    forms::DataControl* datKTL;
    forms::DataGrid* grdKTL;
    forms::CommandButton* cmdJatka;
    forms::CommandButton* cmdKeskeyta;

private:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void cmdJatka_Click();
    void cmdKeskeyta_Click();
    void vapautaSidonta();
    void sulje(int peruttu);
};

} // namespace kolvek
