#pragma once
// "DOS-tuotekortiston siirto Windowsille": where each column of the open
// product register lies in a record of a DOS product card file. A row per
// column of KortistoRs: its name, the record's line (1-12; empty or 0 leaves
// the column out), and optionally the first character and the number of
// characters within the line. The defaults are set at every load; nothing
// is stored between runs.
//
// "&OK" sets Peruttu to 0 and only hides the dialog, so that the reader can
// read its boxes (the reader unloads it); "&Peruuta" sets Peruttu to -1 and
// unloads it.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmTkKentatDOSista : public forms::Form {
public:
    frmTkKentatDOSista();

    forms::ControlArray<forms::Label> lblOtsikko{QStringLiteral("lblOtsikko")};
    forms::ControlArray<forms::Label> lblWinKentta{QStringLiteral("lblWinKentta")};
    forms::ControlArray<forms::TextBox> txtDOSkentta{QStringLiteral("txtDOSkentta")};
    forms::ControlArray<forms::TextBox> txtAlkaen{QStringLiteral("txtAlkaen")};
    forms::ControlArray<forms::TextBox> txtMerkkia{QStringLiteral("txtMerkkia")};
    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdPeruuta = nullptr;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
