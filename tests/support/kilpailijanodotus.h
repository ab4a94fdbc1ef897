#pragma once
// A program racing another on one company folder waits for the other's
// locks as long as a busy machine needs. The program's own waits (the
// database's busy wait, 3 s; the settings writers' lock, 5 s) are for a
// user at a machine that keeps up: in a slice of a loaded one, another
// program saving over and over can hold the file through the whole of
// such a wait, and the race would end in a box the test did not play for.
// The race fixtures' own guards (two minutes a child) still end a race
// that never ends.

#include "platform/jet/sql/connection.h"
#include "shared/settings/asetustiedostot.h"

namespace testtuki {

inline constexpr int KilpailijanOdotus = 60000;

// For the databases opened from now on and the settings writers. A test
// that plays a wait given up sets its own shorter wait after this.
inline void odotaKilpailijaaKuormassa()
{
    jet::sql::Connection::setBusyTimeout(KilpailijanOdotus);
    kolvek::se_AsetaLukonOdotus(KilpailijanOdotus);
}

} // namespace testtuki
