#pragma once
// "Laskutuspäiväkirja jakson bruttosummin": the period, the first voucher
// number, the voucher type, a gross sales account for each VAT rate, the
// receivables account and the path of the per-rate journal. Hidden, not
// unloaded, so that its run reads the controls; its state lives in
// laskpvkb.oma in the company folder.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLaskutusPvkKuunBrutto : public forms::Form {
public:
    frmLaskutusPvkKuunBrutto();

    forms::TextBox* txtAlkaen;
    forms::TextBox* txtPaattyen;
    forms::TextBox* txtEkaTosno;
    forms::TextBox* txtTositelaji;
    forms::ControlArray<forms::Label> Label8{QStringLiteral("Label8")};
    forms::ControlArray<forms::TextBox> txtAMBtili{QStringLiteral("txtAMBtili")};
    forms::TextBox* txtMyyntisaamistili;
    forms::TextBox* txtPolku;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Activate() override;
    void txtAlkaen_LostFocus();
    void txtPaattyen_LostFocus();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

QString fe_LaskutusPvkKuunBruttoTiedosto();

} // namespace kolvek
