#pragma once
// The shell's routines that every window uses: the start-up values, the
// path setters, the help commands, window preparation, key sending and the
// batch-run hooks. The values themselves are the program state
// (shared/state/ohjelmatila.h).

#include "shared/state/ohjelmatila.h"

#include <QString>

namespace forms {
class Form;
}
namespace jet {
class Recordset;
}

namespace kolvek {

// Sets the values the start-up supplies before the login: Kayttooikeus -1,
// OhjelmaKoodi "QZ", TilapaisKansio (this program's own folder
// "ohjelma-<process>" in the user's private temporary folder), OhjeTiedosto,
// VersioPaiva, SalausAvain, and the program folder.
void AsetaKaynnistysarvot();
// SisainenAsennus on when the installation marker "qyls.oma" is in the
// program folder (called by AsetaKaynnistysarvot).
void TarkistaSisainenAsennus();

// --- Path setters ---

// OhjelmaKansio := the program folder, YritysKansio := the current folder,
// each with a trailing "/".
void AlustaPolut();
// The ledger module's own record of the current folder and of the program
// folder (FirmanPolku, JuurenPolku).
void AsetaFirmanPolku();
void AsetaJuurenPolku();

// --- Help commands of the "&Ohje" menus ---

// Sends F1 to the active window (help on the control with the focus).
void OhjeAihe();
// The window's common dialog CommonDialog1 shows the help file's contents,
// its search, or help on using help.
void OhjeSisallys(forms::Form& ikkuna);
void OhjeEtsi(forms::Form& ikkuna);
void OhjeOhje(forms::Form& ikkuna);

// --- Window preparation ---

// First in the load of every window with Data controls: each Data control
// gets the connect string "Access 2000;", then the user's rights are applied
// to the window's menus. Errors reach the caller.
void AlustaLomake(forms::Form& ikkuna);

// --- Keys, batch runs and the rest ---

// Sends keys in the send-keys notation (wait = -1: handled before it
// returns) and puts the main window's four lock-key indicators back as they
// were.
void LahetaNappaimia(const QString& nappaimet, int odota);
// The decimal keys (the keypad's, "," and ".") in a number column give the
// system's decimal separator: the typed key is taken back and the separator
// sent in its place. `lahetetty` is the window's one-shot flag that lets the
// separator sent here pass.
void LahetaDesimaalierotin(int nappain, bool numeerinen, bool& lahetetty);
// Hooks every batch run of invoice creation or printing calls at its start
// and end; they do nothing.
void EraAjoAlkaa();
void EraAjoPaattyy();
// The system beep, when PiippausSallittu is set.
void Piippaa();
// The name of field i (from 0) of the record set.
QString KentanNimi(const jet::Recordset& rs, int i);

} // namespace kolvek
