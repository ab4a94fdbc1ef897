#pragma once
// The progress of an all-customers period report: "Lasken asiakasta" and
// the customer's place in the run ("3 / 120").

#include "platform/forms/form.h"

namespace forms {
class Label;
}

namespace kolvek {

class frmReKaEdistys : public forms::Form {
    Q_OBJECT

public:
    frmReKaEdistys();

    forms::Label* lblLasken;
    forms::Label* lblAsiakas;
};

} // namespace kolvek
