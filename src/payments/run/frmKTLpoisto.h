/*
 * Declares the form that AjaKTLnkirjausNyt shows modally as the last step of a run, only for a
 * file that was read.
 */
#pragma once
// "KTL käsitelty": keep, delete or move the processed file.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class CommonDialog;
class Frame;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmKTLpoisto : public forms::Form {
public:
    frmKTLpoisto();

    forms::Frame* fraPoisto;
    forms::OptionButton* optSailyta;
    forms::OptionButton* optTuhoa;
    forms::OptionButton* optSiirra;
    forms::TextBox* txtUusiNimi;
    forms::CommandButton* cmdSelaa;
    forms::CommandButton* cmdOK;
    forms::CommonDialog* dlgSiirra;

private:
    // Overrides the base form; the handlers below are not virtual and run only when connected or
    // called.
    void Form_Load() override;
    void cmdOK_Click();
    void cmdSelaa_Click();
    void txtUusiNimi_Change();
};

} // namespace kolvek
