#pragma once
// "Avaa kortisto": which table of the chosen card file the register shows.
// "&OK" (or a double click on the list) takes the table into use;
// "&Peruuta" leaves no card file open.

#include "registers/modes/taulunvalinta.h"

namespace kolvek {

class frmAvaaTaulu : public TaulunValinta {
public:
    frmAvaaTaulu();

private:
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
};

} // namespace kolvek
