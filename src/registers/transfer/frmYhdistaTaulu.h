#pragma once
// "Yhdistä kortisto": which table of the chosen card file is merged into the
// register. "&OK" keeps the table's name in YhdistettavaTaulu, "&Peruuta"
// leaves it empty; either hides the dialog.

#include "registers/modes/taulunvalinta.h"

namespace kolvek {

class frmYhdistaTaulu : public TaulunValinta {
public:
    frmYhdistaTaulu();

private:
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
};

} // namespace kolvek
