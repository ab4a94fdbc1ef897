#pragma once
// "Määritä laskutuslistan tulostus": whether the invoice and cash-sale lists
// print the customer name wide and leave the cash discount out (lasklist.oma).

#include "invoicing/options/asetusdialogi.h"

namespace kolvek {

class frmMaaritaLaskutuslista : public Asetusdialogi {
public:
    frmMaaritaLaskutuslista();

    forms::CheckBox* chkNimiLeveana;
};

// The settings menu's "Laskutuslistan tulostuminen...".
void NaytaMaaritaLaskutuslistaNyt();
// The saved choice of the lists.
bool fe_LaskutuslistanNimiLeveana();

} // namespace kolvek
