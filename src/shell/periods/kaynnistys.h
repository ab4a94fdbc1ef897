#pragma once
// The work-phase launchers: each sets the program state for its phase, opens
// the main window with the phase's caption (also the application's title)
// and shows the phase's windows. They fill the hooks of the same names, so
// the phase choice, the main window's menus, the wizard and the quick start
// all reach them the same way.

#include <QString>

namespace kolvek {

void KaynnistaAsiakaskortistoNyt(const QString& kortisto, int jatka);
void KaynnistaTuotekortistoNyt(const QString& kortisto, int jatka);
void KaynnistaPikakortistoTastaNyt();
void KaynnistaPikakortistoValitustaNyt();
void KaynnistaLaskunSyottoNyt(const QString& tietokanta);
void KaynnistaReskontraNyt(const QString& tietokanta);

// Whether the billing database opens. One that does not is told in a box
// in the database layer's words, naming the file; the launch that asked
// stops there.
bool LaskutustietokantaAukeaa(const QString& tietokanta);

// Whether the program may write in the folder as the user it runs as: not
// on a read-only share or mount, nor without the user's rights.
bool fe_KansioKirjoitettavissa(const QString& kansio);
// At a company's entry (the company list, the quick start): whether the
// program may write in the company folder. One it may not is told here in
// a box naming it, and the launch writes nothing there (no print date, no
// compaction), so no later step of it tells the same folder again.
bool YrityskansioonKirjoitetaan();
// Compacts the database (KorjaaTietokanta) unless it lies in a company
// folder the program may not write in: told at the entry already.
void TiivistaKaynnistyksessa(const QString& tietokanta);

// A session on the billing database, as invoice entry starts one:
// NykyinenIstunto stamped now, LaskutusTietokannanPolku set, and
// ViimeisinLaskunnumero from lsno.oma of the company folder or else the
// largest stored number. False when that number could not be had, or the
// database does not open (LaskutustietokantaAukeaa): no number is then
// proposed.
bool AloitaLaskutusistunto(const QString& tietokanta);

// Starts the phase of a choice code ("a", "t", "p", "l", "r") through the
// hooks; any other code starts nothing.
void AloitaTyovaihe(const QString& koodi);

// The folder whose ketjunva.oma decides the first document type of invoice
// entry: the workstation's twin of the company folder (the workstation
// folder followed by the company folder's path without its leading "/")
// when that file exists there and the company folder is not inside the
// workstation folder; otherwise the company folder.
QString fe_KetjunvaTiedosto(const QString& yrityskansio, const QString& tyoasemakansio);
// That twin's path whether it exists or not; "" when the company folder is
// inside the workstation folder (the machine has no copy of its own).
QString fe_KetjunvaPaikallinen(const QString& yrityskansio, const QString& tyoasemakansio);
// The document type ketjunva.oma names: "kuitti", "tilaus", "lähete" or
// "lasku".
QString fe_AsiakirjaTyyppi(const QString& ketjunva);

// Fills the launcher hooks.
void se_KytkeKaynnistimet();

} // namespace kolvek
