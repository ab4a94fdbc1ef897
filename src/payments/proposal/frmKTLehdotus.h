#pragma once
// The allocation proposal "KTL:n kirjausehdotus": the payments of KTL with
// their division, of which paid, cash discount, interest and collection fee
// may be changed; the advance and what stays open follow from them.

#include "platform/forms/form.h"
#include "platform/runtime/variant.h"

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
} // namespace forms

namespace kolvek {

class frmKTLehdotus : public forms::Form {
    Q_OBJECT

public:
    frmKTLehdotus();

    forms::DataControl* datKTLehdotus;
    forms::DataGrid* grdKTLehdotus;
    forms::CommandButton* cmdKirjaa;
    forms::CommandButton* cmdKeskeyta;

private:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void cmdKirjaa_Click();
    void cmdKeskeyta_Click();
    void grdKTLehdotus_BeforeColUpdate(int colIndex, const vb::Variant& oldValue, int& cancel);
    void grdKTLehdotus_AfterColUpdate(int colIndex);
    void grdKTLehdotus_KeyDown(int& keyCode, int shift);
    void vapautaSidonta();
    void sulje(int peruttu);

    // The separator that key sending types goes through unchanged.
    bool m_erotinLahetetty = false;
};

} // namespace kolvek
