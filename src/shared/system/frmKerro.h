#pragma once
// The status window of long file operations: a caption and one line of
// text, shown modeless; it takes no input.

#include "platform/forms/form.h"

namespace forms {
class Label;
}

namespace kolvek {

class frmKerro : public forms::Form {
    Q_OBJECT

public:
    frmKerro();

    forms::Label* lblTeksti;
};

} // namespace kolvek
