#pragma once
// The reference-payment run from the bank's choice to the disposal of the
// processed file, and its small routines.

#include <QString>

namespace kolvek {

// The run ("&Kirjaa KTL..." of the ledger main window; fills the hook
// AjaKTLnkirjaus).
void AjaKTLnkirjausNyt();
// The file dialog from the bank's default path; leaves the chosen path
// (KTLvalittuPolku, and lower-cased in KTLtiedosto) or "" in both.
void KysyKTLtiedosto();
// frmKTLtiedosto over KTL: "Alkuperäinen KTL - " / "Kirjausvalmis KTL - "
// and the path. Peruttu 0 after "&Jatka", -1 after "&Keskeytä" or a close.
void NaytaLuettuKTL();
void NaytaKirjausvalmisKTL();
// Deletes "ktlrapo.txt", "ktlrapo2.txt" and "ktlrapo3.txt" of the company folder.
void TuhoaKTLraportit();
// Deletes the report databases "ktltulo1.tmp" ... "ktltulo3.tmp" and the
// repeated-reference database; "ktlapudb.tmp" stays.
void TuhoaKTLapuDBt();
// Deletes the file when the path is not empty and the file exists. Another
// user's file stays theirs (fe_ToisenKayttajanTyhjennetty): a report is
// emptied in place, a database left. The run tells one this user may not
// write before it reads anything, so none is met after the booking.
void TuhoaTiedosto(const QString& polku);
// The options dialog frmKTLpap.
void NaytaKTLpapNyt();

// Fills the ledger main window's two hooks.
void se_KytkeKTL();

} // namespace kolvek
