#pragma once
// "Näytetäänkö nollasummaiset avoimissa?": whether the open-invoices view
// lists invoices with nothing open (nollavoi.oma). "&OK" saves, rebuilds the
// open view while the dialog is still loaded, then unloads; "&Peruuta"
// forgets the change.

#include "ledger/dialogs/avointenasetusdialogi.h"

namespace kolvek {

class frmMaaritaNollasummaisetAvoimiin : public AvointenAsetusdialogi {
public:
    frmMaaritaNollasummaisetAvoimiin();

    forms::CheckBox* chkNollasummaisetAvoimiinRuudulle;
};

// Main window's "Nollasummaiset avoimiin..." (fills the hook
// NaytaMaaritaNollasummaisetAvoimiin).
void NaytaMaaritaNollasummaisetAvoimiinNyt();

} // namespace kolvek
