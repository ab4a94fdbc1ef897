#pragma once
// The caption texts of the pre-printed frames, as they stand in the
// captions dialog; reading one loads the dialog hidden when it is not
// open, which restores the saved texts.

#include <QString>

namespace kolvek {

QString LomAlkuYoTeksti(int laatikko);  // top caption box 0-15
QString LomAlkuTsTeksti(int laatikko);  // giro caption box 0-27

// The invoice window's "Lo&makkeen kehysten paikat ja tekstit ...".
void se_KytkeLomAlku();

} // namespace kolvek
