#pragma once
// The money-column conversions by the fixed factor 5.94573 live with the
// shared values, where the shell's company conversion reaches them too.

#include "shared/values/eurolauseet.h"
