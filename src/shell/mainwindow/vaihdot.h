#pragma once
// Leaving the running work phase: one routine per item of the Työvaihe and
// Yritys menus, the same for the main window and every work window. Each
// unloads the main window with OhjelmaJatkuu set, so the program goes on.

namespace kolvek {

// Another work phase on the same database: no backup is offered.
void VaihdaAsiakaskortistoon();
void VaihdaTuotekortistoon();
void VaihdaReskontraan();
void VaihdaLaskunSyottoon();
void VaihdaPikakortistoonTasta();
// The launcher asks for the database and unloads the main window itself.
void VaihdaPikakortistoonValitusta();
// "Vaihda &tietokanta": the database is left (the backup is offered) and
// the period list shows.
void VaihdaTietokantaa();
// "Vaihda &yritys": the work-session stamp ends, the database is left,
// every window unloads and a fresh company list shows.
void VaihdaYritysta();

// The same steps without the shell's handler: an error goes to the caller,
// for a window whose items report under call sites of their own.
namespace ilmanKasittelijaa {
void VaihdaAsiakaskortistoon();
void VaihdaTuotekortistoon();
void VaihdaLaskunSyottoon();
void VaihdaTietokantaa();
void VaihdaYritysta();
} // namespace ilmanKasittelijaa

// The default layout of invoice entry's windows frmLasku, frmTuote and
// frmAsiakas in the main window's inner area (twips): the invoice over the
// whole width, the two pick lists side by side in the 2000 twips below it.
// Windows not loaded are passed over.
void IkkunatSuositusasetelmaan();
void IkkunatSuositusasetelmaan(int korkeus, int leveys);

} // namespace kolvek
