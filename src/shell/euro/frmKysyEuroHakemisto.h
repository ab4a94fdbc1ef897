#pragma once
// "Kopioi laskutusaineisto euroiksi": the name of the new folder, beside the
// program, that the euro copy of the company goes into. "&OK" accepts a
// name nothing in the program folder has and leaves Peruttu 0 (the run
// makes the folder); "&Peruuta" leaves -1. The window hides
// itself; the caller fills lblAppPath and the proposal before showing it.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class TextBox;
} // namespace forms

namespace kolvek {

class frmKysyEuroHakemisto : public forms::Form {
public:
    frmKysyEuroHakemisto();

    forms::Label* Label1;
    forms::Label* lblAppPath;
    forms::TextBox* txtEuroHakemisto;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

} // namespace kolvek
