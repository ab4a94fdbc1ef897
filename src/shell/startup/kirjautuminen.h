#pragma once
// The login of the invoicing application and the user's rights.
//
// Two passwords: the main user's, which opens everything, and an
// alternative one, which opens the program with reduced rights (no sales
// ledger, no quick card file, no password menu, and no statistics unless
// "kelomtil.oma" holds "1"). Each lies in its own one-line file in the
// program folder: "kelomvar.oma" and "kelomva2.oma".
//
// A password file never holds the password or anything it can be recovered
// from: the line is a salted Argon2id hash (libsodium's crypto_pwhash_str
// form, "$argon2id$..."), or the marker SalasanaEiAsetettu when no password
// is set. A line that is neither matches nothing, so a damaged file keeps
// the program closed rather than open. So does a hash whose stored cost is
// out of range (more than twice what the program writes, or below
// libsodium's minimum): the check never runs on a crafted file's terms.

#include <QString>
#include <optional>

namespace forms {
class Form;
}

namespace kolvek {

// File names, in the program folder.
inline constexpr const char* PaaSalasanatiedosto = "kelomvar.oma";
inline constexpr const char* VaihtoehtoinenSalasanatiedosto = "kelomva2.oma";
inline constexpr const char* TilastoSallittuTiedosto = "kelomtil.oma";

// The built-in no-password text. Typed as a new password it means "no
// password", as it always has; it is never stored.
inline constexpr const char* EiSalasanaa = "puolokvintarmehsuy";
// The line of a password file whose password is not set.
inline constexpr const char* SalasanaEiAsetettu = "ei salasanaa";

// The file in the program folder (the executable's folder).
QString fe_SalasanatiedostonPolku(const QString& nimi);

// What a password file holds for the password: SalasanaEiAsetettu for ""
// and for EiSalasanaa, otherwise a fresh salted hash (so the same password
// stored twice gives two different lines). Raises 7 when memory runs out.
QString fe_SalasananTallennusmuoto(const QString& salasana);
// False only for the not-set marker.
bool fe_OnkoSalasanaAsetettu(const QString& tallennettu);
// Whether the typed text is the password stored as `tallennettu`: exact,
// every character counts; the hash comparison takes the same time however
// much of it matches. An empty text, the not-set marker and a damaged line
// never match.
bool fe_SalasanaTasmaa(const QString& kirjoitettu, const QString& tallennettu);
// The first line of the password file, trimmed; raises when it cannot be
// read (53 when missing).
QString fe_LueSalasanatiedosto(const QString& nimi);

// The main password's stored form for the password dialogs: PaaSalasana as
// the login read it or a dialog last set it; read from "kelomvar.oma" when
// no login has run.
QString fe_PaaSalasanaTallennettuna();
// Replaces the password file with the one line (through a new file beside
// it, so a failed write leaves the old file whole). Raises on failure.
void se_KirjoitaSalasanatiedosto(const QString& nimi, const QString& rivi);

// What a password dialog asks to change, with the dialog's own messages
// for a wrong old password and for new passwords typed differently.
struct Salasananvaihto {
    QString vanha;
    QString uusi1, uusi2;
    QString vanhaVaarinViesti, uusiEriViesti;
    // The alternative password and whether its user sees the statistics,
    // when the dialog sets them.
    struct Vaihtoehtoinen {
        QString uusi1, uusi2;
        QString eriViesti;
        bool tilastot = false;
    };
    std::optional<Vaihtoehtoinen> vaihtoehtoinen;
};
// The password dialogs' change: refuses a reduced-rights user; checks the
// old main password (when one is set) and that each new one was typed the
// same twice, showing the dialog's message and answering False when not;
// then makes every new hash before it writes any file, writes the
// statistics file, the main and the alternative password files, and makes
// the new main password the current one. True when the dialog is done
// (changed, or refused for lacking rights). Raises when a file cannot be
// written.
bool fe_VaihdaSalasanat(const Salasananvaihto& vaihto);

// The login: True when the program may go on to the company list. Without
// "kelomvar.oma" or with a wrong password it tells the user and answers
// False; the alternative password lowers Kayttooikeus to 0.
bool SaaKaynnistaa();

// Applies the user's rights to the window's menus: with reduced rights the
// sales-ledger and quick card-file work-phase items disappear, and the
// statistics menu unless statistics are allowed.
void PaaseekoTilastoihinJaReskontraan(forms::Form& ikkuna);

// The same rights for the commands behind those menus, which refuse a
// reduced-rights user even when reached another way: the work phase ("rs",
// "pk" need full rights), the statistics, and setting the passwords.
bool fe_SaakoKayttaaTyovaihetta(const QString& tyovaihe);
bool fe_SaakoKayttaaTilastoja();
bool fe_SaakoAsettaaSalasanat();

} // namespace kolvek
