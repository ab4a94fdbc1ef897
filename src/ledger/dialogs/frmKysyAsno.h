#pragma once
// The customer choice before a one-customer ledger view: the customers of
// the card file (ASIAKKAAT) or of the ledger, filtered by part of a name;
// the current row's number goes into "Asiakasnumero". The caller sets the
// caption ("Näytä asiakkaan avoimet", "Näytä asiakkaan reskontratapahtumat"),
// presets txtAsno and txtNimi, shows it modally and reads Peruttu (0 after
// "&OK", -1 after "&Peruuta") and txtAsno.

#include "platform/forms/form.h"
#include "platform/runtime/variant.h"

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmKysyAsno : public forms::Form {
    Q_OBJECT

public:
    frmKysyAsno();

    forms::Label* lblAsno;
    forms::TextBox* txtAsno;
    forms::Label* lblNimi;
    forms::TextBox* txtNimi;
    forms::CommandButton* cmdEtsiAsiakas;
    forms::Frame* fraLahde;
    forms::OptionButton* optAk;
    forms::OptionButton* optRs;
    forms::DataControl* dat;
    forms::DataGrid* grid;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void optAk_Click();
    void optRs_Click();
    void cmdEtsiAsiakas_Click();
    void txtNimi_KeyPress(int& keyAscii);
    void grid_RowColChange(const vb::Variant& lastRow, int lastCol);
    void grid_DblClick();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The list's record source: from the card file's Asiakkaat (kortistosta) or
// from the ledger's Reskontra, one row per distinct name and address, the
// name filter (when not empty) matching anywhere in the name or the
// additional name. The filter is a literal text: quotes and pattern
// characters in it match themselves.
QString fe_KysyAsnoLahde(bool kortistosta, const QString& nimi);
// The list built again on the source the option buttons choose.
void KysyAsnoHae(frmKysyAsno& dialogi);

} // namespace kolvek
