#pragma once
// Renaming the free columns of a customer card file: one row per free
// column with its standard name, its current name and a box for the new
// name, and the renaming itself. Opened modally from the company list.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
class Panel;
class TextBox;
} // namespace forms

namespace kolvek {

class frmNimeaKortistonKentat : public forms::Form {
    Q_OBJECT

public:
    frmNimeaKortistonKentat();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;
    forms::ControlArray<forms::Panel> pnlAlkuperainen{QStringLiteral("pnlAlkuperainen")};
    forms::ControlArray<forms::CommandButton> cmdVieAlkuperainen{QStringLiteral("cmdVieAlkuperainen")};
    forms::ControlArray<forms::Panel> pnlNykyinen{QStringLiteral("pnlNykyinen")};
    forms::ControlArray<forms::CommandButton> cmdVieNykyinen{QStringLiteral("cmdVieNykyinen")};
    forms::ControlArray<forms::TextBox> txtUusi{QStringLiteral("txtUusi")};
    forms::CommandButton* cmdSuorita;
    forms::CommandButton* cmdPeruuta;

    // What the launcher gives: the company's name, the card file and its
    // register table.
    QString Yritys;
    QString Kortisto;
    QString Taulu;

    // Reads the register table's column names into the rows; False (after
    // telling the user) when the card file cannot be renamed.
    bool LueKentat();

private:
    void cmdSuorita_Click();
    void cmdPeruuta_Click();
    void cmdVieAlkuperainen_Click(int index);
    void cmdVieNykyinen_Click(int index);
};

} // namespace kolvek
