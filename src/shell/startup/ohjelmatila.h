#pragma once
// The program state: program-wide values that the start-up, the company and
// period lists and the work-phase launchers set and every subsystem reads.

#include <QString>

namespace kolvek {

// Program folder, ending with "/".
extern QString OhjelmaKansio;
// Currency unit of the current company as stored: "mk", "EURO" or empty.
extern QString YrityksenRahayksikko;

} // namespace kolvek
