#pragma once
// The sort dialog "Järjestetään": the list's columns as the user sees them
// (lst) and under their stored names (lst2, hidden, in the same order), and
// the direction. "&Järjestä" leaves the ORDER BY clause for the chosen
// column in the dialog's tag; "&Peruuta" leaves the tag empty. The caller
// (se_aakkostaRs) fills both lists.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Frame;
class Label;
class ListBox;
class OptionButton;
} // namespace forms

namespace kolvek {

class frmAakkostaRs : public forms::Form {
    Q_OBJECT

public:
    frmAakkostaRs();

    forms::Label* Label1;
    forms::ListBox* lst;
    forms::ListBox* lst2;
    forms::Frame* Frame1;
    forms::OptionButton* optNouseva;
    forms::OptionButton* optLaskeva;
    forms::CommandButton* cmdOk;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdOk_Click();
    void cmdPeruuta_Click();
};

// The ORDER BY clause for a column shown as `nakyva` and stored as `kentta`.
QString fe_JarjestysLauseke(const QString& nakyva, const QString& kentta, bool laskeva);

} // namespace kolvek
