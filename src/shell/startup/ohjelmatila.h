#pragma once
// The program state: program-wide values that the start-up, the company and
// period lists and the work-phase launchers set and every subsystem reads,
// and the small shell routines every window uses with them. Flags are -1 for
// true and 0 for false. Folder values end with "/".

#include <QString>

namespace forms {
class Form;
}
namespace jet {
class Recordset;
}

namespace kolvek {

// Program folder, ending with "/". While the company list is built it is the
// company root instead, until invoice entry starts (AlustaPolut).
extern QString OhjelmaKansio;
// Currency unit of the current company as stored: "mk", "EURO" or empty.
extern QString YrityksenRahayksikko;
// Current company folder, ending with "/".
extern QString YritysKansio;
// Name of the current company.
extern QString YritysNimi;
// The company root the user chose since the start, ending with "/"; "" when
// the program folder is the root.
extern QString YritystenJuuri;
// Full path of the open billing database.
extern QString LaskutusTietokannanPolku;
// The database whose Reskontra table the ledger code works on.
extern QString ReskontraTietokanta;
// The running work phase: "ls", "rs", "ak", "tk", "pk" (and "pe" while the
// new-database wizard sets the basic settings).
extern QString Tyovaihe;
// Session stamp of the running work phase: short date, blank, time.
extern QString NykyinenIstunto;
// -1 once a billing database has been opened; the work windows show their
// Työvaihe and Yritys menus only while it is not 0.
extern int TyovaiheetKaytossa;
// -1 while the user leaves the open database.
extern int PoistutaanTietokannasta;
// -1: unloading the main window must not end the program.
extern int OhjelmaJatkuu;
// User rights: -1 full, anything else reduced.
extern int Kayttooikeus;
// -1 when a reduced-rights user may still see the statistics menu.
extern int TilastotSallittu;
// The main password file's stored form (a hash or the not-set marker), as
// read at login or last set, for the password dialogs.
extern QString PaaSalasana;
// Enables Piippaa; set when the main window opens in invoice entry.
extern int PiippausSallittu;

// Values the start-up supplies (AsetaKaynnistysarvot).
// The code of this program among its family: "QZ".
extern QString OhjelmaKoodi;
// Folder of the temporary work databases, put directly in front of their
// names: "" (the current folder) or a folder ending with "/".
extern QString TilapaisKansio;
// Full path of the help file the help commands open.
extern QString OhjeTiedosto;
// The program's version text, a date such as "7.11.2007"; set by the start-up.
extern QString VersioPaiva;
// Key of the password cipher; the setting "SALAUSAVAIN" of the program's own
// settings file, the built-in key when the file has no such line.
extern QString SalausAvain;
// Progress of invoice printing, named in its error reports. The developer
// trace of the error reporter is on only while it holds "-1".
extern QString TulostuksenVaihe;

// Non-zero while a batch run prints its second and later documents: the
// printer has been prepared already, so the print job start skips the
// printer check and the printer dialog. Set and cleared by the batch runs.
extern int TulostinValittu;

// Report geometry in centimetres, set by every report engine and heading
// before it prints and read by the print primitives: the footer rule's
// distance from the bottom, the left margin, the gap after a column and the
// line-step factor.
extern float RaportinAlareuna;
extern float RaportinVasenReuna;
extern float RaportinSarakevali;
extern float RaportinRivivali;

// --- Start-up and the program's own settings ---

// The machine-wide settings file of the program, "ohjelma.oma" in the
// program's own folder, and its keys.
QString OhjelmanAsetustiedosto();
inline constexpr const char* AsetusSalausavain = "SALAUSAVAIN";
// Root address of the maker's site (ending with "/") and its domain label.
inline constexpr const char* AsetusTukisivusto = "TUKISIVUSTO";
inline constexpr const char* AsetusTukiverkkotunnus = "TUKIVERKKOTUNNUS";
// The value of the key in the program's settings file, read anew each time;
// `oletus` when the file has no line for the key (an empty value counts).
QString fe_OhjelmanAsetus(const QString& avain, const QString& oletus = {});

// Sets the values the start-up supplies before the login: Kayttooikeus -1,
// OhjelmaKoodi "QZ", TilapaisKansio, OhjeTiedosto, VersioPaiva, SalausAvain,
// and the program folder.
void AsetaKaynnistysarvot();
// Every value back to a freshly started program's (for tests, between
// cases): the state cleared, then AsetaKaynnistysarvot. A value added to
// this header is cleared there too.
void NollaaOhjelmatila();

// --- Path setters ---

// OhjelmaKansio := the program folder, YritysKansio := the current folder,
// each with a trailing "/".
void AlustaPolut();
// The ledger module's own record of the current folder and of the program
// folder.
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
// Hooks every batch run of invoice creation or printing calls at its start
// and end; they do nothing.
void EraAjoAlkaa();
void EraAjoPaattyy();
// The system beep, when PiippausSallittu is set.
void Piippaa();
// The name of field i (from 0) of the record set.
QString KentanNimi(const jet::Recordset& rs, int i);

} // namespace kolvek
