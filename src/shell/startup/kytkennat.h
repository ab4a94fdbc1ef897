#pragma once
// The start-up's wiring: every hook (shared/state/koukut.h) whose service the
// program has is filled here, once, before the first window opens.

namespace kolvek {

void se_KytkeKoukut();

} // namespace kolvek
