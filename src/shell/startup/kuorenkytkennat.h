#pragma once
// The shell's own part of the start-up wiring: the hooks the shell provides.

namespace kolvek {

void se_KytkeKuori();

} // namespace kolvek
