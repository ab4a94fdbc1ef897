/*
 * Declares a dialog whose rows are held in parallel control arrays, where one index picks the
 * label, name, size, styles and button of the same font.
 */
#pragma once
// "Fontin määrittäminen": the eight print fonts of the company's template
// printouts, kept in fontit.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmFontit : public forms::Form {
public:
    frmFontit();

    forms::Label* lblOhje;
    forms::ControlArray<forms::Label> lblRivi{QStringLiteral("lblRivi")};
    forms::ControlArray<forms::TextBox> txtFontName{QStringLiteral("txtFontName")};
    forms::ControlArray<forms::TextBox> txtFontSize{QStringLiteral("txtFontSize")};
    forms::ControlArray<forms::CheckBox> chkFontBold{QStringLiteral("chkFontBold")};
    forms::ControlArray<forms::CheckBox> chkFontItalic{QStringLiteral("chkFontItalic")};
    forms::ControlArray<forms::CommandButton> cmdValitse{QStringLiteral("cmdValitse")};
    forms::CommonDialog* CommonDialog1;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    // Number of rows. The constructor sizes the window and creates the arrays by it, so valid row
    // indexes are 0 to 7; a larger value lengthens the window by itself.
    static constexpr int Riveja = 8;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void ValitseFontti(int e);
};

} // namespace kolvek
