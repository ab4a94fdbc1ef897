#pragma once
// The column widths of the full VAT breakdown list, one box per VAT class
// (rows "1" to "6": Kanta 1 to 4, Kanta 0, tax-free), kept in the company's
// alvlevey.oma. The list reads the boxes, loading the window unseen when it
// is not loaded.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <array>

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmALVleveydet : public forms::Form {
public:
    frmALVleveydet();

    forms::Label* lblVerokanta;
    forms::Label* lblLeveys;
    forms::ControlArray<forms::Label> lblKanta{QStringLiteral("lblKanta")};
    forms::ControlArray<forms::TextBox> txtLeveys{QStringLiteral("txtLeveys")};
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

QString fe_AlvLeveydetTiedosto();
// Fills NaytaALVleveydet: the dialog, modal.
void NaytaALVleveydetNyt();
// The six widths in cm as the boxes hold them; text that is no number is 0.
std::array<double, 6> fe_AlvSarakeleveydet();

} // namespace kolvek
