#pragma once
// Quitting the invoicing application: the "&Lopeta" item of the company
// list, the period list, the main window and every work window.

namespace kolvek {

// Asks "Lopetetaanko Kolvek Laskutus?"; on Yes ends the work-session stamp
// (not from the company list, where no company is entered), marks the open
// database as being left, unloads the main window and ends the program.
void Lopeta();

} // namespace kolvek
