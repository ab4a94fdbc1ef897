#pragma once
// The pause window: shown modally while the user is on a pause; "Lopeta
// tauko" ends the pause when the user confirms it.

#include "platform/forms/form.h"

namespace forms {
class CommandButton;
class Label;
} // namespace forms

namespace kolvek {

class frmTauko : public forms::Form {
    Q_OBJECT

public:
    frmTauko();

    forms::Label* Label1;
    forms::CommandButton* cmdLopetaTauko;

private:
    void cmdLopetaTauko_Click();
};

} // namespace kolvek
