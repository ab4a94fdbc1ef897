#pragma once
// The sales ledger's own settings "rsperus.oma" (KEY = value lines in the
// company folder): processing date, interest, accounts, reminder and
// statement templates, tolerances and the five banks. Every call reads the
// file anew; a missing file is first written with the defaults, or, in a
// company folder the program may not write in, they are read from memory. Keys are
// matched exactly, case included, and must be followed directly by " = ".

#include <QString>

namespace kolvek {

// One ledger setting of the current company, "" when the key is absent. The
// first non-empty value of the key wins.
// The paths among them (the templates of the "Tiedostot" tab, the banks'
// folders) are read through fe_Yrityspolku (shared/settings/yrityspolut.h),
// so that one kept relative to the company folder, or an old one into a
// company folder since moved, names the company's folder as it is now.
QString RsPerustieto(const QString& avain);
// True for the keys that keep a path; the settings window stores them
// through fe_YrityspolkuTallennettavaksi.
bool fe_OnRsPolkuasetus(const QString& avain);
// For a box telling the path of the key missing: where the user sets it
// (window, tab and field), as fe_MissaPolkuAsetetaan.
QString fe_RsPolkuAsetetaan(const QString& avain);
// Writes the 21-line default "rsperus.oma" (both dates yesterday, templates
// in the company folder, named relative to it), replacing any existing file; nothing in a company
// folder the program may not write in.
void LuoOletusRsPerustiedot();

// A setting of bank 0 ... 4 of the "KTL" tab: "PANKINNIMI", "TILINUMERO",
// "KP-TILI" or "OLETUSHAKEMISTO" with the bank's digit last, as the settings
// window writes it ("PANKINNIMI2"). A file of an older program with the
// digit first ("2PANKINNIMI") is read when that gives nothing.
QString RsPankkitieto(int pankki, const QString& avain);

// A bank's account in the domestic form the bank's files carry: a Finnish
// IBAN ("FI21 1234 5600 0007 85") gives "123456-785"; any other text comes
// back as it is.
QString fe_KotimainenTilinumero(const QString& tili);

} // namespace kolvek
