#pragma once
// The menu bar of the invoice entry window frmLasku and its handlers, the
// launcher's services that show and focus the window, and the window's
// menu part of the load.

#include <QString>

namespace kolvek {

class frmLasku;

// Creates the window's menus with their handlers (from its constructor).
void LuoLaskuvalikot(frmLasku& lasku);
// The menu part of the load: the maintenance-contract menu by the
// installation flag, the order and delivery-note entries shown, the print
// entry's caption, the work-phase and company menus by TyovaiheetKaytossa,
// and the stored-query entries 2 .. 40 with the titles of sqlkysely1.oma ..
// sqlkysely40.oma (entry 40, without a slot, hidden).
void AlustaLaskuvalikot(frmLasku& lasku);
// The caption of stored-query entry n: its title when it has one.
QString fe_KyselynOtsikko(int n, const QString& otsikko);

// "&Kaikki sarakkeet näkyviin": the row grid's 14 columns shown and
// saratruu.oma rewritten.
void KaikkiSarakkeetNakyviin(frmLasku& lasku);
// "Vasen marginaali laskuun...": asks the margin, proposing vasmarg.oma or
// "1.5"; a non-empty answer is written into vasmarg.oma as typed.
void VasenMarginaaliLaskuun();

// Shows frmLasku, frmTuote and frmAsiakas (the launcher's hook
// NaytaLaskunSyotonIkkunat).
void NaytaLaskunSyotonIkkunatNyt();
// Makes frmLasku the active window with the focus in it (the hook
// KohdistaLaskuun).
void KohdistaLaskuunNyt();

// Fills the launcher's hooks above and the hook of the ledger-data setting.
void se_KytkeLaskuvalikot();

} // namespace kolvek
