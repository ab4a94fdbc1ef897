#pragma once
// "Laskutuspäiväkirja": the period, accounts, posting method and path of the
// invoicing journal. Hidden, not unloaded, on "&OK" and "&Peruuta", so that
// Laskutuspaivakirja reads the controls after it returns; its state lives in
// laskupvk.oma in the company folder.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmLaskutusPvk : public forms::Form {
public:
    frmLaskutusPvk();
    ~frmLaskutusPvk() override;

    forms::TextBox* txtAlkaen;
    forms::TextBox* txtPaattyen;
    forms::TextBox* txtEkaTosno;
    forms::TextBox* txtTositelaji;
    forms::ControlArray<forms::Label> Label8{QStringLiteral("Label8")};
    forms::ControlArray<forms::TextBox> txtAMNtili{QStringLiteral("txtAMNtili")};
    forms::ControlArray<forms::TextBox> txtMAtili{QStringLiteral("txtMAtili")};
    forms::TextBox* txtMyyntisaamistili;
    forms::TextBox* txtKateismyyntitili;
    forms::Frame* fraTapa;
    forms::OptionButton* optTapaALVlaskukohtaisesti;
    forms::OptionButton* optTapaALVkontta;
    forms::OptionButton* optTapaTuoteriveittain;
    forms::OptionButton* optTapaTileittainLaskukohtaisesti;
    forms::CheckBox* chkKustp;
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

// The dialog's settings file in the company folder.
QString fe_LaskutusPvkTiedosto();

} // namespace kolvek
