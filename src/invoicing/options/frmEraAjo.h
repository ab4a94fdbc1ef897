#pragma once
// "Tulostetaan laskuja eräajona": the number range and the options of the
// batch prints. It opens with the numbers of the latest document date; the
// callers unload it before showing it, so it always opens fresh.

#include "platform/forms/form.h"

#include <QString>

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class OptionButton;
class TextBox;
} // namespace forms

namespace kolvek {

class frmEraAjo : public forms::Form {
public:
    frmEraAjo();

    forms::Label* lblEkaLsno;
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    forms::Frame* fraVerkkolaskut;
    forms::OptionButton* optKaikki;
    forms::OptionButton* opteiverkkolaskut;
    forms::OptionButton* optVerkkolaskut;
    forms::CheckBox* chkSuoraveloitus;
    forms::CheckBox* chkErillisina;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
};

// The first and the last number of the latest document date of the billing
// database; both "" when it has no documents.
struct Numerovali {
    QString eka;
    QString vika;
};
Numerovali fe_ViimeisimmanPaivanNumerot(const QString& laskutuskanta);

// How the batch prints ask their range: the dialog unloaded, shown fresh,
// hidden for the caller to read. False when cancelled (Peruttu -1).
bool KysyEraAjo();

} // namespace kolvek
