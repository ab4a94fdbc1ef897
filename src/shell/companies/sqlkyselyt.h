#pragma once
// The ready-made reports of the user's own SQL report tool: slots 1 to 9,
// each a saved state of the report window in "sqlkyselyN.oma" of the
// company folder.

namespace kolvek {

// Writes every missing slot file of YritysKansio; a file that exists is the
// user's own and stays as it is. Each slot is written whole into a new file
// and only then takes its name, so a failure leaves that slot missing (and
// written at the next call), never half-written. The first failure ends the
// run and is reported.
void AlustaSQLkysely();

} // namespace kolvek
