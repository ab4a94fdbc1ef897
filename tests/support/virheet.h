#pragma once
// The error number a call raises.

#include "platform/runtime/error.h"

#include <functional>

namespace testtuki {

// The number of the vb::Error that `f` raises, 0 when it raises none.
inline int virhe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace testtuki
