#pragma once
// The backup offer made whenever an open billing database is left, and its
// installation-wide switch "varmuus.oma" in the program folder.

#include <QString>

namespace kolvek {

// The switch file: "kyllä" offers a backup, only the exact value "ei" does not.
QString fe_VarmuusTiedosto();
// True unless the switch file reads exactly "ei".
bool fe_KysytaankoVarmuus();

// Asks "Tallennetaanko varmuuskopio ?"; on Yes closes the batch-run
// databases and shows the backup dialog on LaskutusTietokannanPolku (the
// hook TeeVarmuuskopio). Fills the hook TarjoaVarmuus.
void TarjoaVarmuusNyt();

} // namespace kolvek
