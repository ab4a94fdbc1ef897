#pragma once
// The clock behind Now, Date, Time, Timer and tickCount. Tests stop it at a
// chosen moment; the program never sets it.

#include <QtGlobal>

namespace vb {

// Stops the clock at the day number `dayNumber` (days since 30.12.1899, time
// as the fraction). Now returns it until resetClock() or advanceClock().
void setNow(double dayNumber);
// Moves a stopped clock forward; on a running clock, does nothing.
void advanceClock(double seconds);
// Back to the system clock.
void resetClock();
bool clockIsSet();

// The current moment as a day number, local time.
double currentDayNumber();
// Milliseconds since an arbitrary start (the old GetTickCount). A stopped
// clock stops this too; advanceClock moves it.
qint64 currentTickCount();

} // namespace vb
