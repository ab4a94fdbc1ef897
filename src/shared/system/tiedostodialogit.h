#pragma once
// File choices through a window's common dialog, all with one filter form
// (description + " (*." + extension + ")|*." + extension + "||"), the open
// flags 4100 and the save flags 6. Cancel is no failure: nothing is chosen.
// The print layout templates (*.lom) are chosen, edited and found here too.

#include <QString>

class QWidget;

namespace forms {
class CommonDialog;
class TextBox;
}

namespace kolvek {

// The filter of one description and extension.
QString fe_TiedostoSuodatin(const QString& kuvaus, const QString& paate);

// Open dialog starting from the text box's file; a chosen path goes into the
// text box in lower case. An extension holding "|" is a whole filter.
void se_ValitseTiedosto(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                        const QString& otsikko, const QString& kuvaus, const QString& paateTaiSuodatin);
// The same with the save dialog and no file name to start from.
void se_SyotaTiedosto(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                      const QString& otsikko, const QString& kuvaus, const QString& paateTaiSuodatin);
// Open dialog; the chosen path as the dialog gives it, "" on Cancel. An
// initial folder beginning with "*" is a file path whose folder the dialog
// starts in.
QString fe_AvaaTiedosto(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                        const QString& kuvaus, const QString& paateTaiSuodatin);
// Open dialog for a program to run after a written file: programs have no
// extension here, so every file the filter lets through is offered and one
// is taken only when it can be run; another is refused with "Tiedosto … ei
// ole suoritettava ohjelma.". "" on Cancel or refusal.
QString fe_ValitseOhjelma(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                          const QString& kuvaus, const QString& paateTaiSuodatin);
// Save dialog with the extension as the default; "" on Cancel.
QString fe_TallennaNimella(forms::CommonDialog& dialogi, const QString& alkukansio, const QString& otsikko,
                           const QString& kuvaus, const QString& paate);
// Open dialog for a layout template; the path into the text box in lower case.
void se_ValitseSovitus(forms::CommonDialog& dialogi, forms::TextBox& tekstikentta, const QString& alkukansio,
                       const QString& otsikko);
// Opens the template in Notepad, offering to create a missing one.
void se_MuokkaaSovitus(const QString& polku);
// The same from a modal dialog: the editor opens modal over the dialog, since
// a window of its own would stay blocked until the dialog closed.
void se_MuokkaaSovitusDialoginPaalla(QWidget& dialogi, const QString& polku);
// A bare template name gets the company folder in front (the caller's
// variable too); a name with a folder is returned as it is.
QString fe_Verkkolomakesovitus(QString& sovitus);

} // namespace kolvek
