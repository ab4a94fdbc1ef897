#pragma once
// "Sarjalaskutus - monirivinen lasku asiakaskortistosta": up to ten rows of
// a serial invoice, each item either a customer card field or a text typed
// for all customers (sarjamon.oma).

#include "invoicing/options/asetusdialogi.h"
#include "platform/forms/controlarray.h"

namespace forms {
class ComboBox;
class TextBox;
} // namespace forms

namespace kolvek {

class frmSarjalaskutusMonirivinen : public Ajodialogi {
public:
    frmSarjalaskutusMonirivinen();

    static constexpr int Riveja = 10;

    forms::ControlArray<forms::Label> lblOtsikko{QStringLiteral("lblOtsikko")};
    forms::ControlArray<forms::Label> lblRivi{QStringLiteral("lblRivi")};
    forms::ControlArray<forms::ComboBox> lstTuoteno{QStringLiteral("lstTuoteno")};
    forms::ControlArray<forms::TextBox> txtTuoteno{QStringLiteral("txtTuoteno")};
    forms::ControlArray<forms::ComboBox> lstSelite{QStringLiteral("lstSelite")};
    forms::ControlArray<forms::TextBox> txtSelite{QStringLiteral("txtSelite")};
    forms::ControlArray<forms::ComboBox> lstMaara{QStringLiteral("lstMaara")};
    forms::ControlArray<forms::TextBox> txtMaara{QStringLiteral("txtMaara")};
    forms::ControlArray<forms::ComboBox> lstAhinta{QStringLiteral("lstAhinta")};
    forms::ControlArray<forms::TextBox> txtAhinta{QStringLiteral("txtAhinta")};
    forms::ControlArray<forms::ComboBox> lstAlvPros{QStringLiteral("lstAlvPros")};
    forms::ControlArray<forms::TextBox> txtAlvPros{QStringLiteral("txtAlvPros")};
    forms::Label* lblOhje;

private:
    void Form_Load() override;
};

} // namespace kolvek
