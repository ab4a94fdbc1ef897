#pragma once
// Dialog state files: a dialog writes the values of its input controls into
// a file of its own when it is accepted and puts them back when it opens.
// One "key = value" line per control in the form's control order; the key is
// the control's name, or name(index) in a control array.
//
//   text box         its text; a multi-line box writes each CR LF as "¿"
//   check box        "0", "1" or "2"; read back "1", "True" or "Tosi" as checked
//   option button    "True" or "False"; read back "True" or "Tosi" as selected
//   combo box        its text; read back by selecting the first equal item
//   list box         the selected item's text
//
// A text box marked as a path box (se_MerkitseYrityspoluksi, yrityspolut.h)
// keeps a path into the company folder relative to it and reads it back
// against the company folder as it is now.
//
// Labels, buttons, grids, frames, masked edit boxes and timers are not
// written. A file whose read failed (not a missing one) is not written from
// the form while the form stays loaded (lukuvirheet.h). Setting a check box or option button runs its Click, so a dialog
// is brought into its restored state.

#include <QString>
#include <functional>

namespace forms {
class Form;
}

namespace kolvek {

// Writes the state file anew. A failure shows "Virhe:" + number and the
// description under the title "Pulma lomakkeen oletustekstien
// tallennuksessa"; the old file, if any, stays whole.
void se_TallennaOletustekstit(const QString& polku, forms::Form& lomake);
// The same with `lukonAlla` run under the file's writers' lock, before the
// controls are read: a value it takes from the file as another program
// left it (a number moved on meanwhile) is written with the rest, and no
// other program's write comes in between.
void se_TallennaOletustekstit(const QString& polku, forms::Form& lomake, const std::function<void()>& lukonAlla);
// As se_TallennaOletustekstit, but a failure is raised to the caller and
// shown by none: a number the file keeps is written before what it numbers
// is put in place, and a lock the caller holds is let go before any box.
void se_KirjoitaOletustekstit(const QString& polku, forms::Form& lomake);
void se_KirjoitaOletustekstit(const QString& polku, forms::Form& lomake, const std::function<void()>& lukonAlla);
// Applies the file's lines to the form's controls; the key must match a
// control exactly, case included. A missing file is silent; another failure
// is shown under "Pulma lomakkeen oletusarvoja luettaessa" + the number,
// and the lines after the failing one are not applied.
void se_LueOletustekstit(const QString& polku, forms::Form& lomake);

// Variants kept with the two routines above.

// As se_TallennaOletustekstit, but every control with its plain value and
// no "¿" conversion. Failures are reported (2009).
void se_TallennaFormiArvoina(const QString& polku, forms::Form& lomake);
// The background colour of each saved control instead of its value (option
// buttons still "True"/"False"), and the reader twin.
void se_TallennaTaustavarit(const QString& polku, forms::Form& lomake);
void se_LueTaustavarit(const QString& polku, forms::Form& lomake);
// Only the controls listKuusta and listKuuhun, without the "¿" conversion;
// reading selects the first (listKuusta) or last (listKuuhun) equal item of
// a combo box.
void se_TallennaKuukausivalinnat(const QString& polku, forms::Form& lomake);
void se_LueKuukausivalinnat(const QString& polku, forms::Form& lomake);
// Keys are the controls' tags (with the index in an array) instead of their
// names; plain values. Failures are reported (112).
void se_TallennaTagienMukaan(const QString& polku, forms::Form& lomake);
// Text boxes only, keyed by tag; failures shown in a plain message box.
void se_TallennaTekstitTagienMukaan(const QString& polku, forms::Form& lomake);
void se_LueTekstitTagienMukaan(const QString& polku, forms::Form& lomake);
// Trims the text of every text box of the form.
void se_TrimmaaTekstikentat(forms::Form& lomake);

} // namespace kolvek
