#pragma once
// Small helpers windows share: centring, stretching a control to the
// window's edges, a control's index in its array, a colour choice for a text
// box, unloading the main window's child windows, and the status window.
// Geometry is in twips. Only the colour choice and the unloading have error
// handlers of their own; the others leave errors to their caller.

#include <QString>

namespace forms {
class CommonDialog;
class Control;
class Form;
class TextBox;
}

namespace kolvek {

// The window in the middle of the screen.
void se_KeskitaLomake(forms::Form& ikkuna);
// From the window's resize: the control stretched to the right and bottom
// edges, when its top left corner lies inside the window.
void se_VenytaReunoihin(forms::Control& kontrolli, forms::Form& ikkuna);
// The same, leaving 420 twips free below the control.
void se_VenytaReunoihin2(forms::Control& kontrolli, forms::Form& ikkuna);
// The control's index in its control array as text; "" for a lone control.
QString fe_KontrollinIndeksi(const forms::Control& kontrolli);
// The colour dialog starting from the text box's background; the chosen
// colour becomes its background. Cancel changes nothing.
void se_ValitseVari(forms::CommonDialog& variDialogi, forms::TextBox& tekstikentta);
// Unloads every loaded child window of the main window.
void se_UnloadMDIchildren();
// Shows the status window frmKerro with the caption and text; both empty
// hides it. The change is painted at once.
void se_naytakerro(const QString& teksti, const QString& otsikko);
void se_piilotakerro();

} // namespace kolvek
