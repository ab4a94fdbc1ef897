#pragma once
// What the option dialogs of the row arithmetic share: their files in the
// company folder, check box captions wrapped on their lines, and the check
// of the decimals box.

#include <QString>

namespace forms {
class CheckBox;
class Form;
class TextBox;
}

namespace kolvek {

inline const QString ALVkayttaytyminenTiedosto = QStringLiteral("alvkaytt.oma");
inline const QString KolmenKertolaskuTiedosto = QStringLiteral("kolmkert.oma");
inline const QString PorrasAleTiedosto = QStringLiteral("monipale.oma");
inline const QString NettoAhintaTiedosto = QStringLiteral("ntoahin.oma");
inline const QString BruttohinnanSyottoTiedosto = QStringLiteral("maarbrsy.oma");
inline const QString AhintaTiedosto = QStringLiteral("ahinta.oma");

// The caption broken at blanks into lines that fit the box's width, as a
// check box of the old platform wrapped it.
void RivitaSeloste(forms::CheckBox* ruutu, const QString& teksti);

// The OK check of a decimals box and its column: a count above 15 is told
// and set to 15, a ticked box without a column is told with the message
// given. False when the dialog stays open.
bool DesimaalitJaKenttaKelpaavat(forms::TextBox* desimaalit, bool rastittu, const QString& kentta,
                                  const QString& kentatonViesti);

} // namespace kolvek
