#pragma once
// The progress window of the identifier reset: shown without waiting while
// the reset counts the rows it has checked into lblLaskuri.

#include "platform/forms/form.h"

namespace forms {
class Label;
}

namespace kolvek {

class frmKorjataanTunnisteita : public forms::Form {
public:
    frmKorjataanTunnisteita();

    forms::Label* lblOhje;
    forms::Label* lblLaskuri;
};

} // namespace kolvek
