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
QString RsPerustieto(const QString& avain);
// Writes the 21-line default "rsperus.oma" (both dates yesterday, templates
// in the company folder), replacing any existing file; nothing in a company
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
