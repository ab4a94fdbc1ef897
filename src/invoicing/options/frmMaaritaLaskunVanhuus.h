#pragma once
// "Määritä huomautus vanhasta laskunpäivästä": the print asks before
// printing a document dated more than the given days ago (aikaraja.oma; the
// print button applies it).

#include "invoicing/options/asetusdialogi.h"

namespace forms {
class TextBox;
}

namespace kolvek {

class frmMaaritaLaskunVanhuus : public Asetusdialogi {
public:
    frmMaaritaLaskunVanhuus();

    forms::CheckBox* chkHuomautetaan;
    forms::TextBox* txtAikaraja;
    forms::Label* lblPaivaa;
};

// The settings menu's "Laskunpäivän vanhuus...".
void NaytaMaaritaLaskunVanhuusNyt();

} // namespace kolvek
