#pragma once
// The start-up's wiring, the program's composition root: every hook
// (shared/state/koukut.h) whose service the program has is filled here, once,
// before the first window opens. The one place that includes every subsystem.

namespace kolvek {

void se_KytkeKoukut();

} // namespace kolvek
