#pragma once
// The payment views: the payments received in a period, one row per payment
// (states 2 to 4) and the advances held (state 7 with an invoiced amount),
// into rssudb.tmp table "Suoritukset" and the window frmSuoritukset. Both
// ends of the period are included; a row whose payment date is no date is
// left out.

#include <QString>

namespace kolvek {

// Every account (the dialog frmSuorJakso checked the dates).
void NaytaSuoritukset(const QString& alku, const QString& loppu);
// The payments booked to one bookkeeping account, compared exactly with
// Pankkitili (fills the hook NaytaSuorituksetTileittain).
void NaytaSuorituksetTileittainNyt(const QString& alku, const QString& loppu, const QString& tili);

// The caption of frmSuoritukset as the list printout's title: empty while
// the window is not loaded.
QString SuorituksetOtsikkoNyt();

// Fills the payment views' hooks: NaytaSuorJakso, NaytaSuorituksetTileittain
// and SuorituksetOtsikko.
void se_KytkeSuoritusnakymat();

} // namespace kolvek
