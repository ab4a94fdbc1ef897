#pragma once
// The windows' side of a wait for another program (vb::WaitNotice of the
// runtime): once the wait has lasted a moment, the hourglass and the wait's
// caption in the main window's title bar, where the long runs show their
// counter (the active window's when there is no main window). Meanwhile
// the windows are painted and timers run, but the user's keys and clicks,
// and keys the program itself sent, wait until the wait is over: nothing
// the user does starts a command inside it. The pointer and the title are
// put back when the wait ends.

namespace forms {

// Makes the runtime's waits show so (start-up; the tests that look at it).
void installWaitNotice();
void removeWaitNotice();

} // namespace forms
