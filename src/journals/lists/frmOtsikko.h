#pragma once
// The title dialog of the lists of this work session: the caller sets the
// caption and the proposed title, shows it modally, tests Peruttu and reads
// the title back from txtOtsikko. Both buttons hide it.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmOtsikko : public forms::Form {
public:
    frmOtsikko();

    forms::Label* lblOtsikko;
    forms::TextBox* txtOtsikko;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Fills KysyListanOtsikko: frmOtsikko with the caption and the proposed
// title; the title as it was left.
QString KysyListanOtsikkoNyt(const QString& kuvateksti, const QString& oletus);

} // namespace kolvek
