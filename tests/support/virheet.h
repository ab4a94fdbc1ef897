#pragma once
// The error number a call raises.

#include "platform/runtime/error.h"

#include <QString>

#include <functional>
#include <utility>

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

// The number and words of the vb::Error that `f` raises, {0, ""} for none.
inline std::pair<int, QString> virheTeksti(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return {e.number(), e.description()};
    }
    return {0, {}};
}

} // namespace testtuki
