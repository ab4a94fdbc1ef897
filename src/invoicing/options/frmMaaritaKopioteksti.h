#pragma once
// "Määritä kopioihin tulostuva teksti": the text the invoice print puts on
// every copy after the first (kopiotxt.oma).

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class TextBox;
}

namespace kolvek {

class frmMaaritaKopioteksti : public Asetusdialogi {
public:
    frmMaaritaKopioteksti();

    forms::Label* lblKopioteksti;
    forms::TextBox* txtKopioteksti;
};

// The settings menu's "Kopioteksti...".
void NaytaMaaritaKopiotekstiNyt();

} // namespace kolvek
