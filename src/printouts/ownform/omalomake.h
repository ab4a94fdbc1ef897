#pragma once
// Printing the invoice window's document through a layout template chosen
// at print time (an own form): the button "Omalomake..." with the accept
// question and the save after it, the menu entry "T&ulosta" › "&Omalomake..."
// without them, the file choice, and the print, which is the document print
// run with an own form's differences (TulostettavaAsiakirja::omalomake).

#include <QString>

namespace kolvek {

// The button: the offer to store the customer, the own-form print, then the
// question by document type and the save after a Yes, also when no file was
// chosen. A print that failed, or a document its save would refuse
// (TulostettavaRajoissa), has been told and asks nothing, so the document
// is not saved as printed. Fills TulostaOmalomakeNapista.
void cmdOmalomake_Click();
// The menu entry: the own-form print only, no offer, question or save.
// Fills TulostaLomake.
void mnuTulostaOmalomake_Click();

// Asks for the template ("Tulosta omalomake", the company folder) and
// prints the document through it with EanRiveille from
// "Omalomaketulosteeseen" for every copy, cleared afterwards. False when the
// print failed; a cancelled choice prints nothing and is no failure.
bool TulostaOmalomake();

// Prints the document in the window through the template `lomake` (a bare
// name is the company folder's): "TULOSTEITAKPL" copies whatever the
// document type, each its own job; asks nothing. False when the print
// failed (told already). Errors are reported under "TulostaLomake".
bool TulostaOmallaLomakkeella(const QString& lomake);

void se_KytkeOmalomaketulostus();

} // namespace kolvek
