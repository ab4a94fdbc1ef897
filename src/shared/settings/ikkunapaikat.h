#pragma once
// Where the main window's child windows stood: five lines per window in a
// key-and-value file, name + ".WindowState", ".Height", ".Left", ".Top" and
// ".Width", the state 0 normal, 1 minimised, 2 maximised and the measures in
// twips. The work phases keep theirs in the company folder (lsmdikk.oma,
// akmdikk.oma, tkmdikk.oma).

#include <QString>

namespace forms {
class Form;
}

namespace kolvek {

// Rewrites the file of the company folder with every loaded child window of
// the main window, in load order. A file whose last read failed is left as
// it is (lukuvirheet.h). A failure is shown as a plain error message.
void se_TallennaIkkunoidenPaikat(const QString& tiedostonimi);
// Puts the child windows back where the file of the company folder says; a
// window without lines stays as it is. A missing file is silent. The window
// that was active stays active.
void se_LueIkkunoidenPaikat(const QString& tiedostonimi);
// The same for one window and a full path.
void se_TallennaIkkunanPaikka(forms::Form& ikkuna, const QString& polku);
void se_LueIkkunanPaikka(forms::Form& ikkuna, const QString& polku);

} // namespace kolvek
