#pragma once
// "Logojen määrittely": the four pictures that the template codes
// "@LOGO1" to "@LOGO4" print, with their sizes, kept in logot.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

namespace kolvek {

class frmLogo : public forms::Form {
public:
    frmLogo();

    forms::Label* lblMuuttuja;
    forms::Label* lblLeveys;
    forms::Label* lblKorkeus;
    forms::Label* lblOhje1;
    forms::Label* lblOhje2;
    forms::ControlArray<forms::Label> lblLogo{QStringLiteral("lblLogo")};
    forms::ControlArray<forms::TextBox> txtLogo{QStringLiteral("txtLogo")};
    forms::ControlArray<forms::TextBox> txtLeveys{QStringLiteral("txtLeveys")};
    forms::ControlArray<forms::TextBox> txtKorkeus{QStringLiteral("txtKorkeus")};
    forms::ControlArray<forms::CommandButton> cmdValitse{QStringLiteral("cmdValitse")};
    forms::ControlArray<forms::Image> picLogo{QStringLiteral("picLogo")};
    forms::CommonDialog* CommonDialog1;
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdPeruuta;

    static constexpr int Riveja = 4;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdValitse_Click(int i);
    void txtLogo_Change(int i);
    void naytaKuva(int i);
};

// The message of a file that is no usable picture.
QString fe_KuvaEiKelpaaViesti();

} // namespace kolvek
