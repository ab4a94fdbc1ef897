#pragma once
// The problem window: the error reporter shows the report of the current
// error in it, modally. From it the report can be printed, the maker's
// support pages searched for it, or a program that has got stuck ended.

#include "platform/forms/form.h"

#include <functional>

namespace forms {
class CommandButton;
class Label;
} // namespace forms

namespace kolvek {

class frmPulma : public forms::Form {
    Q_OBJECT

public:
    frmPulma();

    forms::Label* lblPulma;  // the six report lines
    forms::Label* lblUrl;    // hidden: the search terms, "terms=..."
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdTulosta;
    forms::CommandButton* cmdNettiNeuvot;
    forms::CommandButton* cmdLopeta;
    forms::CommandButton* cmdEtatuki;  // does nothing
    forms::CommandButton* cmdVinkki;   // hidden
    forms::CommandButton* cmdAsenna6;  // hidden

private:
    void asettele();

    void cmdOK_Click();
    void cmdTulosta_Click();
    void cmdNettiNeuvot_Click();
    void cmdLopeta_Click();
};

// Fills the hook NaytaPulma: the report in this window, modally. A second
// report while the window is open is only logged; the window keeps showing
// the first one.
void se_KytkePulmaikkuna();

// What a twice confirmed "&Lopeta" does: forms::End() unless a test has set
// its own. An empty function restores the default.
void AsetaPulmanLopetus(std::function<void()> lopetus);

} // namespace kolvek
