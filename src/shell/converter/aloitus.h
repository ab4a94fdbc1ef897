#pragma once
// The executable's start: the account converter window.

namespace kolvek {

// Shows the account converter window (not modally) and returns; the program
// lives as long as the window is open.
void Main();

} // namespace kolvek
