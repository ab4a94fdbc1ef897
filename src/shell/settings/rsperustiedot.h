#pragma once
// The sales ledger's own settings "rsperus.oma" (KEY = value lines in the
// company folder): processing date, interest, accounts, reminder and
// statement templates, tolerances and the five banks. Every call reads the
// file anew; a missing file is first written with the defaults. Keys are
// matched exactly, case included, and must be followed directly by " = ".

#include <QString>

namespace kolvek {

// One ledger setting of the current company, "" when the key is absent. The
// first non-empty value of the key wins.
QString RsPerustieto(const QString& avain);
// Writes the 21-line default "rsperus.oma" (both dates yesterday, templates
// in the company folder), replacing any existing file.
void LuoOletusRsPerustiedot();


} // namespace kolvek
