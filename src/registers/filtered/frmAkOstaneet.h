#pragma once
// "Osakortistoon ostaneet": the customers who bought in a period, found in
// the invoice headers of the open billing database, replace the filtered
// set. The two dates are kept in akostane.oma, also when the user cancels.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmAkOstaneet : public forms::Form {
public:
    frmAkOstaneet();

    forms::Label* lblOhje;
    forms::Label* lblAlku;
    forms::TextBox* txtAlku;
    forms::Label* lblLoppu;
    forms::TextBox* txtLoppu;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// Empties zzRajattu of the open card file and copies into it, by position,
// the first card of each customer number that has an invoice header dated
// alku..loppu (both included, both date texts) in LaskutusTietokannanPolku.
// Numbers without a card are passed over. No handler of its own.
void OstaneetRajattuun(const QString& alku, const QString& loppu);

} // namespace kolvek
