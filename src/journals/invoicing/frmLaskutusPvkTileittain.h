#pragma once
// "Laskutuspäiväkirja tileittäin": the period, the first voucher number,
// the voucher type, the receivables and cash-sale accounts and the path of
// the per-account journal. Hidden, not unloaded, so that its run reads the
// controls; its state lives in lspvktil.oma in the company folder.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLaskutusPvkTileittain : public forms::Form {
public:
    frmLaskutusPvkTileittain();

    forms::TextBox* txtAlkaen;
    forms::TextBox* txtPaattyen;
    forms::TextBox* txtEkaTosno;
    forms::TextBox* txtTositelaji;
    forms::TextBox* txtMyyntisaamistili;
    forms::TextBox* txtKateismyyntitili;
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

QString fe_LaskutusPvkTileittainTiedosto();

} // namespace kolvek
