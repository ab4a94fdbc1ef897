#pragma once
// "Valitse lasku, jonka haluat palauttaa avoimeksi": the paid and partly
// paid invoices, newest first; "Palauta &avoimeksi" reopens the selected
// one after its question and closes the window.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
} // namespace forms

namespace kolvek {

class frmPalautaAvoimeksi : public forms::Form {
public:
    frmPalautaAvoimeksi();

    forms::DataControl* dat;
    forms::DataGrid* grd;
    forms::CommandButton* cmdPalautaAvoimeksi;
    forms::CommandButton* cmdPoistu;

private:
    void Form_Load() override;
    void cmdPalautaAvoimeksi_Click();
    void cmdPoistu_Click();
};

} // namespace kolvek
