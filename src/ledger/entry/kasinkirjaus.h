#pragma once
// Ledger rows typed by hand: an advance payment ("ENSU", Tila "7") and an
// open invoice (Tila "1"). Each writes one row of ReskontraTietokanta's
// Reskontra in its own transaction, taking the row's identifiers inside it,
// so two workstations adding rows at once never get the same identifier.
// The new row's Reskontratunniste is left in LisattyReskontratunniste.

namespace kolvek {

class frmKirjaaEnsu;
class frmLisaaLasku;

// frmKirjaaEnsu emptied and shown modally; Peruttu 0 after a save, -1
// after a cancel.
void KirjaaEnnakkosuoritusNyt();
// frmLisaaLasku likewise.
void LisaaLaskuKasinNyt();

// The rows of the two windows' "&OK", after their date and amount checks: false
// (reported) when nothing was written.
bool TallennaEnnakkosuoritus(frmKirjaaEnsu& ikkuna);
bool TallennaKasinlasku(frmLisaaLasku& ikkuna);

// The hooks KirjaaEnnakkosuoritus and LisaaLaskuKasin.
void se_KytkeKasinkirjaus();

} // namespace kolvek
